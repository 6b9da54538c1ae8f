// The C table reader behind --import: the line of every byte, across every kind of line end and comment.
#include "core/table_import.h"

#include <gtest/gtest.h>

#include <vector>

namespace segcode {
namespace {

TEST(ReadTableBytes, EveryByteKnowsItsLine) {
  const std::vector<TableByte> bytes =
      ReadTableBytes("/* one\r\n two */ x[] = {1,\r\n2, // three \\\n still three\n3,\r4 /*\n*/ 5}\n6");
  EXPECT_EQ(bytes, (std::vector<TableByte>{{1, 2}, {2, 3}, {3, 5}, {4, 6}, {5, 7}}));
}

TEST(ReadTableBytes, ErrorsNameTheirLine) {
  struct Case {
    const char* text;
    std::size_t line;
  };
  for (const Case& c : {Case{"{1,\r\n\r\n2x}", 3}, Case{"{1,\r\r\r /* no end", 4}, Case{"a\nb\n{\n1", 3}}) {
    try {
      ReadTableBytes(c.text);
      ADD_FAILURE() << c.text;
    } catch (const TableImportError& error) {
      EXPECT_EQ(error.Line(), c.line) << c.text << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace segcode
