#include "table_import.h"

#include <algorithm>
#include <array>
#include <deque>
#include <limits>
#include <unordered_map>

#include "c_expression.h"
#include "c_tokens.h"
#include "pattern_defaults.h"
#include "segment_state.h"

namespace segcode {
namespace {

constexpr std::size_t kNone = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kMaxNameDepth = 100;  // names defined by names, so that a long chain is an error, not a crash
constexpr std::size_t kMaxBraceDepth = 64;
// Zeros are added only up to this many bytes in all: a declared row size, unlike the text, has no bound.
constexpr std::size_t kMaxPadding = 65536;

// One text with its tokens: the table, a header or a definition's value.
struct Text {
  std::string source;
  bool hasLines = true;  // a definition's value has no lines of its own
  std::string definedName;
  CTokens tokens;
};

// What a name stands for.
struct Definition {
  enum class Kind { Expression, NextEnumerator, Macro };
  Kind kind = Kind::Expression;
  const Text* text = nullptr;
  CToken name;
  std::span<const CToken> value;
  std::size_t previous = kNone;  // NextEnumerator: the enumerator before it, or kNone for the first
  bool given = false;            // given apart from the texts: stands before the texts' definitions
};

bool IsName(const CToken& token, std::string_view name) {
  return token.kind == CTokenKind::Name && token.text == name;
}

// Arduino's binary names: "B" and one to eight binary digits.
std::optional<std::int64_t> ArduinoBinary(std::string_view name) {
  if (name.size() < 2 || name.size() > 9 || name[0] != 'B') return std::nullopt;
  std::int64_t value = 0;
  for (const char c : name.substr(1)) {
    if (c != '0' && c != '1') return std::nullopt;
    value = value * 2 + (c - '0');
  }
  return value;
}

// The text from the first token to the end of the last, as written.
std::string_view Written(std::span<const CToken> tokens) {
  const char* begin = tokens.front().text.data();
  const char* end = tokens.back().text.data() + tokens.back().text.size();
  return {begin, static_cast<std::size_t>(end - begin)};
}

class Names final {
 public:
  void Add(Definition definition) {
    m_byName[definition.name.text].push_back(m_definitions.size());
    m_definitions.push_back(definition);
    m_values.emplace_back();
    m_busy.push_back(false);
  }

  std::size_t Count() const { return m_definitions.size(); }

  std::int64_t ValueOf(const CToken& use, const Text& where) {
    const auto found = m_byName.find(use.text);
    if (found == m_byName.end()) {
      if (const std::optional<std::int64_t> binary = ArduinoBinary(use.text)) return *binary;
      throw TableImportError(LineIn(where, use), "the name " + QuotedToken(use.text) + " is not defined", where.source);
    }
    return Evaluate(Chosen(found->second, use, where));
  }

  std::int64_t Evaluate(std::size_t index) {
    if (m_values[index]) return *m_values[index];
    const Definition& definition = m_definitions[index];
    const Text& text = *definition.text;
    const std::size_t line = LineIn(text, definition.name);
    const std::string quoted = QuotedToken(definition.name.text);
    if (definition.kind == Definition::Kind::Macro) {
      throw TableImportError(line, quoted + " is a macro with parameters, which is not expanded", text.source);
    }
    if (m_busy[index]) throw TableImportError(line, "the value of " + quoted + " refers to itself", text.source);
    if (m_depth >= kMaxNameDepth) throw TableImportError(line, "names refer to names too deeply", text.source);
    m_busy[index] = true;
    ++m_depth;
    std::int64_t value = 0;
    if (definition.kind == Definition::Kind::NextEnumerator) {
      value = definition.previous == kNone ? 0 : Evaluate(definition.previous);
      if (definition.previous != kNone && __builtin_add_overflow(value, 1, &value)) {
        throw TableImportError(line, "the value of " + quoted + " overflows", text.source);
      }
    } else {
      value = EvaluateWhole(definition.value, text, line, quoted);
    }
    --m_depth;
    m_busy[index] = false;
    m_values[index] = value;
    return value;
  }

  // Evaluates tokens that must form one expression; `line` and `name` say whose value they are.
  std::int64_t EvaluateWhole(std::span<const CToken> tokens, const Text& text, std::size_t line,
                             const std::string& name) {
    if (tokens.empty()) throw TableImportError(line, "the name " + name + " has no value", text.source);
    std::size_t at = 0;
    const std::int64_t value = Evaluate(tokens, at, text);
    if (at != tokens.size()) {
      throw TableImportError(LineIn(text, tokens[at]),
                             QuotedToken(tokens[at].text) + " is not expected in the value of " + name, text.source);
    }
    return value;
  }

  // Evaluates the expression at tokens[at], leaving `at` after it; errors name the line in `text`.
  std::int64_t Evaluate(std::span<const CToken> tokens, std::size_t& at, const Text& text) {
    try {
      return EvaluateCExpression(tokens, at, [this, &text](const CToken& name) { return ValueOf(name, text); });
    } catch (const CTokenError& error) {
      throw TableImportError(text.hasLines ? error.Line() : 0, error.what(), text.source);
    }
  }

  static std::size_t LineIn(const Text& text, const CToken& token) { return text.hasLines ? token.line : 0; }

 private:
  // The definition that a use of a name means: the last one given apart, else the texts' one, which must not have
  // a second, different definition (two branches of an #if, say): the importer cannot tell which one holds.
  std::size_t Chosen(const std::vector<std::size_t>& candidates, const CToken& use, const Text& where) const {
    std::size_t given = kNone;
    for (const std::size_t index : candidates) {
      if (m_definitions[index].given) given = index;
    }
    if (given != kNone) return given;
    const std::size_t first = candidates.front();
    for (const std::size_t index : candidates) {
      if (!SameDefinition(m_definitions[first], m_definitions[index])) {
        throw TableImportError(LineIn(where, use),
                               "the name " + QuotedToken(use.text) + " has two different definitions, at " +
                                   Place(m_definitions[first], where) + " and " + Place(m_definitions[index], where),
                               where.source);
      }
    }
    return first;
  }

  static bool SameDefinition(const Definition& a, const Definition& b) {
    if (a.kind != Definition::Kind::Expression || b.kind != Definition::Kind::Expression) return &a == &b;
    if (a.value.size() != b.value.size()) return false;
    for (std::size_t at = 0; at < a.value.size(); ++at) {
      if (a.value[at].text != b.value[at].text) return false;
    }
    return true;
  }

  static std::string Place(const Definition& definition, const Text& where) {
    std::string line = "line " + std::to_string(definition.name.line);
    if (definition.text == &where) return line;
    return definition.text->source + " " + line;
  }

  std::vector<Definition> m_definitions;
  std::unordered_map<std::string_view, std::vector<std::size_t>> m_byName;
  std::vector<std::optional<std::int64_t>> m_values;
  std::vector<bool> m_busy;
  std::size_t m_depth = 0;
};

// A braced initializer found at the top level of the table's text.
struct FoundTable {
  std::span<const CToken> declaration;  // the tokens before the opening brace, since the last ";" or "}"
  std::size_t open;
  std::size_t close;
  std::string_view name;  // empty for a braced list standing alone
  std::size_t line;       // of the name, or of the brace without one
};

// For each opening brace, the index of the brace that closes it, found in one pass so that deep nesting stays
// linear. Throws for a closing brace without an opening one and for the outermost brace that is not closed.
std::vector<std::size_t> MatchingBraces(const std::vector<CToken>& tokens, const std::string& source) {
  std::vector<std::size_t> matching(tokens.size(), kNone);
  std::vector<std::size_t> open;
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    if (tokens[at].Is("{")) open.push_back(at);
    if (!tokens[at].Is("}")) continue;
    if (open.empty()) throw TableImportError(tokens[at].line, "'}' without an opening brace", source);
    matching[open.back()] = at;
    open.pop_back();
  }
  if (!open.empty()) throw TableImportError(tokens[open.front()].line, "the brace opened here is not closed", source);
  return matching;
}

// Splits tokens at the commas outside parentheses.
std::vector<std::span<const CToken>> SplitAtCommas(std::span<const CToken> tokens) {
  std::vector<std::span<const CToken>> parts;
  std::size_t depth = 0;
  std::size_t start = 0;
  for (std::size_t at = 0; at < tokens.size(); ++at) {
    if (tokens[at].Is("(") || tokens[at].Is("[")) ++depth;
    if ((tokens[at].Is(")") || tokens[at].Is("]")) && depth > 0) --depth;
    if (tokens[at].Is(",") && depth == 0) {
      parts.push_back(tokens.subspan(start, at - start));
      start = at + 1;
    }
  }
  parts.push_back(tokens.subspan(start));
  return parts;
}

// The name of a declaration: the name before its first "[", or else its last name before "=".
std::optional<CToken> DeclaredName(std::span<const CToken> declaration) {
  std::optional<CToken> name;
  for (const CToken& token : declaration) {
    if (token.Is("[") || token.Is("=")) break;
    if (token.kind == CTokenKind::Name) name = token;
  }
  return name;
}

class TextScan final {
 public:
  TextScan(const Text& text, Names& names)
      : m_text(text), m_names(names), m_matching(MatchingBraces(text.tokens.tokens, text.source)) {}

  /// The index of the brace that closes the one at `open`.
  std::size_t Matching(std::size_t open) const { return m_matching[open]; }

  // Walks the top level, adding the enums and const declarations to the names; `tables` gets the braced
  // initializers when given.
  void Run(std::vector<FoundTable>* tables) {
    const std::vector<CToken>& tokens = m_text.tokens.tokens;
    const std::span<const CToken> all(tokens);
    std::size_t start = 0;
    for (std::size_t at = 0; at < tokens.size(); ++at) {
      const CToken& token = tokens[at];
      if (token.Is(";")) {
        ReadConstants(all.subspan(start, at - start));
        start = at + 1;
        continue;
      }
      if (!token.Is("{")) continue;
      const std::size_t close = m_matching[at];
      const std::span<const CToken> declaration = all.subspan(start, at - start);
      bool isEnum = false;
      for (const CToken& word : declaration) isEnum = isEnum || IsName(word, "enum");
      if (isEnum) {
        ReadEnum(all.subspan(at + 1, close - at - 1));
      } else if (tables != nullptr &&
                 (declaration.empty() || declaration.back().Is("=") || declaration.back().Is("]"))) {
        const std::optional<CToken> name = DeclaredName(declaration);
        tables->push_back(
            {declaration, at, close, name ? name->text : std::string_view(), name ? name->line : token.line});
      }
      if (!declaration.empty() && declaration.back().Is(")")) start = close + 1;  // a function's body
      at = close;
    }
  }

 private:
  void ReadEnum(std::span<const CToken> body) {
    std::size_t previous = kNone;
    for (const std::span<const CToken> item : SplitAtCommas(body)) {
      if (item.empty() || item.front().kind != CTokenKind::Name) continue;
      Definition definition{Definition::Kind::NextEnumerator, &m_text, item.front(), {}, previous, false};
      if (item.size() > 1 && item[1].Is("=")) {
        definition.kind = Definition::Kind::Expression;
        definition.value = item.subspan(2);
      }
      previous = m_names.Count();
      m_names.Add(definition);
    }
  }

  // "static const uint8_t BLANK = 0, FULL = 0xFF;": each declarator with "=" and no brackets is a name.
  void ReadConstants(std::span<const CToken> statement) {
    bool isConst = false;
    for (const CToken& word : statement) isConst = isConst || IsName(word, "const") || IsName(word, "constexpr");
    if (!isConst) return;
    for (const std::span<const CToken> declarator : SplitAtCommas(statement)) {
      std::size_t equals = kNone;
      bool plain = true;
      for (std::size_t at = 0; at < declarator.size() && equals == kNone; ++at) {
        if (declarator[at].Is("=")) {
          equals = at;
        } else if (declarator[at].kind == CTokenKind::Punctuator) {
          plain = false;
        }
      }
      if (equals == kNone || equals == 0 || !plain || declarator[equals - 1].kind != CTokenKind::Name) continue;
      bool braced = false;
      for (const CToken& token : declarator.subspan(equals + 1)) braced = braced || token.Is("{");
      if (braced) continue;
      m_names.Add({Definition::Kind::Expression, &m_text, declarator[equals - 1], declarator.subspan(equals + 1), kNone,
                   false});
    }
  }

  const Text& m_text;
  Names& m_names;
  std::vector<std::size_t> m_matching;
};

std::string TableList(const std::vector<FoundTable>& tables) {
  std::string list;
  for (const FoundTable& table : tables) {
    if (!list.empty()) list += ", ";
    list += table.name.empty() ? std::string("an unnamed table") : std::string(table.name);
    list += " (line " + std::to_string(table.line) + ")";
  }
  return list;
}

const FoundTable& ChooseTable(const std::vector<FoundTable>& tables, const std::optional<std::string>& name) {
  if (!name) {
    if (tables.size() == 1) return tables.front();
    throw TableImportError(0, "the text holds " + std::to_string(tables.size()) + " tables: " + TableList(tables) +
                                  "; choose one with --import-table NAME");
  }
  std::vector<FoundTable> named;
  const FoundTable* chosen = nullptr;
  for (const FoundTable& table : tables) {
    if (table.name != *name) continue;
    named.push_back(table);
    chosen = &table;
  }
  if (named.size() == 1) return *chosen;
  if (named.empty()) {
    throw TableImportError(
        0, "no table is named " + QuotedToken(*name) +
               (tables.empty() ? "; the text holds none with a name" : "; the tables are " + TableList(tables)));
  }
  throw TableImportError(
      0, QuotedToken(*name) + " names " + std::to_string(named.size()) + " tables: " + TableList(named));
}

// Reads the values of one table into bytes, padding the rows of its innermost declared size.
class TableReader final {
 public:
  TableReader(const Text& text, Names& names, const TextScan& scan, std::vector<std::optional<std::size_t>> sizes)
      : m_text(text), m_tokens(text.tokens.tokens), m_names(names), m_scan(scan), m_sizes(std::move(sizes)) {}

  // Reads the values of tokens[begin, end), a group at brace depth `level` (1: the table itself).
  void ReadGroup(std::size_t begin, std::size_t end, std::size_t level) {
    if (level > kMaxBraceDepth) throw TableImportError(m_tokens[begin].line, "the braces nest too deeply");
    const std::size_t rowStart = m_bytes.size();
    std::size_t elements = 0;
    bool needValue = true;
    for (std::size_t at = begin; at < end;) {
      const CToken& token = m_tokens[at];
      if (token.Is(",")) {
        if (needValue) throw TableImportError(token.line, "a value is missing before ','");
        needValue = true;
        ++at;
        continue;
      }
      if (!needValue) {
        const bool startsValue = token.kind != CTokenKind::Punctuator || token.Is("(") || token.Is("{");
        throw TableImportError(token.line, startsValue ? "a comma is missing before " + QuotedToken(token.text)
                                                       : QuotedToken(token.text) + " is not expected here");
      }
      if (token.Is("{")) {
        const std::size_t close = m_scan.Matching(at);
        ReadGroup(at + 1, close, level + 1);
        at = close + 1;
      } else {
        at = ReadValue(at, end);
      }
      needValue = false;
      ++elements;
    }
    if (level >= 2 && level == m_sizes.size() && m_sizes[level - 1]) {
      const std::size_t size = *m_sizes[level - 1];
      const std::size_t line = m_tokens[begin - 1].line;
      if (elements > size) {
        throw TableImportError(line, "this row has " + std::to_string(elements) + " values, more than the " +
                                         std::to_string(size) + " of its declaration");
      }
      // Only scalars stand in a row of the innermost size, so its bytes are its elements.
      const std::size_t closeLine = m_tokens[end].line;
      if (size - elements > kMaxPadding - std::min(m_bytes.size(), kMaxPadding)) {
        throw TableImportError(line, "padding this row to the " + std::to_string(size) +
                                         " values of its declaration would give more than " +
                                         std::to_string(kMaxPadding) + " values");
      }
      for (std::size_t count = m_bytes.size() - rowStart; count < size; ++count) m_bytes.push_back({0, closeLine});
    }
  }

  std::vector<TableByte> Take() { return std::move(m_bytes); }

 private:
  std::size_t ReadValue(std::size_t at, std::size_t end) {
    // The closing brace stays in view, so that a message can name it.
    const std::span<const CToken> tokens = std::span<const CToken>(m_tokens).first(std::min(end + 1, m_tokens.size()));
    const std::size_t start = at;
    const std::int64_t value = m_names.Evaluate(tokens, at, m_text);
    if (value < 0 || value > 255) {
      const std::span<const CToken> expression = tokens.subspan(start, at - start);
      const std::string shown =
          expression.size() == 1 && expression[0].kind == CTokenKind::Number
              ? "the value " + std::string(expression[0].text) + " is"
              : "the value of " + QuotedToken(Written(expression)) + " is " + std::to_string(value) + ",";
      throw TableImportError(m_tokens[start].line, shown + (value < 0 ? " below 0" : " above 255"));
    }
    m_bytes.push_back({static_cast<std::uint8_t>(value), m_tokens[start].line});
    return at;
  }

  const Text& m_text;
  const std::vector<CToken>& m_tokens;
  Names& m_names;
  const TextScan& m_scan;
  std::vector<std::optional<std::size_t>> m_sizes;
  std::vector<TableByte> m_bytes;
};

// The sizes in the brackets after the table's name ("[10][5]"); an empty or unknown outer size is none. An inner
// size decides the padding of the rows, so one that cannot be evaluated is an error.
std::vector<std::optional<std::size_t>> DeclaredSizes(std::span<const CToken> declaration, const Text& text,
                                                      Names& names) {
  std::vector<std::optional<std::size_t>> sizes;
  std::size_t at = 0;
  while (at < declaration.size() && !declaration[at].Is("[")) ++at;
  while (at < declaration.size() && declaration[at].Is("[")) {
    std::size_t close = at + 1;
    while (close < declaration.size() && !declaration[close].Is("]")) ++close;
    if (close == declaration.size()) break;
    const std::span<const CToken> inside = declaration.subspan(at + 1, close - at - 1);
    std::optional<std::size_t> size;
    if (!inside.empty()) {
      try {
        const std::int64_t value = names.EvaluateWhole(inside, text, inside.front().line, "the size");
        if (value >= 0) size = static_cast<std::size_t>(value);
      } catch (const TableImportError&) {
        if (!sizes.empty()) throw;
      }
    }
    sizes.push_back(size);
    at = close + 1;
  }
  return sizes;
}

}  // namespace

std::vector<TableByte> ReadTableBytes(std::string_view text, const TableImportOptions& options) {
  // A deque keeps every text in place, so the names may point into their tokens.
  std::deque<Text> texts;
  const auto tokenize = [](Text& into, std::string_view source) {
    try {
      into.tokens = TokenizeC(source);
    } catch (const CTokenError& error) {
      throw TableImportError(into.hasLines ? error.Line() : 0, error.what(), into.source);
    }
  };
  Text& table = texts.emplace_back();
  tokenize(table, text);
  for (const TableHeader& header : options.headers) {
    Text& added = texts.emplace_back();
    added.source = header.source;
    tokenize(added, header.text);
  }
  for (const TableDefinition& definition : options.definitions) {
    Text& added = texts.emplace_back();
    added.source = definition.source;
    added.hasLines = false;
    added.definedName = definition.name;
    tokenize(added, definition.value);
  }

  Names names;
  std::vector<FoundTable> tables;
  std::optional<TextScan> tableScan;
  for (Text& source : texts) {
    if (!source.definedName.empty()) {
      const CToken name{CTokenKind::Name, source.definedName, 0};
      names.Add({Definition::Kind::Expression, &source, name, source.tokens.tokens, kNone, true});
      continue;
    }
    for (const CDefine& define : source.tokens.defines) {
      names.Add({define.hasParameters ? Definition::Kind::Macro : Definition::Kind::Expression, &source, define.name,
                 define.value, kNone, false});
    }
    if (&source == &table) {
      tableScan.emplace(source, names);
      tableScan->Run(&tables);
    } else {
      TextScan(source, names).Run(nullptr);
    }
  }

  const std::vector<CToken>& tokens = table.tokens.tokens;
  if (tables.empty()) {
    bool bare = true;
    for (const CToken& token : tokens) {
      bare = bare && !token.Is("{") && !token.Is("}") && !token.Is(";") && !token.Is("=");
    }
    if (!bare || tokens.empty()) throw TableImportError(0, "no table found");
    if (options.tableName) ChooseTable(tables, options.tableName);
    TableReader reader(table, names, *tableScan, {});
    reader.ReadGroup(0, tokens.size(), 1);
    return reader.Take();
  }
  const FoundTable& chosen = ChooseTable(tables, options.tableName);
  const std::vector<std::optional<std::size_t>> sizes = DeclaredSizes(chosen.declaration, table, names);
  TableReader reader(table, names, *tableScan, sizes);
  reader.ReadGroup(chosen.open + 1, chosen.close, 1);
  std::vector<TableByte> bytes = reader.Take();
  if (bytes.empty()) throw TableImportError(tokens[chosen.open].line, "the table is empty");
  std::size_t room = 1;
  bool known = !sizes.empty();
  for (const std::optional<std::size_t>& size : sizes) {
    known = known && size && !__builtin_mul_overflow(room, *size, &room);
  }
  if (known && bytes.size() > room) {
    throw TableImportError(bytes[room].line,
                           "this value is one more than the " + std::to_string(room) + " of the table's declaration");
  }
  return bytes;
}

namespace {

// Which bit carries each segment, found through the register digits themselves so that the slot rules stay in
// one place: a bit carries a segment when lighting that segment alone turns the bit's digit from 0 to 1.
std::array<std::optional<std::size_t>, kSegmentCount> BitsOfSegments(const PortBitMap& wiring) {
  const RegisterDigits dark = AssembleRegisterDigits("00000000", wiring, DisplayMode::Direct);
  std::array<std::optional<std::size_t>, kSegmentCount> bitOfSegment{};
  for (std::size_t segment = 0; segment < kSegmentCount; ++segment) {
    std::string digits(kSegmentCount, '0');
    digits[segment] = '1';
    const RegisterDigits lit = AssembleRegisterDigits(digits, wiring, DisplayMode::Direct);
    for (std::size_t bit = 0; bit < 8 && !bitOfSegment[segment]; ++bit) {
      const std::size_t at = 7 - bit;  // register digits are written BIT7 first
      if (lit.chars[at] == '1' && dark.chars[at] == '0') bitOfSegment[segment] = bit;
    }
  }
  return bitOfSegment;
}

PatternEntry EntryOf(std::uint8_t value, int code, const std::array<std::optional<std::size_t>, kSegmentCount>& bits,
                     DisplayMode mode) {
  SegmentState state;
  for (std::size_t segment = 0; segment < kSegmentCount; ++segment) {
    if (!bits[segment]) continue;
    const bool set = (value >> *bits[segment] & 1U) != 0;
    state.lit[segment] = mode == DisplayMode::Direct ? set : !set;
  }
  return MakePatternEntry(code, state);
}

}  // namespace

PatternList ImportPatternList(const std::vector<TableByte>& bytes, const PortBitMap& wiring, DisplayMode mode,
                              int firstCode) {
  const auto bits = BitsOfSegments(wiring);
  PatternList list;
  list.reserve(bytes.size());
  int code = firstCode;
  for (const TableByte& byte : bytes) {
    if (code > kHighestCode) {
      throw TableImportError(byte.line, "this value would take the code " + std::to_string(code) +
                                            ", above 255 (the first code is " + std::to_string(firstCode) + ")");
    }
    list.push_back(EntryOf(byte.value, code, bits, mode));
    ++code;
  }
  return list;
}

PatternList ImportPatternList(const std::vector<TableByte>& bytes, const PortBitMap& wiring, DisplayMode mode,
                              std::span<const int> codes) {
  if (codes.size() != bytes.size()) {
    throw TableImportError(0, "the table has " + std::to_string(bytes.size()) + " values, but " +
                                  std::to_string(codes.size()) + " codes are given");
  }
  const auto bits = BitsOfSegments(wiring);
  PatternList list;
  list.reserve(bytes.size());
  for (std::size_t at = 0; at < bytes.size(); ++at) list.push_back(EntryOf(bytes[at].value, codes[at], bits, mode));
  return list;
}

}  // namespace segcode
