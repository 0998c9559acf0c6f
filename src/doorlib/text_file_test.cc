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

TEST(ReadAll, ReadsFilesLargerThanItsBlocksAndRefusesALongLineAtOnce) {
  testing::MemoryFileSystem files;
  files.files["F"] = std::string(600000, 'x') + "\r\nnext\r\n";
  EXPECT_EQ(ReadAll(*files.OpenRead("F", Where::Here()), 600000),
            files.files["F"]);
  EXPECT_EQ(testing::FailureCode(
                [&] { ReadAll(*files.OpenRead("F", Where::Here()), 599999); }),
            code::kBadRecordNumber);
  for (std::string text :
       {std::string(10, 'x'), std::string(10, 'x') + "\n",
        std::string(10, 'x') + "\r\n", std::string("\n\n")}) {
    files.files["G"] = text;
    EXPECT_EQ(ReadAll(*files.OpenRead("G", Where::Here()), 10), text);
  }
  files.files["G"] = "ok\n" + std::string(12, 'x') + "\n";
  EXPECT_EQ(testing::FailureCode(
                [&] { ReadAll(*files.OpenRead("G", Where::Here()), 10); }),
            code::kBadRecordNumber);
  EXPECT_EQ(ReadAtMost(*files.OpenRead("F", Where::Here()), 600008)->size(),
            600008u);
  EXPECT_FALSE(ReadAtMost(*files.OpenRead("F", Where::Here()), 600007));
}

TEST(ReadFirstLine, GivesTheLineWithoutItsEndOrNothingPastTheLimit) {
  testing::MemoryFileSystem files;
  auto first = [&](const std::string& text, size_t longest) {
    files.files["F"] = text;
    return ReadFirstLine(*files.OpenRead("F", Where::Here()), longest);
  };
  EXPECT_EQ(first("head\r\n" + std::string(100000, 'x'), 4), "head");
  EXPECT_EQ(first("head\nrest", 4), "head");
  EXPECT_EQ(first("head", 4), "head");
  EXPECT_EQ(first("", 4), "");
  EXPECT_EQ(first(std::string(5000, 'y') + "\n", 5000),
            std::string(5000, 'y'));  // across reads
  EXPECT_FALSE(first("heads\r\n", 4));
  EXPECT_FALSE(first(std::string(100000, 'x'), 65536));
}

TEST(LineWriter, WritesCrLfLinesThatAppearOnlyWhenCommitted) {
  testing::MemoryFileSystem files;
  files.files["F"] = "old\r\n";
  auto replacement =
      files.Replace("F", IfMadeMeanwhile::kGiveWay, Where::Here());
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
  auto replacement =
      files.Replace("F", IfMadeMeanwhile::kGiveWay, Where::Here());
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
