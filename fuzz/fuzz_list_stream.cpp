// segcode-gen's streaming list reader against the window's list reader: the text fed through a pipe in pieces of
// random sizes gives the same entries as the whole text parsed at once, read piece by piece or whole.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "storage/list_text_entries.h"
#include "storage/pattern_list_file.h"

namespace {

segcode::PatternList ReadThroughPipe(const std::string& text, const std::vector<std::size_t>& pieces, bool whole) {
  int fds[2];
  if (pipe(fds) != 0) std::abort();
  std::atomic<bool> done{false};
  // Each piece goes in once the pipe is empty again, so that each read of the reader sees one piece at most; after
  // the given sizes the rest follows in pieces that fit an empty pipe. The reader may stop early, at a byte 0.
  std::thread writer([&] {
    std::size_t next = 0;
    for (std::size_t at = 0; at < text.size() && !done;) {
      const std::size_t piece = std::min(next < pieces.size() ? pieces[next++] : 4096, text.size() - at);
      for (int waiting = 1; waiting > 0 && !done;) {
        if (ioctl(fds[1], FIONREAD, &waiting) != 0) waiting = 0;
        if (waiting > 0) std::this_thread::yield();
      }
      if (done || write(fds[1], text.data() + at, piece) != static_cast<ssize_t>(piece)) break;
      at += piece;
    }
    close(fds[1]);
  });
  segcode::PatternList entries;
  {
    segcode::ListTextEntries reader(fds[0], "read failed: ", whole);
    // The count is asked before the first entry, as the array's opening line asks it.
    const std::size_t count = whole ? reader.Count() : 0;
    while (const std::optional<std::string_view> entry = reader.Next()) entries.emplace_back(*entry);
    if (whole && count != entries.size()) std::abort();
  }
  done = true;
  writer.join();
  close(fds[0]);
  return entries;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // A writer whose reader stopped at a byte 0 gets EPIPE, not a signal.
  std::signal(SIGPIPE, SIG_IGN);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  std::vector<std::size_t> pieces(provider.ConsumeIntegralInRange<std::size_t>(0, 16));
  for (std::size_t& piece : pieces) piece = provider.ConsumeIntegralInRange<std::size_t>(1, 300);
  const std::string text = provider.ConsumeRemainingBytesAsString();

  const segcode::PatternList expected = segcode::ParsePatternListText(text);
  if (ReadThroughPipe(text, pieces, false) != expected) std::abort();
  if (ReadThroughPipe(text, pieces, true) != expected) std::abort();
  return 0;
}
