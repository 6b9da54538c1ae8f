#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace segcode {

/// A line formed on the stack and appended to its string in one piece at Flush(), where an append per piece took
/// most of a short line's time (bench_segcode_gen). Pieces that do not fit go over as they come. Inline, as it
/// serves every line of a long text.
class LineBuilder {
 public:
  explicit LineBuilder(std::string& line) : m_line(line) {}
  LineBuilder(const LineBuilder&) = delete;
  LineBuilder& operator=(const LineBuilder&) = delete;

  void Put(std::string_view piece) {
    if (piece.size() > sizeof m_buffer - m_used) {
      Flush();
      if (piece.size() > sizeof m_buffer) {
        m_line.append(piece);
        return;
      }
    }
    std::memcpy(m_buffer + m_used, piece.data(), piece.size());
    m_used += piece.size();
  }
  void Put(char c) { Put(std::string_view(&c, 1)); }
  /// A piece whose bytes lie in a block of a fixed size, copied whole so that the copy is a few moves.
  template <std::size_t N>
  void PutFromBlock(const std::array<char, N>& block, std::size_t size) {
    static_assert(N <= kRoom);
    if (sizeof m_buffer - m_used < N) Flush();
    std::memcpy(m_buffer + m_used, block.data(), N);
    m_used += size;
  }
  /// The value in decimal: "-" for a negative one, no zeros in front.
  void PutDecimal(std::int64_t value) {
    constexpr std::size_t kLongest = 20;  // "-9223372036854775808"
    if (sizeof m_buffer - m_used < kLongest) Flush();
    m_used =
        static_cast<std::size_t>(std::to_chars(m_buffer + m_used, m_buffer + sizeof m_buffer, value).ptr - m_buffer);
  }
  void Flush() {
    m_line.append(m_buffer, m_used);
    m_used = 0;
  }

 private:
  static constexpr std::size_t kRoom = 128;
  std::string& m_line;
  char m_buffer[kRoom];
  std::size_t m_used = 0;
};

}  // namespace segcode
