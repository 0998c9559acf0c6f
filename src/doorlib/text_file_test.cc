#include "doorlib/text_file.h"

#include <gtest/gtest.h>

#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/memory_file_system.h"

namespace mq {
namespace {

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  LineSplitter splitter(text);
  for (std::string_view line; splitter.Next(line);) lines.emplace_back(line);
  return lines;
}

TEST(LineSplitter, TakesCrLfAndLoneLfAndKeepsEveryOtherByte) {
  EXPECT_EQ(Lines("one,two\r\nlone lf\n\x84\xe1\r\x01,\r\n\r\nlast"),
            (std::vector<std::string>{"one,two", "lone lf", "\x84\xe1\r\x01,",
                                      "", "last"}));
  EXPECT_EQ(Lines("a\r\n"), std::vector<std::string>{"a"});
  EXPECT_EQ(Lines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(Lines(""), std::vector<std::string>{});
  EXPECT_EQ(Lines("cr at the end\r"),
            std::vector<std::string>{"cr at the end\r"});
}

TEST(ReadAll, ReadsFilesLargerThanItsBlocks) {
  testing::MemoryFileSystem files;
  files.files["F"] = std::string(600000, 'x') + "\r\nnext\r\n";
  EXPECT_EQ(ReadAll(*files.OpenRead("F", Where::Here())), files.files["F"]);
  EXPECT_EQ(ReadAtMost(*files.OpenRead("F", Where::Here()), 600008)->size(),
            600008u);
  EXPECT_FALSE(ReadAtMost(*files.OpenRead("F", Where::Here()), 600007));
}

TEST(LineWriter, WritesCrLfLinesThatAppearOnlyWhenCommitted) {
  testing::MemoryFileSystem files;
  files.files["F"] = "old\r\n";
  auto replacement = files.Replace("F", nullptr, Where::Here());
  LineWriter out(*replacement);
  out.Line("a,b");
  out.Text() += "built in place";
  out.EndLine();
  out.Line("");
  out.Flush();
  EXPECT_EQ(files.files["F"], "old\r\n");
  replacement->Commit();
  EXPECT_EQ(files.files["F"], "a,b\r\nbuilt in place\r\n\r\n");
}

TEST(LineWriter, AWriteCutShortLeavesTheFileAsItWasAndSaysWhere) {
  testing::MemoryFileSystem files;
  files.files["F"] = "old\r\n";
  files.writeFailsAfter = 70000;
  auto replacement = files.Replace("F", nullptr, Where::Here());
  Where writing = Where::Here();
  try {
    LineWriter out(*replacement, writing);
    for (int i = 0; i < 100000; ++i) out.Line("0123456789");
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kDiskFull);
    EXPECT_EQ(failure.where.line, writing.line);
    EXPECT_EQ(failure.file.given, "F");
  }
  replacement.reset();
  EXPECT_EQ(files.files["F"], "old\r\n");
}

}  // namespace
}  // namespace mq
