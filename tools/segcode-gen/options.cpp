/*
 * Turns the command line into a ToolOptions, or throws UsageError with a message for the user.
 * Each argument is matched against a table of spellings, and the option found is applied to a
 * parse state, with the last one winning where an option is a plain setting. Whatever depends on
 * several options waits until all arguments are read: which action runs, which options clash, and
 * whether the import wiring is valid in the chosen encoding. No file is opened here, so paths are
 * only stored. The usage and help texts stand at the end and must be kept in step with the table
 * by hand.
 */
#include "options.h"

#include <array>
#include <charconv>
#include <vector>

#include "core/cp1251.h"
#include "core/pattern_defaults.h"

namespace segcode {
namespace {

// Names an option apart from its spelling: kOptions says how it is written, Apply what it does. A
// new option needs an entry in both, and its lines in HelpText.
enum class OptionId {
  Format,
  Settings,
  Wiring,
  Inverse,
  Direct,
  Register,
  Output,
  Encoding,
  Crlf,
  Check,
  Preset,
  Radix,
  Import,
  ImportWiring,
  ImportInverse,
  FirstCode,
  ImportCodes,
  ImportTable,
  ImportHeader,
  Define,
  Show,
  Help,
  Version
};

// How an option is written on the command line, and whether a value follows it.
struct OptionSpelling {
  OptionId id;
  char shortName;             // '\0' when the option is long only
  std::string_view longName;  // empty when the option is short only
  // Decides how the parser goes on after the name: with a value, the rest of a short cluster or
  // the next argument belongs to the option; without one, the next letter of the cluster is
  // another option and a long form with "=" is refused.
  bool takesValue;
};

// The lookups return the first match, so each spelling may stand here only once; the order has no
// other effect. Case counts: -d is the direct polarity, while -D defines a name.
constexpr std::array kOptions = {
    OptionSpelling{OptionId::Format, 'f', "format", true},
    OptionSpelling{OptionId::Settings, 's', "settings", true},
    OptionSpelling{OptionId::Wiring, 'w', "wiring", true},
    OptionSpelling{OptionId::Inverse, 'i', "inverse", false},
    OptionSpelling{OptionId::Direct, 'd', "direct", false},
    OptionSpelling{OptionId::Register, 'r', "register", true},
    OptionSpelling{OptionId::Output, 'o', "output", true},
    OptionSpelling{OptionId::Encoding, '\0', "encoding", true},
    OptionSpelling{OptionId::Crlf, '\0', "crlf", false},
    OptionSpelling{OptionId::Check, '\0', "check", false},
    OptionSpelling{OptionId::Preset, '\0', "preset", true},
    OptionSpelling{OptionId::Radix, '\0', "radix", true},
    OptionSpelling{OptionId::Import, '\0', "import", true},
    OptionSpelling{OptionId::ImportWiring, '\0', "import-wiring", true},
    OptionSpelling{OptionId::ImportInverse, '\0', "import-inverse", false},
    OptionSpelling{OptionId::FirstCode, '\0', "first-code", true},
    OptionSpelling{OptionId::ImportCodes, '\0', "import-codes", true},
    OptionSpelling{OptionId::ImportTable, '\0', "import-table", true},
    OptionSpelling{OptionId::ImportHeader, '\0', "import-header", true},
    OptionSpelling{OptionId::Define, 'D', "", true},
    OptionSpelling{OptionId::Show, '\0', "show", false},
    OptionSpelling{OptionId::Help, 'h', "help", false},
    OptionSpelling{OptionId::Version, '\0', "version", false},
};

// The result points into kOptions, which lives as long as the program; nullptr means that no
// option has this letter.
const OptionSpelling* FindShort(char name) {
  for (const OptionSpelling& option : kOptions) {
    if (option.shortName != '\0' && option.shortName == name) return &option;
  }
  return nullptr;
}

const OptionSpelling* FindLong(std::string_view name) {
  for (const OptionSpelling& option : kOptions) {
    // The entry of -D has an empty long name. Without the first test an argument such as "--=x",
    // whose name part is empty, would match it. Names must match in full, so an abbreviation such
    // as "--form" is unknown.
    if (!option.longName.empty() && option.longName == name) return &option;
  }
  return nullptr;
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// What the parser collects before the actions are reconciled at the end.
struct ParseState {
  ToolOptions options;
  // The actions are kept as flags, and options.action is set from them only after the last
  // argument, so that two of them are noticed in whatever order they come.
  bool check = false;
  bool preset = false;
  bool show = false;
  // Tells that --first-code was given at all. Its value cannot tell that, as 0 is both a valid
  // code and the default.
  bool firstCode = false;
  // Every argument that is no option, "-" included; more than one is an error, whose message
  // quotes the second.
  std::vector<std::string> lists;
};

// A code from 0 to 255 written in decimal, or nullopt.
std::optional<int> CodeValue(std::string_view text) {
  int code = 0;
  // from_chars takes neither leading blanks nor a plus sign, and reports a number too large for
  // int as an error. It stops without an error at the first character that is no digit, so the end
  // is compared as well: "48x" stops at "x" and is refused. A minus sign is read, and "-5" then
  // fails the range test.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || code < kLowestCode ||
      code > kHighestCode) {
    return std::nullopt;
  }
  return code;
}

// "48-57,65-90,32": single codes and ranges, in the order given.
std::vector<int> CodeList(std::string_view list) {
  // For "48-57,32" the first round takes the item "48-57" and adds ten codes, the second takes
  // "32" as both first and last, and eleven codes are returned. A code given twice is kept twice,
  // since each position stands for one byte of the table.
  std::vector<int> codes;
  for (;;) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::size_t dash = item.find('-');
    const std::optional<int> first = CodeValue(item.substr(0, dash));
    // Only the first dash splits the item, so "48-50-52" asks for the code "50-52", which is none,
    // and the item is refused.
    const std::optional<int> last = dash == std::string_view::npos ? first : CodeValue(item.substr(dash + 1));
    // An empty item is refused here too, as CodeValue takes no empty text; this covers an empty
    // list, a doubled comma and a comma at the end. A range of one code such as "48-48" passes.
    if (!first || !last || *last < *first) {
      throw UsageError(
          "--import-codes needs codes from 0 to 255 and rising ranges such as 48-57, separated by commas; " +
          Quoted(item) + " is none");
    }
    for (int code = *first; code <= *last; ++code) codes.push_back(code);
    if (comma == std::string_view::npos) return codes;
    list.remove_prefix(comma + 1);
  }
}

// "NAME=VALUE", or "NAME" alone for the value 1, as a C compiler takes -D.
std::pair<std::string, std::string> Definition(std::string_view text) {
  // The split is at the first "=", so the value may contain others: "N=A==B" gives the name "N"
  // and the value "A==B". "N=" gives an empty value, not 1.
  const std::size_t equals = text.find('=');
  const std::string_view name = text.substr(0, equals);
  // The test for an empty name must come first, as name[0] may not be read then.
  bool valid = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (const char c : name) {
    // Compared with plain ASCII ranges, so neither the locale nor the sign of char changes which
    // names are taken.
    valid = valid && ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_');
  }
  if (!valid) throw UsageError("-D needs NAME=VALUE with a C name, not " + Quoted(text));
  const std::string_view value = equals == std::string_view::npos ? std::string_view("1") : text.substr(equals + 1);
  return {std::string(name), std::string(value)};
}

// The table's wiring names only segments and constant bits: any other slot would leave its bit unread without a
// word, and the list would come out darker than the table.
void CheckImportWiring(std::string_view slots, TextEncoding encoding) {
  if (encoding == TextEncoding::Utf8 && !Utf8ToCp1251(slots)) return;  // refused as text when it is converted
  // Counts characters, while `at` counts bytes, so the message names the right bit and quotes a
  // whole character even when that takes several bytes in UTF-8.
  std::size_t bit = 0;
  for (std::size_t at = 0; at < slots.size(); ++bit) {
    std::size_t length = 1;
    const auto lead = static_cast<unsigned char>(slots[at]);
    // The lead byte gives the length of a UTF-8 character: 0xD0 lies from 0xC0 up but below 0xE0,
    // so two bytes are taken. The text was found valid above, so a character is never cut short.
    // In cp1251 each byte is a slot.
    if (encoding == TextEncoding::Utf8 && lead >= 0xC0) length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    const std::string_view slot = slots.substr(at, length);
    if (slot.size() != 1 || std::string_view("abcdefgh01").find(slot[0]) == std::string_view::npos) {
      throw UsageError("--import-wiring: the slot " + Quoted(slot) + " of BIT" + std::to_string(bit) +
                       " is not allowed; a slot is a segment letter a to h, or 0 or 1");
    }
    at += length;
  }
}

// Returns true when parsing stops here (--help, --version).
bool Apply(ParseState& state, const OptionSpelling& option, std::string_view value) {
  ToolOptions& options = state.options;
  // There is no default label: an OptionId without a case would be accepted on the command line
  // and do nothing.
  switch (option.id) {
    case OptionId::Format:
      if (value == "switch") {
        options.format = CodeFormat::ValueFunction;
      } else if (value == "array") {
        options.format = CodeFormat::MapArray;
      } else if (value == "port") {
        options.format = CodeFormat::PortWrite;
      } else {
        throw UsageError("unknown format " + Quoted(value) + " (switch, array or port)");
      }
      break;
    case OptionId::Settings:
      // The file is read only when the inputs are resolved, after parsing, so --wiring and the
      // polarity options override it whether they stand before or after it.
      options.settingsPath = std::string(value);
      break;
    case OptionId::Wiring:
      options.wiring = std::string(value);
      break;
    case OptionId::Inverse:
      // Both polarity options write this one field, so the later one wins. While neither is given
      // it stays unset, and the polarity of the settings file is kept.
      options.mode = DisplayMode::Inverse;
      break;
    case OptionId::Direct:
      options.mode = DisplayMode::Direct;
      break;
    case OptionId::Register:
      options.registerName = std::string(value);
      break;
    case OptionId::Output:
      if (value.empty()) throw UsageError("the output file name is empty");
      // "-" is standard output, as for the list.
      if (value == "-") {
        // Drops a file named by an earlier -o, so that the last one given decides.
        options.outputPath.reset();
      } else {
        options.outputPath = std::string(value);
      }
      break;
    case OptionId::Encoding:
      if (value == "utf-8") {
        options.encoding = TextEncoding::Utf8;
      } else if (value == "cp1251") {
        options.encoding = TextEncoding::Cp1251;
      } else {
        throw UsageError("unknown encoding " + Quoted(value) + " (utf-8 or cp1251)");
      }
      break;
    case OptionId::Crlf:
      options.crlf = true;
      break;
    case OptionId::Check:
      // Only noted here; the action itself is chosen at the end of ParseCommandLine.
      state.check = true;
      break;
    case OptionId::Preset: {
      const std::optional<Preset> preset = PresetByName(value);
      if (!preset) throw UsageError("unknown preset " + Quoted(value) + " (digits, hex, letters or ascii)");
      options.preset = *preset;
      state.preset = true;
      break;
    }
    case OptionId::Radix:
      if (value == "binary") {
        options.radix = ConstantRadix::Binary;
      } else if (value == "hex") {
        options.radix = ConstantRadix::Hex;
      } else {
        throw UsageError("unknown radix " + Quoted(value) + " (binary or hex)");
      }
      break;
    case OptionId::Import:
      // The mere presence of importPath selects the import action, so an empty name would select
      // it with no table to read. "-" is stored as it is, unlike for the list and the output, and
      // stands for standard input.
      if (value.empty()) throw UsageError("the table file name is empty");
      options.importPath = std::string(value);
      break;
    case OptionId::ImportWiring:
      // Not checked yet, because the meaning of its bytes depends on --encoding, which may still
      // follow.
      options.importWiring = std::string(value);
      break;
    case OptionId::ImportInverse:
      options.importMode = DisplayMode::Inverse;
      break;
    case OptionId::FirstCode: {
      const std::optional<int> code = CodeValue(value);
      if (!code) throw UsageError("--first-code needs a code from 0 to 255, not " + Quoted(value));
      options.firstCode = *code;
      state.firstCode = true;
      break;
    }
    case OptionId::ImportCodes:
      // A second --import-codes replaces the first list, whereas headers and definitions below add
      // up in the order given.
      options.importCodes = CodeList(value);
      break;
    case OptionId::ImportTable:
      options.importTable = std::string(value);
      break;
    case OptionId::ImportHeader:
      if (value.empty()) throw UsageError("the header file name is empty");
      options.importHeaders.emplace_back(value);
      break;
    case OptionId::Define:
      options.importDefinitions.push_back(Definition(value));
      break;
    case OptionId::Show:
      state.show = true;
      break;
    case OptionId::Help:
      // Parsing ends at once, so later arguments are not looked at and the checks for clashing
      // options do not run. An error in an argument before this one has already been thrown.
      options.action = ToolAction::Help;
      return true;
    case OptionId::Version:
      options.action = ToolAction::Version;
      return true;
  }
  return false;
}

}  // namespace

// Expects the arguments without the program's name. Text that is kept is copied into strings, so
// the result does not depend on `args`.
ToolOptions ParseCommandLine(std::span<const char* const> args) {
  ParseState state;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < args.size(); ++index) {
    const std::string_view arg = args[index];
    // Takes the value of an option from the next argument.
    const auto nextValue = [&](std::string_view shown) -> std::string_view {
      if (index + 1 >= args.size()) throw UsageError("option " + Quoted(shown) + " needs a value");
      return args[++index];
    };

    // Once "--" has been seen everything is a list, even "-x" or another "--". The length test
    // makes an empty argument a list name as well, and keeps arg[0] from being read in it.
    if (optionsEnded || arg == "-" || arg.size() < 2 || arg[0] != '-') {
      state.lists.emplace_back(arg);
      continue;
    }
    // Must come before the test for long options, which "--" would also pass, with an empty name.
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    if (arg.starts_with("--")) {
      const std::string_view body = arg.substr(2);
      // "--radix=hex" gives the name "radix" and the value "hex". With "--radix=" the value counts
      // as given, though empty, and the next argument is left alone.
      const std::size_t equals = body.find('=');
      const std::string_view name = body.substr(0, equals);
      const OptionSpelling* option = FindLong(name);
      if (option == nullptr) throw UsageError("unknown option " + Quoted(std::string("--").append(name)));
      std::string_view value;
      if (equals != std::string_view::npos) {
        // The position of "=" was found in the body, so two more characters bring back the dashes:
        // for "--check=1" it is 5, and the first 7 characters are "--check".
        if (!option->takesValue) throw UsageError("option " + Quoted(arg.substr(0, equals + 2)) + " takes no value");
        value = body.substr(equals + 1);
      } else if (option->takesValue) {
        value = nextValue(arg);
      }
      if (Apply(state, *option, value)) return state.options;
      continue;
    }
    // A cluster of short options; one that takes a value takes the rest of the cluster or the next argument.
    for (std::size_t at = 1; at < arg.size(); ++at) {
      const OptionSpelling* option = FindShort(arg[at]);
      if (option == nullptr) throw UsageError("unknown option " + Quoted(std::string("-") + arg[at]));
      std::string_view value;
      if (option->takesValue) {
        value = at + 1 < arg.size() ? arg.substr(at + 1) : nextValue(std::string("-") + arg[at]);
        // Ends the cluster; otherwise the letters of the value would be read as further options.
        at = arg.size();
      }
      if (Apply(state, *option, value)) return state.options;
    }
  }

  ToolOptions& options = state.options;
  const bool import = options.importPath.has_value();
  std::vector<std::string_view> actions;
  // Collected in this fixed order, not in that of the command line: "--show --check" is reported
  // as "--check and --show". When more than two are given, the message names the first two.
  if (state.check) actions.push_back("--check");
  if (state.preset) actions.push_back("--preset");
  if (import) actions.push_back("--import");
  if (state.show) actions.push_back("--show");
  if (actions.size() > 1)
    throw UsageError(std::string(actions[0]) + " and " + std::string(actions[1]) + " cannot be combined");
  if (state.lists.size() > 1) throw UsageError("more than one list given: " + Quoted(state.lists[1]));
  // "-" counts as a list in these two tests, so naming standard input explicitly is refused too.
  if (state.preset && !state.lists.empty()) throw UsageError("--preset takes no list");
  if (import && !state.lists.empty()) throw UsageError("--import takes no list, it writes one");
  if (state.firstCode && options.importCodes) throw UsageError("--first-code and --import-codes cannot be combined");
  // Every argument is read by now, so the encoding is final.
  if (options.importWiring) CheckImportWiring(*options.importWiring, options.encoding);
  // At most one of the four conditions holds after the test above, so their order does not matter.
  // When none holds, the action keeps the value that ToolOptions starts with.
  if (state.check) options.action = ToolAction::Check;
  if (state.preset) options.action = ToolAction::Preset;
  if (import) options.action = ToolAction::Import;
  if (state.show) options.action = ToolAction::Show;
  // For "-" the path stays unset, just as without a list, which means standard input.
  if (!state.lists.empty() && state.lists.front() != "-") options.listPath = state.lists.front();
  return options;
}

// Printed by Run after the message of a UsageError, exactly as it stands, so it brings its own
// line ends.
std::string ShortUsage() {
  return "Usage: segcode-gen [OPTIONS] [LIST]\n"
         "Try 'segcode-gen --help' for more information.\n";
}

std::string HelpText() {
  // A raw string, printed as it stands: the text starts right after the opening parenthesis to
  // avoid an empty first line, and a closing parenthesis followed directly by a double quote would
  // end it early. Defaults, ranges and accepted names are written out here and do not follow the
  // code when it changes.
  return R"(Usage: segcode-gen [OPTIONS] [LIST]
Writes the C text of a seven-segment pattern list: the ValueToSegment switch function, the LED_MAP array or
the port-writing ValueToSegment function, exactly as the window's Generate button does.

  LIST                   a pattern list file (lines "CCC=abcdefgh"); standard input when absent or "-"
  -f, --format FORMAT    switch: the ValueToSegment function returning the register byte (default)
                         array:  the constant array LED_MAP of register bytes in list order
                         port:   the ValueToSegment function writing the register named by --register
      --radix RADIX      binary: register bytes as 0b00111111, as the window writes them (default)
                         hex:    register bytes as 0x3F, which every C99 or later compiler takes (binary
                                 constants are an extension before C23); an entry whose register digits hold
                                 anything but 0 and 1 then has no hex form and stops generation (exit 1)
  -s, --settings FILE    take the wiring and polarity from a settings file (SEGCODE.ini), read as the window
                         reads it at start-up: Inverse exactly when Invert is true and NOInvert false;
                         a settings file that cannot be read is an error
  -w, --wiring SLOTS     the eight slot characters of BIT0 to BIT7, BIT0 first, as in the window's fields:
                         "0" and "1" are constant bits, "a" to "h" carry a segment, anything else gives "?"
                         (e.g. "abcdefgh", "0abcdefg"); exactly eight characters; overrides the settings file
  -i, --inverse          common anode: a lit segment is a 0 bit; overrides the settings file
  -d, --direct           common cathode: a lit segment is a 1 bit; overrides the settings file
                         (the last of -i and -d given wins)
  -r, --register NAME    the register written by the port format (default PORTB), used exactly as given;
                         read in the --encoding of the output: UTF-8 text is converted to Windows-1251
                         (characters it lacks become "?"), cp1251 is taken as bytes
  -o, --output FILE      write the text to FILE instead of standard output ("-": standard output); FILE is
                         replaced safely and only when the whole text was generated, so a failure leaves it
                         as it was; a FILE that is one of the inputs is refused
      --encoding ENC     the bytes of the text written: utf-8 (default) converts the list's Windows-1251
                         characters (comments, fixed Russian texts) to UTF-8; cp1251 writes them unchanged
      --crlf             end every line with CR LF, as the window's copy does (default: LF)
      --check            check the list instead of generating: report on standard error every entry whose code
                         does not convert, every code already used by an earlier entry (a switch with it does
                         not compile), every code outside 0 to 255, every entry digit other than 0 and 1 (a
                         missing one included), one line each as LIST:LINE: message, and every slot of the
                         wiring (--wiring or --settings) that gives "?", as SOURCE: BITn: message
      --preset NAME      write a pattern list of a standard set instead of generating, each pattern under its
                         character code, lines ending in CR LF (--encoding and --crlf do not apply):
                         digits   0 to 9
                         hex      0 to 9 and A to F
                         letters  the letters seven segments can show, under both their upper- and
                                  lower-case codes
                         ascii    every printable character seven segments can show: the blank, " ' - . =
                                  ? _, the digits and the letters
      --import TABLE     write the pattern list of an existing C table instead of generating ("-": standard
                         input): the values of its initializer, separated by commas, each a C constant
                         expression (0x3F, 0b00111111, Arduino's B00111111, SEG_A | SEG_B, (uint8_t)~0x3F)
                         whose names come from #define, const integers and enums of the text, the headers
                         and -D; comments, literals and other preprocessor lines are skipped. One entry per
                         byte, lines ending in CR LF; a value outside 0 to 255, a code above 255 or text
                         that is not a value is an error with its line (exit 1)
      --import-wiring SLOTS  the wiring of the table's bytes, eight slots "a" to "h", "0" or "1", BIT0 first
                         (default "abcdefgh"): each segment is lit as the lowest bit that carries it says;
                         constant slots are ignored, and a segment that no slot carries stays dark
      --import-inverse   the table is for common anode: a 0 bit is a lit segment
      --first-code N     the code of the table's first byte, 0 to 255 (default 0); the next bytes take the
                         codes after it
      --import-codes LIST  the codes of the table's bytes in order, single codes and ranges separated by
                         commas (e.g. "48-57,65-90,32"); as many codes as the table has bytes
      --import-table NAME  the table to read, by its declared name, when the text holds several
      --import-header FILE  a header whose #defines, const integers and enums the table's values may use
                         (repeatable)
  -D NAME=VALUE          a name for the table's values, before every definition in the texts (repeatable;
                         "-D NAME" is 1)
      --show             draw the list's patterns instead of generating: small seven-segment figures with
                         their point, labelled with code and character, as many side by side as the
                         terminal's width holds (80 columns when standard output is no terminal); UTF-8
                         strokes with --encoding utf-8, plain ASCII with cp1251
  -h, --help             show this help and exit
      --version          show the version and exit

Without --settings, --wiring and polarity options the wiring is "a" to "h" in BIT0 to BIT7 and the polarity
Direct, as in a window started without files. The list's entries are taken as Windows-1251 bytes.
Options that do not apply to the chosen action are accepted and ignored. "--" ends the options.

Re-wiring a font is two commands:
  segcode-gen --import font.h --import-wiring abcdefgh --first-code 48 > list.txt
  segcode-gen -w gfedcba0 -f array --radix hex list.txt

Exit status:
  0  success (--check: no problem found)
  1  an entry's code did not convert, or (--radix hex) its byte has no hex form: the lines before it are on
     standard output, FILE is left as it was; or (--import) the table could not be read
  2  a usage error, or a file that cannot be read or written
  3  --check found a problem
)";
}

}  // namespace segcode
