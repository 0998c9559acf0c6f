/*
 * Checks the channel's reading, writing and failure rules against an in-memory file system. The
 * tests put bytes straight into files.files, drive a channel over them, and compare the values
 * returned, the failure codes or the bytes stored afterwards.
 */
#include "doorlib/file_channel.h"

#include <gtest/gtest.h>

#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/memory_file_system.h"

namespace mq {
namespace {

TEST(FileChannel, WholeLineReadsTakeCrLfAndLoneLfAndKeepEveryOtherByte) {
  testing::MemoryFileSystem files;
  files.files["F"] = "one,two\r\nlone lf\n\x84\xe1\r\x01,\r\n\r\nlast";
  FileChannel channel(files);
  channel.OpenForRead("F");
  EXPECT_EQ(channel.ReadLine(), "one,two");
  EXPECT_EQ(channel.ReadLine(), "lone lf");
  EXPECT_EQ(channel.ReadLine(), "\x84\xe1\r\x01,");
  EXPECT_EQ(channel.ReadLine(), "");
  EXPECT_EQ(channel.ReadLine(), "last");
  EXPECT_EQ(testing::FailureCode([&] { channel.ReadLine(); }),
            code::kInputPastEnd);
}

TEST(FileChannel, FieldReadsSkipBlanksStopAtCommaAndRunAcrossLineEnds) {
  testing::MemoryFileSystem files;
  files.files["F"] =
      " 99, 10,07-15-2026\r\nC:\\A.ASC\r\n  credits,coins\r\n\r\n";
  FileChannel channel(files);
  channel.OpenForRead("F");
  EXPECT_EQ(channel.ReadField(), "99");
  EXPECT_EQ(channel.ReadField(), "10");
  EXPECT_EQ(channel.ReadField(), "07-15-2026");
  // The field read before this used up its line end, so this read starts on the next line.
  EXPECT_EQ(channel.ReadLine(), "C:\\A.ASC");
  EXPECT_EQ(channel.ReadField(), "credits");
  EXPECT_EQ(channel.ReadLine(), "coins");
  EXPECT_EQ(channel.ReadField(), "");  // an empty line is an empty field
  EXPECT_EQ(testing::FailureCode([&] { channel.ReadField(); }),
            code::kInputPastEnd);
}

TEST(FileChannel, ReadsLinesLongerThanItsBuffer) {
  testing::MemoryFileSystem files;
  // Longer than three 65536-byte chunks (196608 bytes), so the line has to be joined from at least
  // four fills.
  std::string longLine(200000, 'x');
  files.files["F"] = longLine + "\r\nnext\r\n";
  FileChannel channel(files);
  channel.OpenForRead("F");
  EXPECT_EQ(channel.ReadLine(), longLine);
  EXPECT_EQ(channel.ReadLine(), "next");
}

TEST(FileChannel, WritesCrLfLinesThatAppearOnlyWhenClosed) {
  testing::MemoryFileSystem files;
  files.files["F"] = "old\r\n";
  FileChannel channel(files);
  channel.OpenForWrite("F");
  channel.WriteLine("a,b");
  channel.WriteLine("");
  // Only 7 bytes are written so far, so they still wait in buffer_; Close flushes and commits
  // them.
  EXPECT_EQ(files.files["F"], "old\r\n");
  channel.Close();
  EXPECT_EQ(files.files["F"], "a,b\r\n\r\n");
}

TEST(FileChannel, AWriteCutShortByAFailureLeavesTheFileAsItWas) {
  testing::MemoryFileSystem files;
  files.files["F"] = "old\r\n";
  files.writeFailsAfter = 70000;
  {
    // The inner scope destroys the channel before the file is checked, so dropping the uncommitted
    // replacement is covered too.
    FileChannel channel(files);
    channel.OpenForWrite("F");
    EXPECT_EQ(testing::FailureCode([&] {
                // Each line takes 12 bytes, 120000 in all: the 5462nd brings buffer_ to 65544 and
                // flushes it, and the last 54456 bytes wait for Close.
                for (int i = 0; i < 10000; ++i) channel.WriteLine("0123456789");
                channel.Close();
              }),
              code::kDiskFull);
  }
  EXPECT_EQ(files.files["F"], "old\r\n");
}

TEST(FileChannel, FailuresCarryTheCallersLineAndNotOpenIsBadFileMode) {
  testing::MemoryFileSystem files;
  FileChannel channel(files);
  try {
    channel.OpenForRead("MISSING");
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kFileNotFound);
    // The open stands four lines above this one; keep that distance when editing.
    EXPECT_EQ(failure.line, static_cast<SourceLine>(__LINE__ - 4));
  }
  EXPECT_EQ(testing::FailureCode([&] { channel.ReadLine(); }),
            code::kBadFileMode);
  EXPECT_EQ(testing::FailureCode([&] { channel.WriteLine("x"); }),
            code::kBadFileMode);
}

TEST(FileChannel, ReadRestStopsPastItsLimit) {
  testing::MemoryFileSystem files;
  files.files["F"] = std::string(100, 'a');
  FileChannel channel(files);
  channel.OpenForRead("F");
  EXPECT_EQ(channel.ReadRest(100)->size(), 100u);
  // Opening again starts from the first byte, since the first ReadRest used the file up.
  channel.OpenForRead("F");
  EXPECT_FALSE(channel.ReadRest(99));
}

}  // namespace
}  // namespace mq
