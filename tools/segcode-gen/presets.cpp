#include "presets.h"

#include <array>
#include <span>

#include "core/segment_state.h"

namespace segcode {
namespace {

struct Glyph {
  char character;
  std::string_view segments;  // the lit segments, letters a to h
};

constexpr std::array kDigits = {
    Glyph{'0', "abcdef"}, Glyph{'1', "bc"},     Glyph{'2', "abdeg"}, Glyph{'3', "abcdg"},   Glyph{'4', "bcfg"},
    Glyph{'5', "acdfg"},  Glyph{'6', "acdefg"}, Glyph{'7', "abc"},   Glyph{'8', "abcdefg"}, Glyph{'9', "abcdfg"},
};

// The hexadecimal letters as they are shown in hexadecimal: b and d in their lower-case forms.
constexpr std::array kHexLetters = {
    Glyph{'A', "abcefg"}, Glyph{'B', "cdefg"}, Glyph{'C', "adef"},
    Glyph{'D', "bcdeg"},  Glyph{'E', "adefg"}, Glyph{'F', "aefg"},
};

// Letters in ascending code order. A letter with a distinct form per case has two; a letter with one form lists it
// under both codes so that text in either case shows. Left out, because seven segments show nothing readable for
// them: K, M, V, W, X and Z (which could only be the 2). O and S are the shapes of 0 and 5 by nature; I takes the
// left bar so that it is not the 1, G has no middle bar so that it is not the 6.
constexpr std::array kLetters = {
    Glyph{'A', "abcefg"}, Glyph{'B', "cdefg"}, Glyph{'C', "adef"},   Glyph{'D', "bcdeg"}, Glyph{'E', "adefg"},
    Glyph{'F', "aefg"},   Glyph{'G', "acdef"}, Glyph{'H', "bcefg"},  Glyph{'I', "ef"},    Glyph{'J', "bcde"},
    Glyph{'L', "def"},    Glyph{'N', "ceg"},   Glyph{'O', "abcdef"}, Glyph{'P', "abefg"}, Glyph{'Q', "abcfg"},
    Glyph{'R', "eg"},     Glyph{'S', "acdfg"}, Glyph{'T', "defg"},   Glyph{'U', "bcdef"}, Glyph{'Y', "bcdfg"},
    Glyph{'a', "abcdeg"}, Glyph{'b', "cdefg"}, Glyph{'c', "deg"},    Glyph{'d', "bcdeg"}, Glyph{'e', "abdefg"},
    Glyph{'f', "aefg"},   Glyph{'g', "acdef"}, Glyph{'h', "cefg"},   Glyph{'i', "c"},     Glyph{'j', "bcde"},
    Glyph{'l', "def"},    Glyph{'n', "ceg"},   Glyph{'o', "cdeg"},   Glyph{'p', "abefg"}, Glyph{'q', "abcfg"},
    Glyph{'r', "eg"},     Glyph{'s', "acdfg"}, Glyph{'t', "defg"},   Glyph{'u', "cde"},   Glyph{'y', "bcdfg"},
};

// The printable characters besides digits and letters that have a clear form of their own. Brackets would be the C
// and its mirror, the comma would be the point, the bar the 1: they are left out.
constexpr std::array kSigns = {
    Glyph{' ', ""},  Glyph{'"', "bf"}, Glyph{'\'', "b"},   Glyph{'-', "g"},
    Glyph{'.', "h"}, Glyph{'=', "dg"}, Glyph{'?', "abeg"}, Glyph{'_', "d"},
};

SegmentState StateOf(std::string_view segments) {
  SegmentState state;
  for (const char segment : segments) state.lit[static_cast<std::size_t>(segment - 'a')] = true;
  return state;
}

void AppendGlyphs(PatternList& list, std::span<const Glyph> glyphs) {
  for (const Glyph& glyph : glyphs) {
    list.push_back(MakePatternEntry(static_cast<unsigned char>(glyph.character), StateOf(glyph.segments)));
  }
}

}  // namespace

std::optional<Preset> PresetByName(std::string_view name) {
  if (name == "digits") return Preset::Digits;
  if (name == "hex") return Preset::Hex;
  if (name == "letters") return Preset::Letters;
  if (name == "ascii") return Preset::Ascii;
  return std::nullopt;
}

PatternList PresetList(Preset preset) {
  PatternList list;
  switch (preset) {
    case Preset::Digits:
      AppendGlyphs(list, kDigits);
      break;
    case Preset::Hex:
      AppendGlyphs(list, kDigits);
      AppendGlyphs(list, kHexLetters);
      break;
    case Preset::Letters:
      AppendGlyphs(list, kLetters);
      break;
    case Preset::Ascii: {
      // Merged by code so that the list reads in ascending order.
      std::array<std::optional<std::string_view>, 128> byCode{};
      for (const std::span<const Glyph> part :
           {std::span<const Glyph>(kSigns), std::span<const Glyph>(kDigits), std::span<const Glyph>(kLetters)}) {
        for (const Glyph& glyph : part) byCode[static_cast<unsigned char>(glyph.character)] = glyph.segments;
      }
      for (std::size_t code = 0; code < byCode.size(); ++code) {
        if (byCode[code]) list.push_back(MakePatternEntry(static_cast<int>(code), StateOf(*byCode[code])));
      }
      break;
    }
  }
  return list;
}

}  // namespace segcode
