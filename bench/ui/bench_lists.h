#pragma once

#include <stdlib.h>

#include <string>
#include <vector>

#include "bench_support.h"
#include "core/pattern_entry.h"

namespace segcode::bench {

/// `count` well-formed entries with codes 100 to 999 and every pattern of eight segments in turn.
inline PatternList MakeList(int count) {
  PatternList list;
  list.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    std::string entry = std::to_string(100 + i % 900) + "=";
    for (int bit = 0; bit < 8; ++bit) entry += ((i >> bit) & 1) != 0 ? '1' : '0';
    list.push_back(std::move(entry));
  }
  return list;
}

/// A fresh folder under /tmp, ending in "/"; left in place for the caller to remove.
inline std::string MakeFolder() {
  std::string pattern = "/tmp/segcode-bench-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern + "/";
}

}  // namespace segcode::bench
