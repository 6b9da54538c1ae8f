// The C table reader behind --import: what a pasted font table holds, the names its values use, which table of a
// text is meant, and the refusals, each with the line it names.
#include "core/table_import.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/c_expression.h"

namespace segcode {
namespace {

// Keeps order and duplicates but drops the lines, which EveryByteKnowsItsLine compares on its own.
std::vector<int> Values(const std::vector<TableByte>& bytes) {
  std::vector<int> values;
  values.reserve(bytes.size());
  for (const TableByte& byte : bytes) values.push_back(byte.value);
  return values;
}

// A text that is refused throws out of here, so a test of values fails with the exception and not
// with a comparison against an empty list.
std::vector<int> ValuesOf(const std::string& text, const TableImportOptions& options = {}) {
  return Values(ReadTableBytes(text, options));
}

struct Refusal {
  std::string text;
  std::size_t line;  // 0: the message names no line
  std::string message;
  std::string source = {};  // empty: the table's own text
};

// Message, line and source must all match. Only TableImportError is caught, so a text that raises
// another exception fails the test too.
void ExpectRefusal(const Refusal& c, const TableImportOptions& options = {}) {
  SCOPED_TRACE(c.text);
  try {
    ReadTableBytes(c.text, options);
    ADD_FAILURE() << "read without an error";
  } catch (const TableImportError& error) {
    EXPECT_EQ(error.what(), c.message);
    EXPECT_EQ(error.Line(), c.line);
    EXPECT_EQ(error.Source(), c.source);
  }
}

TEST(ReadTableBytes, EveryByteKnowsItsLine) {
  const std::vector<TableByte> bytes =
      ReadTableBytes("/* one\r\n two */ x[] = {1,\r\n2, // three \\\n still three\n3,\r4 /*\n*/, 5}\n6");
  EXPECT_EQ(bytes, (std::vector<TableByte>{{1, 2}, {2, 3}, {3, 5}, {4, 6}, {5, 7}}));
}

TEST(ReadTableBytes, ErrorsNameTheirLine) {
  for (const Refusal& c : {Refusal{"{1,\r\n\r\n2x}", 3, "'2x' is not an integer constant"},
                           Refusal{"{1,\r\r\r /* no end", 4, "the comment that starts here is not closed"},
                           Refusal{"a\nb\n{\n1", 3, "the brace opened here is not closed"}}) {
    ExpectRefusal(c);
  }
}

TEST(ReadTableBytes, TablesAsTheyArePasted) {
  struct Case {
    std::string name;
    std::string text;
    std::vector<int> values;
  };
  // Some results worked out: SEG_A | SEG_B | SEG_G is 0x01 + 0x02 + 0x40 = 0x43; an enumerator
  // without a value is one more than the one before, so X3 and X4 after BIT_C = 4 are 5 and 6;
  // ~0x3F & 0xFF is 0xC0. The {9} inside a function body and the braces inside string and
  // character literals must not be taken for tables.
  const std::vector<Case> cases = {
      {"Arduino binary names beside the C forms",
       "const byte digits[] PROGMEM = {B01111110, B0110000, 0b1101101, B0};",
       {0x7E, 0x30, 0x6D, 0}},
      {"a library's character table with PROGMEM before the name",
       "const static byte PROGMEM charTable [] = {\n  B01111110,B00110000, // 0 1\n  0x6D\n};",
       {0x7E, 0x30, 0x6D}},
      {"segment names from #define, masks joined by |",
       "#define SEG_A 0x01\n#define SEG_B 0x02\n#define SEG_G (1 << 6)\n"
       "const uint8_t font[] = { SEG_A | SEG_B | SEG_G, SEG_B, 0 };",
       {0x43, 0x02, 0}},
      {"an enum of bits, with and without values",
       "enum { BIT_A = 1, BIT_B = BIT_A << 1, BIT_C = 4, X3, X4 };\nuint8_t t[] = { BIT_A | BIT_B, BIT_C, X3, X4 };",
       {3, 4, 5, 6}},
      {"a const integer declaration, two declarators in one",
       "static const uint8_t UNKNOWN = 0b11111111, BLANK = 0;\nconst uint8_t t[] = {UNKNOWN, BLANK, UNKNOWN ^ 0x0F};",
       {0xFF, 0, 0xF0}},
      {"common-anode bytes written as complements and casts",
       "const unsigned char t[] = { ~0x3F & 0xFF, (uint8_t)~0x06, (unsigned char)(~0x5B), 0x3F | 0x80 };",
       {0xC0, 0xF9, 0xA4, 0xBF}},
      {"a string and a character literal before the table, and an initializer in a #define",
       "#define INIT {0}\nconst char *name = \"{1}\";\nchar c = '{';\nconst uint8_t font[] = {0x3F, 0x06};",
       {0x3F, 0x06}},
      {"function bodies, struct and enum bodies are no tables",
       "struct Pair { int a; };\nvoid show(int x) { int y[] = {9}; }\nenum E { ONE = 1 };\n"
       "const uint8_t font[2] = {ONE, 2};\nint main(void) { return 0; }",
       {1, 2}},
      {"a C++ initializer without '='", "constexpr uint8_t font[] {0x3F, 0x06};", {0x3F, 0x06}},
      {"a bare list using names of the text", "#define A 5\nA, A + 1,\n7", {5, 6, 7}},
      {"a backslash continues a #define", "#define TWO \\\n 2\n{ TWO }", {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ValuesOf(c.text), c.values);
  }
}

// Each value is an expression; the expected values are what a C compiler gives for the same expressions.
TEST(ReadTableBytes, ExpressionsFollowCsPrecedence) {
  struct Case {
    std::string expression;
    int value;
  };
  // The cases are chosen so that a wrong grouping changes the result. In 1 | 2 ^ 3 & 4 the & goes
  // first and gives 0, then 2 ^ 0 is 2, and 1 | 2 is 3. Grouped from the right, 10 - 4 - 3 would
  // be 9 and not 3. A cast binds tighter than the operator after it and keeps the sign of its
  // type: (signed char)0x80 is -128, and adding 200 gives 72.
  const std::vector<Case> cases = {
      {"1 | 2 ^ 3 & 4", 3},
      {"1 << 2 + 1", 8},
      {"2 + 3 * 4", 14},
      {"2 * (3 + 4)", 14},
      {"10 - 4 - 3", 3},
      {"100 / 10 / 5", 2},
      {"7 % 4 * 2", 6},
      {"-1 + 2", 1},
      {"!0 + 1", 2},
      {"!5 | 4", 4},
      {"~~5", 5},
      {"-~0", 1},
      {"(uint8_t)0x1FF", 255},
      {"(uint8_t)(0x100 | 5)", 5},
      {"(unsigned char)-1", 255},
      {"(int8_t)0xFF & 0x7F", 127},
      {"(signed char)0x80 + 200", 72},
      {"(uint16_t)0x12345 >> 8", 35},
      {"1 ? 2 : 3", 2},
      {"0 ? 2 : 0 ? 4 : 5", 5},
      {"1 < 2 == 1", 1},
      {"3 > 2 > 1", 0},
      {"1 & 3 == 3", 1},
      {"1 || 0 && 0", 1},
      {"0x80 >> 7 << 3", 8},
      {"6 ^ 3 | 8", 13},
      {"0b101 + 07 + 0x1 + 1u", 14},
      {"B101 + 1", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    // The braces make the expression a table of one value, so the result must also lie within 0 to
    // 255; steps on the way may leave that range.
    EXPECT_EQ(ValuesOf("{" + c.expression + "}"), std::vector<int>{c.value});
  }
}

TEST(ReadTableBytes, NamesComeFromTheTextTheHeadersAndTheDefinitions) {
  TableImportOptions options;
  options.headers = {{"segments.h",
                      "#define SEG_A 0x01\nenum { SEG_B = 0x02, SEG_C = SEG_B * 2 };\n"
                      "static const uint8_t SEG_D = 0x08;\nconst uint8_t ignored[] = {1, 2};\n"}};
  options.definitions = {{"SEG_E", "0x10", "-D SEG_E"}, {"POINT", "0x40", "-D POINT"}, {"POINT", "0x80", "-D POINT"}};
  // The header's table is never the table; a later definition given apart wins, and it wins over the text's own.
  EXPECT_EQ(ValuesOf("#define SEG_E 0x99\n{SEG_A | SEG_B, SEG_C, SEG_D, SEG_E, POINT}", options),
            (std::vector<int>{0x03, 0x04, 0x08, 0x10, 0x80}));

  const std::vector<Refusal> refusals = {
      {"{1,\n SEG_Z}", 2, "the name 'SEG_Z' is not defined", ""},
      {"#define SEG_Z BAD\n{SEG_Z}", 1, "the name 'BAD' is not defined", ""},
      {"{ HEADER_BAD }", 2, "the name 'NOWHERE' is not defined", "segments.h"},
      {"{ GIVEN_BAD }", 0, "a value is missing at the end", "-D GIVEN_BAD"},
      {"#ifdef CA\n#define X 0xFE\n#else\n#define X 0x01\n#endif\n{X}", 6,
       "the name 'X' has two different definitions, at line 2 and line 4", ""},
      {"#define HEADER_SAME 3\n#define SEG_A 2\n{SEG_A}", 3,
       "the name 'SEG_A' has two different definitions, at line 2 and segments.h line 1", ""},
      {"#define SELF (SELF + 1)\n{SELF}", 1, "the value of 'SELF' refers to itself", ""},
      {"#define SEG(x) (1 << (x))\n{SEG(1)}", 1, "'SEG' is a macro with parameters, which is not expanded", ""},
      {"#define EMPTY\n{EMPTY}", 1, "the name 'EMPTY' has no value", ""},
      {"#define TWO 1 2\n{TWO}", 1, "'2' is not expected in the value of 'TWO'", ""},
  };
  options.headers.push_back({"segments.h", "\n#define HEADER_BAD (NOWHERE)\n#define HEADER_SAME 3\n"});
  options.definitions.push_back({"GIVEN_BAD", "1 +", "-D GIVEN_BAD"});
  for (const Refusal& c : refusals) ExpectRefusal(c, options);
  // The same definition twice, as a header included twice gives it, is one definition.
  EXPECT_EQ(ValuesOf("#define HEADER_SAME 3\n{HEADER_SAME}", options), std::vector<int>{3});
}

TEST(ReadTableBytes, ATextWithSeveralTablesNamesThemAndTheChosenOneIsRead) {
  const std::string text =
      "const uint8_t digits[10] = {0x3F, 0x06};\n\n"
      "const uint8_t letters[] PROGMEM = {0x77, 0x7C};\n"
      "uint8_t (*p)[2];\n"
      "{0x01}\n";
  TableImportOptions options;
  ExpectRefusal({text, 0,
                 "the text holds 3 tables: digits (line 1), letters (line 3), an unnamed table (line 5); choose one "
                 "with --import-table NAME"});
  options.tableName = "letters";
  EXPECT_EQ(ValuesOf(text, options), (std::vector<int>{0x77, 0x7C}));
  options.tableName = "digits";
  EXPECT_EQ(ValuesOf(text, options), (std::vector<int>{0x3F, 0x06}));
  options.tableName = "font";
  ExpectRefusal({text, 0,
                 "no table is named 'font'; the tables are digits (line 1), letters (line 3), an unnamed table "
                 "(line 5)"},
                options);
  ExpectRefusal({"0x3F, 0x06", 0, "no table is named 'font'; the text holds none with a name"}, options);
  options.tableName = "font";
  // Conditions are not evaluated: both branches of the #if are read, so the name matches two
  // tables and does not settle the choice.
  ExpectRefusal({"#if CA\nconst char font[] = {1};\n#else\nconst char font[] = {2};\n#endif\n", 0,
                 "'font' names 2 tables: font (line 2), font (line 4)"},
                options);
}

// With a row size of 3, the rows {1, 2}, {3} and {} become 1 2 0, 3 0 0 and 0 0 0, so every
// character keeps its place in the flat list. Only the inner size pads; the outer one is a limit.
TEST(ReadTableBytes, RowsOfATwoDimensionalTableArePaddedWithZerosToTheirDeclaredSize) {
  EXPECT_EQ(ValuesOf("const uint8_t font[][3] = {{1, 2}, {3}, {}, {4, 5, 6}};"),
            (std::vector<int>{1, 2, 0, 3, 0, 0, 0, 0, 0, 4, 5, 6}));
  EXPECT_EQ(ValuesOf("#define WIDTH 2\nconst uint8_t font[2][WIDTH] = {{1}, {2, 3}};"), (std::vector<int>{1, 0, 2, 3}));
  // An outer size that is not known here stays open; the rows keep their size.
  EXPECT_EQ(ValuesOf("const uint8_t font[FONT_LEN][2] = {{1}, {2}};"), (std::vector<int>{1, 0, 2, 0}));
  // Without a declaration the rows are taken as they stand, and a 1-D table is not padded to its size.
  EXPECT_EQ(ValuesOf("{{0x3F, 0x06}, {0x5B}}"), (std::vector<int>{0x3F, 0x06, 0x5B}));
  EXPECT_EQ(ValuesOf("const uint8_t font[10] = {1, 2};"), (std::vector<int>{1, 2}));

  // The inner size must be known, as the padding depends on it, so an undefined WIDTH is refused
  // where an unknown outer size is accepted above. In t[2][2] the first two rows fill 1 0 2 0,
  // which makes the 3 a fifth value. The size 1 << 40 must be refused by the limit of 65536 values
  // and not be filled with zeros.
  for (const Refusal& c : {
           Refusal{"uint8_t t[][2] = {\n{1, 2},\n{3, 4, 5}};", 3,
                   "this row has 3 values, more than the 2 of its "
                   "declaration"},
           Refusal{"uint8_t t[2] = {1, 2,\n3};", 2, "this value is one more than the 2 of the table's declaration"},
           Refusal{"uint8_t t[2][2] = {{1}, {2}, {3}};", 1,
                   "this value is one more than the 4 of the table's declaration"},
           Refusal{"uint8_t t[][WIDTH] = {{1}};", 1, "the name 'WIDTH' is not defined"},
           Refusal{"uint8_t t[][1 << 40] = {{1}};", 1,
                   "padding this row to the 1099511627776 values of its declaration would give more than 65536 "
                   "values"},
       }) {
    ExpectRefusal(c);
  }
}

TEST(ReadTableBytes, TextThatIsNoTableOfBytesIsRefused) {
  // A single constant above the range is quoted as written, while an expression is quoted with its
  // result: 0x80 | 0x100 is 0x180, reported as 384. The u suffix does not make a value unsigned
  // here, so ~0u counts as negative and its division is refused. The shift by 64 and
  // 0x4000000000000000 * 4, which is 2 to the power 64, are refused and do not wrap. The 5000
  // nested parentheses or braces must end in a TableImportError as well.
  const std::vector<Refusal> refusals = {
      {"", 0, "no table found"},
      {"// nothing but a comment\n/* and another */\n", 0, "no table found"},
      {"#define A 1\nstatic const uint8_t B = 2;\n", 0, "no table found"},
      {"{}", 1, "the table is empty"},
      {"const char empty[] = {\n};", 1, "the table is empty"},
      {"{1,\n,2}", 2, "a value is missing before ','"},
      {"{,1}", 1, "a value is missing before ','"},
      {"{0x3F\n0x06}", 2, "a comma is missing before '0x06'"},
      {"{0x3F SEG_A}", 1, "a comma is missing before 'SEG_A'"},
      {"{1, 2 )}", 1, "')' is not expected here"},
      {"{1 +}", 1, "a value is missing before '}'"},
      {"{(1 + 2}", 1, "a ')' is missing before '}'"},
      {"{\n0x3F,\n256 }", 3, "the value 256 is above 255"},
      {"{ 0x100 }", 1, "the value 0x100 is above 255"},
      {"{ 0x3F,\n -1 }", 2, "the value of '-1' is -1, below 0"},
      {"{ 0x80 | 0x100 }", 1, "the value of '0x80 | 0x100' is 384, above 255"},
      {"{ ~0x3F }", 1, "the value of '~0x3F' is -64, below 0"},
      {"{ 'A' }", 1, "''A'' is not an integer constant"},
      {"{ \"7\" }", 1, "'\"7\"' is not an integer constant"},
      {"{ 08 }", 1, "'08' is not an integer constant"},
      {"{ 0x }", 1, "'0x' is not an integer constant"},
      {"{ 1.5 }", 1, "'1.5' is not an integer constant"},
      {"{ 6lul }", 1, "'6lul' is not an integer constant"},
      {"{ 99999999999999999999 }", 1, "the constant '99999999999999999999' is too large"},
      {"{ 1 / 0 }", 1, "division by zero"},
      {"{ 1 << 64 }", 1, "the shift by 64 is out of range"},
      {"{ 0x4000000000000000 * 4 }", 1, "the value overflows at '*'"},
      {"{ -8 >> 1 }", 1, "a negative operand of '>>' gives a value that depends on the compiler"},
      {"{ ~0u / 2 }", 1, "a negative operand of '/' gives a value that depends on the compiler"},
      {"{ 1 ? 2 }", 1, "a ':' is missing before '}'"},
      {"{ (uint8_t *)1 }", 1, "a ')' is missing before '*'"},
      {"0x3F, 0x06 }", 1, "'}' without an opening brace"},
      {"x[] =\n{ 0x3F, { 0x06 }", 2, "the brace opened here is not closed"},
      {"{" + std::string(5000, '(') + "1" + std::string(5000, ')') + "}", 1, "the expression nests too deeply"},
      {"x[] = " + std::string(5000, '{') + std::string(5000, '}'), 1, "the braces nest too deeply"},
  };
  for (const Refusal& c : refusals) ExpectRefusal(c);
}

TEST(QuotedToken, ATokenIsQuotedWholeInWindows1251WithControlCharactersEscaped) {
  struct Case {
    std::string token;
    std::string quoted;
  };
  // Valid UTF-8 is converted, and other bytes are kept: \xCD followed by \xEE is no UTF-8
  // sequence, so the second word passes unchanged. The token with a zero byte needs its length of
  // 3, or the string would end after the a. That byte is written as \0, other control characters
  // as \x and two hex digits.
  const std::vector<Case> cases = {
      {"SEG_A", "'SEG_A'"},
      {"\xD0\x9D\xD0\xBE\xD0\xBB\xD1\x8C", "'\xCD\xEE\xEB\xFC'"},  // "Ноль" in UTF-8
      {"\xCD\xEE\xEB\xFC", "'\xCD\xEE\xEB\xFC'"},                  // the same word already in Windows-1251
      {"\xC2\xA0", "'\xA0'"},                                      // a non-breaking space
      {std::string("a\0b", 3), "'a\\0b'"},
      {"a\tb\x7F", "'a\\x09b\\x7F'"},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedToken(c.token), c.quoted) << c.token;
}

}  // namespace
}  // namespace segcode
