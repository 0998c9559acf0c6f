// What differs between the platforms at the console's edge: console lines
// end in CR LF on Windows and in LF elsewhere, and piped answers keep their
// bytes (code page 437 included) on both.
#include <gtest/gtest.h>

#include "binary_run.h"
#include "doorlib/testing/fixture.h"

namespace mq::e2e {
namespace {

using mq::testing::Fixture;

TEST(LineEnds, ConsoleLinesEndAsThePlatformEndsThem) {
  ScratchFolder folder;
  BinaryResult result = RunIn(folder.path(), {});
  ASSERT_EQ(result.status, 0);
#ifdef _WIN32
  std::string crlf;
  for (char c : Fixture("help_screen.txt")) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  EXPECT_EQ(result.rawOut, crlf);
#else
  EXPECT_EQ(result.rawOut, Fixture("help_screen.txt"));
#endif
}

TEST(LineEnds, PipedAnswersKeepTheirBytes) {
  ScratchFolder folder;
  folder.Write("MQ38UTIL", Fixture("create/MQ38UTIL"));
  // A bulletin name with a byte of code page 437's upper half (0x84, a
  // small a with umlaut), answered with a CR LF line end.
  BinaryRun run;
  run.folder = folder.path();
  run.args = {"scores.scr", "/create"};
  run.input = "Y\r\nF\r\n20\r\n30\r\nY\r\nN\r\nB\x84R.ASC\r\n\r\n7\r\n";
  run.fakeTime = "@2026-02-14 10:15:00";
  BinaryResult result = RunBinary(run);
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_NE(folder.Read("SCORES.SCR").find("\r\nB\x84R.ASC\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace mq::e2e
