#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/pattern_entry.h"

namespace segcode {

/// One problem of a list entry; line is the entry's 1-based position, its line in the list file.
struct ListProblem {
  std::size_t line;
  std::string message;
  bool operator==(const ListProblem&) const = default;
};

/// Every entry whose code does not convert, whose code an earlier entry already uses, or whose code lies outside
/// 0 to 255, in list order.
std::vector<ListProblem> CheckPatternList(const PatternList& list);

}  // namespace segcode
