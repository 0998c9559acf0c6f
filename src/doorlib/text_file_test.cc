/*
 * Drives the line reading and line writing of the library against a file system held in memory,
 * with limits set exactly at and one past what each call accepts. Reading tests put text into the
 * map of files, open it and compare what comes back, or the failure code. Writing tests go through
 * a replacement: lines gather in the writer's buffer, Flush passes them on, and Commit makes them
 * the file's content, so the calls must come in that order.
 */
#include "doorlib/text_file.h"

#include <gtest/gtest.h>

#include <cstring>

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
  // The CR in the middle of the third line stays, as a CR is dropped only just before an LF.
  EXPECT_EQ(Lines("one,two\r\nlone lf\n\x84\xe1\r\x01,\r\n\r\nlast"),
            (std::vector<std::string>{"one,two", "lone lf", "\x84\xe1\r\x01,",
                                      "", "last"}));
  EXPECT_EQ(Lines("a\r\n"), std::vector<std::string>{"a"});
  // The second line end closes an empty line, which counts; nothing follows it, so no third line
  // comes.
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
  // One byte less is allowed: the first 600001 bytes, the x's and the CR, hold no LF and exceed
  // the 600000 that a line and its CR may take.
  EXPECT_EQ(testing::FailureCode(
                [&] { ReadAll(*files.OpenRead("F", Where::Here()), 599999); }),
            code::kBadRecordNumber);
  for (std::string text :
       {std::string(10, 'x'), std::string(10, 'x') + "\n",
        std::string(10, 'x') + "\r\n", std::string("\n\n")}) {
    files.files["G"] = text;
    EXPECT_EQ(ReadAll(*files.OpenRead("G", Where::Here()), 10), text);
  }
  // Many short lines before the long one, so that it starts far past
  // longestLine bytes into the file.
  std::string shortLines;
  // 25 lines of 12 bytes and 25 of 3 put the next line at offset 375.
  for (int i = 0; i < 50; ++i) shortLines += i % 2 ? "ab\n" : "abcdefghij\r\n";
  files.files["G"] = shortLines + std::string(10, 'x') + "\r\n" + shortLines;
  EXPECT_EQ(ReadAll(*files.OpenRead("G", Where::Here()), 10), files.files["G"]);
  // Twelve x's are one more than the 10 allowed plus a possible CR, so they are refused with or
  // without a line end after them.
  for (std::string text :
       {"ok\n" + std::string(12, 'x') + "\n", shortLines + std::string(12, 'x'),
        shortLines + std::string(12, 'x') + "\r\n"}) {
    files.files["G"] = text;
    EXPECT_EQ(testing::FailureCode(
                  [&] { ReadAll(*files.OpenRead("G", Where::Here()), 10); }),
              code::kBadRecordNumber)
        << text;
  }
  // 600000 + 2 + 4 + 2 bytes; the limit itself is still accepted.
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
  // Longer than the 4096-byte block, so the line is put together from more than one read.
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
  // Room may ask for more than is used: EndLine sets the length, here 14 of 20.
  char* at = out.Room(20);
  std::memcpy(at, "built in place", 14);
  out.EndLine(at + 14);
  out.Line("");
  // The writer's destructor does not flush, so without this call the three short lines would never
  // reach the replacement.
  out.Flush();
  EXPECT_EQ(files.files["F"], "old\r\n");
  replacement->Commit();
  EXPECT_EQ(files.files["F"], "a,b\r\nbuilt in place\r\n\r\n");
}

// Lines across the buffer's end and longer than the buffer, in files
// written one after another and side by side: each file holds its own
// lines and no byte of another's.
TEST(LineWriter, LinesOfEverySizeInFilesOneAfterAnotherAndSideBySide) {
  testing::MemoryFileSystem files;
  auto lines = [](char fill) {
    std::vector<std::string> all;
    // In a buffer of 65536 bytes, the line of 70000 makes it grow to 70002 and fills it whole, so
    // the 3-byte line must flush first.
    for (size_t size : {0, 1, 70000, 3, 65534, 65535, 65536, 200000, 7}) {
      all.push_back(std::string(size, fill));
    }
    for (int i = 0; i < 20000; ++i) all.push_back(std::string(i % 13, fill));
    return all;
  };
  auto expected = [&](char fill) {
    std::string text;
    for (const std::string& line : lines(fill)) text += line + "\r\n";
    return text;
  };
  auto write = [&](const std::string& name, char fill, LineWriter* beside) {
    auto replacement =
        files.Replace(name, IfMadeMeanwhile::kGiveWay, Where::Here());
    LineWriter out(*replacement);
    for (const std::string& line : lines(fill)) {
      out.Line(line);
      if (beside) beside->Line(std::string(line.size(), 'z'));
    }
    out.Flush();
    replacement->Commit();
  };
  write("A", 'a', nullptr);
  // Takes over the buffer the writer of A left, with old bytes in it; differing fill letters would
  // show any that leaked.
  write("B", 'b', nullptr);
  auto replacement =
      files.Replace("Z", IfMadeMeanwhile::kGiveWay, Where::Here());
  {
    // Holds the spare buffer while C is written, so C's writer has to make its own.
    LineWriter beside(*replacement);
    write("C", 'c', &beside);
    beside.Flush();
  }
  replacement->Commit();
  for (char fill : {'a', 'b', 'c', 'z'}) {
    EXPECT_EQ(files.files[std::string(1, static_cast<char>(fill - 32))],
              expected(fill))
        << fill;
  }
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
    // 1,200,000 bytes overflow the buffer, so the write fails inside Line, without a Flush.
    for (int i = 0; i < 100000; ++i) out.Line("0123456789");
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kDiskFull);
    EXPECT_EQ(failure.where.line, writing.line);
    EXPECT_EQ(failure.file.given, "F");
  }
  // Dropped without Commit, the replacement leaves the old content.
  replacement.reset();
  EXPECT_EQ(files.files["F"], "old\r\n");
}

}  // namespace
}  // namespace mq
