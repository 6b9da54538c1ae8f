/*
 * Reads and rewrites a sectioned key=value settings text. Reading splits the text into lines,
 * classifies each one and copies the values found into StoredSettings. Writing does not build the
 * file anew: it loads the present text, replaces or inserts single key lines through Rewriter, and
 * hands the result to ReplaceFileContents, so comments, unknown keys and other sections survive.
 * Both directions classify lines and compare names with the same helpers and settle on the first
 * match, so a value is written where the next read looks for it.
 */
#include "settings_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <deque>
#include <optional>
#include <vector>

#include "core/pattern_entry.h"
#include "core/port_bit_map.h"
#include "safe_file.h"
#include "storage_error.h"
#include "text_lines.h"

namespace segcode {

namespace {

// A value is read up to this many characters, as the profile service's buffer holds.
constexpr std::size_t kMaxValueLength = 2047;

constexpr std::string_view kPortSection = "PORT2CONFIG";
constexpr std::string_view kLedSection = "LED";
constexpr std::string_view kInvertKey = "Invert";
constexpr std::string_view kNoInvertKey = "NOInvert";
constexpr std::string_view kBitKeys[8] = {"BIT0", "BIT1", "BIT2", "BIT3", "BIT4", "BIT5", "BIT6", "BIT7"};
// Given to lines that are added or replaced; untouched lines keep the ending they came with.
constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Folds only A to Z, so the result does not depend on the locale; bytes outside ASCII must match
// exactly.
bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  while (!text.empty()) lines.push_back(TakeLine(text));
  return lines;
}

enum class LineKind { Section, Entry, Other };

// The views point into the classified line's text and are valid only as long as it is.
struct ClassifiedLine {
  LineKind kind = LineKind::Other;
  std::string_view name;   // section name or key, trimmed
  std::string_view value;  // entry value, trimmed, not yet cut
};

// The first "=" divides an entry, and a ";" after it stays in the value: " Key = a=b ; x" gives
// the name "Key" and the value "a=b ; x". The bracket is tested before the "=", so "[a=b]" is a
// section. Without a closing bracket, the rest of the line is the section name.
ClassifiedLine Classify(std::string_view content) {
  const std::string_view text = Trim(content);
  if (text.empty() || text.front() == ';' || text.front() == '#') return {};
  if (text.front() == '[') {
    std::string_view name = text.substr(1);
    name = name.substr(0, name.find(']'));
    return {LineKind::Section, Trim(name), {}};
  }
  const std::size_t equals = text.find('=');
  if (equals == std::string_view::npos) return {};
  return {LineKind::Entry, Trim(text.substr(0, equals)), Trim(text.substr(equals + 1))};
}

// A missing value and one that gives no number both yield the fallback; any number but 0 counts as
// true, so "2" does too.
bool ReadFlag(const std::optional<std::string_view>& value, bool fallback) {
  if (!value) return fallback;
  const std::optional<std::int32_t> number = ParseInteger(*value);
  return number ? *number != 0 : fallback;
}

/// The lines of a settings text being rewritten; new or replaced lines own their text.
class Rewriter final {
 public:
  // The lines are views into `existing`, which must outlive the last call of Text.
  explicit Rewriter(std::string_view existing) : m_lines(SplitLines(existing)) {}

  void SetKey(std::string_view section, std::string_view key, std::string_view value);
  std::string Text() const;

 private:
  std::string_view Own(std::string text) { return m_owned.emplace_back(std::move(text)); }
  // The last line of a text may have no line end; a line put after it would otherwise run on in
  // the same line.
  void EnsureLineEnd(std::size_t index) {
    if (m_lines[index].end.empty()) m_lines[index].end = kLineEnd;
  }

  std::vector<TextLine> m_lines;
  // A deque keeps every owned string where it is while more are added.
  std::deque<std::string> m_owned;
};

// Ends in one of three ways: the key's first entry in the first matching section is replaced, a
// new entry is inserted into that section, or section and entry are appended to the text. Later
// duplicates stay as they are, since reading ignores them.
void Rewriter::SetKey(std::string_view section, std::string_view key, std::string_view value) {
  std::string line;
  line.reserve(key.size() + 1 + value.size());
  line.append(key).append("=").append(value);

  std::size_t header = 0;
  while (header < m_lines.size()) {
    const ClassifiedLine classified = Classify(m_lines[header].content);
    if (classified.kind == LineKind::Section && SameName(classified.name, section)) break;
    ++header;
  }
  if (header == m_lines.size()) {
    if (!m_lines.empty()) EnsureLineEnd(m_lines.size() - 1);
    std::string sectionLine;
    sectionLine.reserve(section.size() + 2);
    sectionLine.append("[").append(section).append("]");
    m_lines.push_back({Own(std::move(sectionLine)), kLineEnd});
    m_lines.push_back({Own(std::move(line)), kLineEnd});
    return;
  }

  // The section runs to the next section line; a new key goes after its last line that is not blank, so that
  // blank lines separating it from the next section stay where they are.
  std::size_t lastFilled = header;
  for (std::size_t i = header + 1; i < m_lines.size(); ++i) {
    const ClassifiedLine classified = Classify(m_lines[i].content);
    if (classified.kind == LineKind::Section) break;
    if (classified.kind == LineKind::Entry && SameName(classified.name, key)) {
      // The whole line is replaced, so its indentation and its spelling of the key give way to the
      // ones written here.
      m_lines[i] = {Own(std::move(line)), kLineEnd};
      return;
    }
    if (!Trim(m_lines[i].content).empty()) lastFilled = i;
  }
  EnsureLineEnd(lastFilled);
  // With the header at index 4, entries at 5 and 6, a blank line at 7 and the next section at 8,
  // lastFilled is 6: the new line becomes 7 and the blank one moves to 8.
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1), {Own(std::move(line)), kLineEnd});
}

std::string Rewriter::Text() const {
  std::size_t size = 0;
  for (const TextLine& line : m_lines) size += line.content.size() + line.end.size();
  std::string text;
  text.reserve(size);
  for (const TextLine& line : m_lines) text.append(line.content).append(line.end);
  return text;
}

}  // namespace

StoredSettings ParseSettingsText(std::string_view text) {
  std::optional<std::string_view> bits[8];
  std::optional<std::string_view> invert;
  std::optional<std::string_view> noInvert;

  // Only the first occurrence of a section counts, and within it the first occurrence of a key.
  enum class Current { None, Port, Led };
  Current current = Current::None;
  bool seenPort = false;
  bool seenLed = false;
  for (const TextLine& line : SplitLines(text)) {
    const ClassifiedLine classified = Classify(line.content);
    if (classified.kind == LineKind::Section) {
      // Reset at every header, so entries under a foreign section or a repeated one are skipped.
      current = Current::None;
      if (!seenPort && SameName(classified.name, kPortSection)) {
        current = Current::Port;
        seenPort = true;
      } else if (!seenLed && SameName(classified.name, kLedSection)) {
        current = Current::Led;
        seenLed = true;
      }
      continue;
    }
    if (classified.kind != LineKind::Entry) continue;
    const std::string_view value = classified.value.substr(0, kMaxValueLength);
    if (current == Current::Port) {
      for (std::size_t bit = 0; bit < 8; ++bit) {
        // An entry with nothing after the "=" still counts as found: it stores an empty text and
        // hides later duplicates.
        if (!bits[bit] && SameName(classified.name, kBitKeys[bit])) bits[bit] = value;
      }
    } else if (current == Current::Led) {
      if (!invert && SameName(classified.name, kInvertKey)) invert = value;
      if (!noInvert && SameName(classified.name, kNoInvertKey)) noInvert = value;
    }
  }

  // Keys that were not found leave the defaults of StoredSettings in place.
  StoredSettings settings;
  for (std::size_t bit = 0; bit < 8; ++bit) {
    if (bits[bit]) settings.bits[bit] = std::string(*bits[bit]);
  }
  settings.Invert = ReadFlag(invert, settings.Invert);
  settings.NOInvert = ReadFlag(noInvert, settings.NOInvert);
  return settings;
}

std::string ApplySettingsToText(std::string_view existing, const StoredSettings& settings) {
  Rewriter rewriter(existing);
  for (std::size_t bit = 0; bit < 8; ++bit) rewriter.SetKey(kPortSection, kBitKeys[bit], settings.bits[bit]);
  rewriter.SetKey(kLedSection, kInvertKey, settings.Invert ? "1" : "0");
  rewriter.SetKey(kLedSection, kNoInvertKey, settings.NOInvert ? "1" : "0");
  return rewriter.Text();
}

// A file that cannot be read gives the same defaults as an empty text, and the caller is not told.
StoredSettings ReadSettings(const std::string& path) {
  try {
    return ParseSettingsText(ReadWholeFile(path));
  } catch (const StorageError&) {
    return ParseSettingsText({});
  }
}

void WriteSettings(const std::string& path, const StoredSettings& settings) {
  std::string existing;
  try {
    existing = ReadWholeFile(path);
  } catch (const StorageError&) {
    // Only a missing file starts from nothing: one we cannot read would lose its other lines.
    struct stat info {};
    // errno is looked at only when stat fails. If stat succeeds, the file exists but could not be
    // read, and the write stops before touching it.
    if (::stat(path.c_str(), &info) == 0 || errno != ENOENT) throw StorageError("Unable to write to " + path);
  }
  try {
    ReplaceFileContents(path, ApplySettingsToText(existing, settings));
  } catch (const StorageError&) {
    throw StorageError("Unable to write to " + path);
  }
}

// Inverse needs Invert set and NOInvert clear; when both are set, NOInvert wins and the mode is
// Direct.
DisplayMode DisplayModeOf(const StoredSettings& settings) {
  return settings.Invert && !settings.NOInvert ? DisplayMode::Inverse : DisplayMode::Direct;
}

}  // namespace segcode
