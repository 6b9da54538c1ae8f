#include "port_bit_map.h"

#include <bit>
#include <cstring>

#include "register_plan.h"

namespace segcode {
namespace {

constexpr std::uint64_t kEveryByte = 0x0101010101010101ULL;

// Eight characters packed into one word, character i in byte i.
std::uint64_t Pack(const char* chars) {
  if constexpr (std::endian::native == std::endian::little) {
    std::uint64_t word;
    std::memcpy(&word, chars, sizeof word);
    return word;
  } else {
    std::uint64_t word = 0;
    for (int i = 0; i < 8; ++i) word |= std::uint64_t{static_cast<unsigned char>(chars[i])} << (8 * i);
    return word;
  }
}

void Unpack(std::uint64_t word, char* chars) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(chars, &word, sizeof word);
  } else {
    for (int i = 0; i < 8; ++i) chars[i] = static_cast<char>(word >> (8 * i));
  }
}

// 0x01 in every byte of the word that is zero, 0x00 in every other byte; no carry crosses a byte.
std::uint64_t ZeroByteFlags(std::uint64_t word) {
  constexpr std::uint64_t kLow7 = 0x7F * kEveryByte;
  const std::uint64_t nonZeroHigh = (((word & kLow7) + kLow7) | word) & (0x80 * kEveryByte);
  return (nonZeroHigh >> 7) ^ kEveryByte;
}

}  // namespace

// Each slot is judged by itself, so one odd slot never shifts the meaning of its neighbours: an empty slot is
// unknown, a longer one counts by its first character.
RegisterPlan PlanRegisterDigits(const PortBitMap& map) {
  RegisterPlan plan;
  for (std::size_t bit = 0; bit < map.slots.size(); ++bit) {
    const std::size_t k = map.slots.size() - 1 - bit;  // BIT7 is written first
    const char c = map.slots[bit].empty() ? '?' : map.slots[bit].front();
    if (c >= 'a' && c <= 'h') {
      plan.shift[k] = static_cast<std::uint8_t>(8 * (c - 'a'));
      plan.segmentBytes |= std::uint64_t{0xFF} << (8 * k);
    } else {
      const char fixed = c == '0' || c == '1' ? c : '?';
      plan.fixedBytes |= std::uint64_t{static_cast<unsigned char>(fixed)} << (8 * k);
    }
  }
  return plan;
}

RegisterDigits ApplyRegisterPlan(const RegisterPlan& plan, std::string_view digits, DisplayMode mode) {
  // A segment whose digit the entry lacks is unknown in both modes; nothing past the entry is read.
  std::uint64_t word;
  std::uint64_t present = ~std::uint64_t{0};
  if (digits.size() >= 8) {
    word = Pack(digits.data());
  } else {
    char padded[8] = {'?', '?', '?', '?', '?', '?', '?', '?'};
    if (!digits.empty()) std::memcpy(padded, digits.data(), digits.size());
    word = Pack(padded);
    present = digits.empty() ? 0 : present >> (64 - 8 * digits.size());
  }
  if (mode == DisplayMode::Inverse) {
    // "0" becomes "1", every other digit "0".
    const std::uint64_t inverted = ('0' * kEveryByte) | ZeroByteFlags(word ^ ('0' * kEveryByte));
    word = (inverted & present) | (word & ~present);
  }
  std::uint64_t assembled = 0;
  for (int k = 0; k < 8; ++k) assembled |= ((word >> plan.shift[k]) & 0xFF) << (8 * k);
  RegisterDigits result;
  Unpack((assembled & plan.segmentBytes) | plan.fixedBytes, result.chars.data());
  return result;
}

RegisterTable::RegisterTable(const PortBitMap& map, DisplayMode mode) : m_plan(PlanRegisterDigits(map)), m_mode(mode) {
  for (unsigned lit = 0; lit < 16; ++lit) {
    std::uint64_t low = m_plan.fixedBytes;
    std::uint64_t high = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      if (((m_plan.segmentBytes >> (8 * k)) & 0xFF) == 0) continue;
      const unsigned segment = m_plan.shift[k] / 8U;
      const bool on = ((lit >> (segment % 4)) & 1U) != 0;
      const char digit = on == (mode == DisplayMode::Direct) ? '1' : '0';
      (segment < 4 ? low : high) |= std::uint64_t{static_cast<unsigned char>(digit)} << (8 * k);
    }
    m_byLowSegments[lit] = low;
    m_byHighSegments[lit] = high;
  }
}

RegisterDigits RegisterTable::Digits(std::string_view digits) const {
  if (digits.size() >= 8) {
    const std::uint64_t word = Pack(digits.data());
    if ((word & ~kEveryByte) == '0' * kEveryByte) {
      // Every byte is "0" or "1": gather the low bits, segment a in bit 0, with one multiplication.
      const auto lit = static_cast<unsigned>(((word & kEveryByte) * 0x0102040810204080ULL) >> 56);
      RegisterDigits result;
      Unpack(m_byLowSegments[lit & 15U] | m_byHighSegments[lit >> 4], result.chars.data());
      return result;
    }
  }
  return ApplyRegisterPlan(m_plan, digits, m_mode);
}

RegisterDigits AssembleRegisterDigits(std::string_view digits, const PortBitMap& map, DisplayMode mode) {
  return ApplyRegisterPlan(PlanRegisterDigits(map), digits, mode);
}

std::optional<char> CharacterComment(std::int32_t code) {
  if (code <= 32) return std::nullopt;
  return static_cast<char>(static_cast<unsigned char>(code & 0xFF));
}

}  // namespace segcode
