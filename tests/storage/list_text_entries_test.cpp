#include "storage/list_text_entries.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "storage/pattern_list_file.h"
#include "storage/safe_file.h"
#include "storage/text_lines.h"
#include "support/temp_folder.h"
#include "support/test_support.h"

namespace segcode {
namespace {

using namespace std::string_literals;

// Texts whose line ends and byte 0 land right at the end of a piece of the streaming reader, and around it.
std::vector<std::string> PieceEdgeTexts() {
  const std::vector<std::string> tails = {
      "a\r\nb\r\n", "a\rb", "a\n\rb\r", "\r\n\r\n", "\r\r\n", "ab\0cd\r\n"s, "\0"s, "abc", "\n", "",
  };
  std::vector<std::string> texts;
  for (const std::size_t before : {0UL, 1UL, 2UL, 3UL, 7UL}) {
    // Lines of the usual length up to a few bytes before the piece's end; the tail starts there.
    std::string head;
    while (head.size() + 14 <= kTextPieceSize - before) head += "065=11101110\r\n";
    head.append(kTextPieceSize - before - head.size(), 'x');
    for (const std::string& tail : tails) texts.push_back(head + tail);
  }
  texts.push_back(std::string(3 * kTextPieceSize, 'y') + "\r\nz");  // one line longer than a piece
  texts.push_back("048=11111100\r\n049=01100000");
  return texts;
}

std::vector<std::string> Entries(ListTextEntries& entries) {
  std::vector<std::string> all;
  while (const std::optional<std::string_view> entry = entries.Next()) all.emplace_back(*entry);
  return all;
}

// The text written into a pipe by a thread of its own, so that a text longer than the pipe holds gets through.
class PipeWriter {
 public:
  explicit PipeWriter(const std::string& text) {
    if (::pipe(m_fds) != 0) throw std::runtime_error("no pipe");
    m_writer = std::thread([this, text] {
      [[maybe_unused]] const bool written = WriteAllBytes(m_fds[1], text);
      ::close(m_fds[1]);
    });
  }
  ~PipeWriter() {
    m_writer.join();
    ::close(m_fds[0]);
  }
  int ReadEnd() const { return m_fds[0]; }

 private:
  int m_fds[2] = {-1, -1};
  std::thread m_writer;
};

TEST(ListTextEntries, StreamedFromAFileOrAPipeAsTheListReaderSplitsTheText) {
  const test::TempFolder folder;
  for (const std::string& text : PieceEdgeTexts()) {
    SCOPED_TRACE(testing::Message() << "text of " << text.size() << " bytes ending in '" << text.substr(text.size() - 4)
                                    << "'");
    const PatternList expected = ParsePatternListText(text);
    const std::string path = folder.Write("list.txt", text);
    for (const bool whole : {false, true}) {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_GE(fd, 0);
      ListTextEntries fromFile(fd, "unused", whole);
      EXPECT_EQ(Entries(fromFile), expected) << "whole " << whole;
      ::close(fd);
    }
    const PipeWriter pipe(text);
    ListTextEntries fromPipe(pipe.ReadEnd(), "unused", false);
    EXPECT_EQ(Entries(fromPipe), expected);
  }
}

TEST(ListTextEntries, CountComesBeforeTheEntriesWhereverTheyComeFrom) {
  const test::TempFolder folder;
  for (const std::string& text : PieceEdgeTexts()) {
    SCOPED_TRACE(testing::Message() << "text of " << text.size() << " bytes");
    const PatternList expected = ParsePatternListText(text);
    const std::string path = folder.Write("list.txt", text);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // A file counted where it lies is read again from where it was: here, past a first line already taken.
    ASSERT_EQ(::lseek(fd, 3, SEEK_SET), 3);
    ListTextEntries fromFile(fd, "unused", false);
    const PatternList afterThree = ParsePatternListText(text.substr(3));
    EXPECT_EQ(fromFile.Count(), afterThree.size());
    EXPECT_EQ(Entries(fromFile), afterThree);
    ::close(fd);

    // A pipe is copied into a temporary file in TMPDIR as it is counted, or read whole when there is none.
    const char* const given = std::getenv("TMPDIR");
    const std::optional<std::string> before = given != nullptr ? std::optional<std::string>(given) : std::nullopt;
    for (const std::string& temporaries : {folder.Path(), folder.File("absent")}) {
      ASSERT_EQ(::setenv("TMPDIR", temporaries.c_str(), 1), 0);
      const PipeWriter pipe(text);
      ListTextEntries fromPipe(pipe.ReadEnd(), "unused", false);
      EXPECT_EQ(fromPipe.Count(), expected.size()) << temporaries;
      EXPECT_EQ(Entries(fromPipe), expected) << temporaries;
    }
    if (before) {
      ::setenv("TMPDIR", before->c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }

    ListTextEntries inMemory{std::string_view(text)};
    EXPECT_EQ(inMemory.Count(), expected.size());
    EXPECT_EQ(Entries(inMemory), expected);
  }
}

TEST(ListTextEntries, AReadErrorNamesTheInputAndTheReason) {
  const test::TempFolder folder;
  const int fd = ::open(folder.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  const std::string failure = "Cannot open file \"" + folder.Path() + "\". ";
  for (const bool whole : {false, true}) {
    EXPECT_EQ(test::StorageMessage([&] {
                ListTextEntries entries(fd, failure, whole);
                entries.Next();
              }),
              failure + "Is a directory");
  }
  EXPECT_EQ(test::StorageMessage([&] { ListTextEntries(fd, failure, false).Count(); }), failure + "Is a directory");
  ::close(fd);
}

TEST(TakeLine, TheFirstBreakEndsTheLineWhereverItStands) {
  // Breaks at every place of texts up to three searches of sixteen bytes long, with text after them that holds
  // breaks of its own; the line is the text up to the first CR or LF.
  for (std::size_t length = 0; length <= 48; ++length) {
    for (const std::string_view end : {"\r\n", "\r", "\n", "\n\r", ""}) {
      std::string text(length, 'x');
      for (std::size_t at = 0; at < length; at += 5) text[at] = static_cast<char>('a' + at % 26);
      text.append(end).append("y\rz\n");
      if (end.empty()) text = text.substr(0, length);
      std::string_view rest = text;
      const TextLine line = TakeLine(rest);
      const std::size_t ending = end.substr(0, end == "\n\r" ? 1 : end.size()).size();
      EXPECT_EQ(line.content, std::string_view(text).substr(0, length)) << length << " " << testing::PrintToString(end);
      EXPECT_EQ(line.end.size(), ending) << length;
      EXPECT_EQ(rest, std::string_view(text).substr(length + ending)) << length;
    }
  }
}

TEST(LineCounter, CountsTheLinesTakeLineCutsHoweverTheTextIsCut) {
  const std::vector<std::string> texts = {
      "",
      "a",
      "\r",
      "\n",
      "\r\n",
      "\n\r",
      "a\r\nb",
      "a\r\rb\n",
      "a\n\nb\r\n",
      "\r\n\r\n\r",
      "x\r\n" + std::string(40, 'y'),
  };
  for (const std::string& text : texts) {
    std::size_t lines = 0;
    for (std::string_view rest = text; !rest.empty(); TakeLine(rest)) ++lines;
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
      for (std::size_t second = cut; second <= text.size(); ++second) {
        LineCounter counter;
        counter.Add(std::string_view(text).substr(0, cut));
        counter.Add(std::string_view(text).substr(cut, second - cut));
        counter.Add(std::string_view(text).substr(second));
        EXPECT_EQ(counter.Lines(), lines) << testing::PrintToString(text) << " cut at " << cut << " and " << second;
      }
    }
  }
}

}  // namespace
}  // namespace segcode
