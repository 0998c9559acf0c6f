// "/CREATE" end to end: the built binary, piped answers, a fixed date.
#include <gtest/gtest.h>

#include <algorithm>

#include "binary_run.h"
#include "doorlib/testing/fixture.h"

namespace mq::e2e {
namespace {

using mq::testing::Fixture;

// Passed to RunBinary as the fake clock. The header and the blank leader of a list carry dates, so
// the byte-for-byte comparisons with the fixture hold only under a fixed date.
constexpr const char* kToday = "@2026-02-14 10:15:00";
// One line for each question. 20 comes back as the positions and 30 as the file limit in the
// report the first test checks, and the two empty lines leave both bulletins at none.
constexpr const char* kAnswers = "Y\nF\n20\n30\nY\nN\n\n\n";

class CreateTest : public ::testing::Test {
 protected:
  // googletest builds a new fixture object for each test, so each starts in its own folder holding
  // just the definition file. A finished or declined create removes that file, so a test that
  // creates again afterwards has to write it anew.
  void SetUp() override {
    folder_.Write("MQ38UTIL", Fixture("create/MQ38UTIL"));
  }
  // Runs one create in the test's folder. An empty time leaves the real clock running, and a limit
  // of -1 sets none.
  BinaryResult Create(std::map<std::string, std::string> env = {},
                      std::string answers = kAnswers, std::string time = kToday,
                      long fileSizeLimit = -1, bool testBuild = false) {
    BinaryRun run;
    run.testBuild = testBuild;
    run.folder = folder_.path();
    // Typed in small letters on purpose: the tests then look for SCORES.SCR, so they also check
    // that the name is put in capitals.
    run.args = {"scores.scr", "/create"};
    run.env = std::move(env);
    run.input = std::move(answers);
    run.fakeTime = std::move(time);
    run.fileSizeLimit = fileSizeLimit;
    return RunBinary(run);
  }

  ScratchFolder folder_;
};

TEST_F(CreateTest, PipedAnswersWriteTheScoreFileAndTakeTheDefinition) {
  BinaryResult result = Create();
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("create/SCORES.SCR"));
  // The list standing alone shows that the definition file was taken and that no work file stayed
  // behind.
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"SCORES.SCR"});
  EXPECT_NE(result.out.find("Do you really want to create a new high score "
                            "data file (Y/n)? "),
            std::string::npos);
  // It says what it made, and where.
  std::string made =
      (std::filesystem::canonical(folder_.path()) / "SCORES.SCR").string();
  EXPECT_NE(
      result.out.find("\nCreated " + made +
                      ".\n"
                      "  Kind:           high score list, each name once\n"
                      "  File limit:     30 names\n"
                      "  Positions:      20, fixed\n"
                      "  Reset:          monthly\n"
                      "  Plain bulletin: none\n"
                      "  ANSI bulletin:  none\n"),
      std::string::npos)
      << result.out;
}

TEST_F(CreateTest, NoAtTheFirstQuestionWritesNothingAndTakesTheDefinition) {
  BinaryResult result = Create({}, "N\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_TRUE(folder_.Names().empty());
}

TEST_F(CreateTest, AFailureOrABreakKeepsTheDefinitionForAnotherTry) {
  // The input ends after the second answer, so the next question meets the end of the file.
  BinaryResult result = Create({}, "Y\nF\n");
  EXPECT_EQ(result.status, 62);
  EXPECT_NE(result.out.find("\nInput past end of file.\n"), std::string::npos);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"MQ38UTIL"});
  // The definition is still there: a second try works.
  EXPECT_EQ(Create().status, 0);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"SCORES.SCR"});
}

TEST_F(CreateTest, ADefinitionFileCutShortIsNamedInTheReport) {
  folder_.Write("MQ38UTIL", "Comet Rally\r\n1\r\n1\r\nKills\r\n");
  BinaryResult result = Create();
  EXPECT_EQ(result.status, 62);
  std::string path =
      (std::filesystem::canonical(folder_.path()) / "MQ38UTIL").string();
  // Position 0 means the error comes before any question was printed. In the test above the same
  // message follows a line break, since questions had already been asked.
  EXPECT_EQ(result.out.find("Input past end of file.\n"), 0u) << result.out;
  EXPECT_NE(result.out.find("\nThe file: MQ38UTIL (" + path + ").\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"MQ38UTIL"});
}

TEST_F(CreateTest, OverAListWithEntriesItWarnsAndEnterMeansNo) {
  folder_.Write("SCORES.SCR", Fixture("purge/SCORES.SCR"));
  // A bare Enter takes the default, which over an existing list is no.
  BinaryResult result = Create({}, "\n");
  EXPECT_EQ(result.status, 0);
  EXPECT_NE(result.out.find("SCORES.SCR holds 4 entries; a new list will "
                            "replace it.\n\n"
                            "Do you really want to create a new high score "
                            "data file (y/N)? "),
            std::string::npos)
      << result.out;
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("purge/SCORES.SCR"));
  EXPECT_FALSE(folder_.Has("MQ38UTIL"));  // declined: taken
  // An answer of yes replaces it; so does a list that cannot be read, after
  // the same warning without a count.
  folder_.Write("MQ38UTIL", Fixture("create/MQ38UTIL"));
  EXPECT_EQ(Create().status, 0);
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("create/SCORES.SCR"));
  // Only the header is read for the count, however long the list.
  folder_.Write("MQ38UTIL", Fixture("create/MQ38UTIL"));
  std::string longList = Fixture("purge/SCORES.SCR");
  // Pads the list past 70000 bytes without touching its header, so the warning must still say 4
  // entries although far more lines follow.
  for (int i = 0; longList.size() < 70000; ++i) {
    longList += std::to_string(i) + ",Player,0,,,0,,,,02-01-2026\r\n";
  }
  folder_.Write("SCORES.SCR", longList);
  EXPECT_NE(Create({}, "\n").out.find("SCORES.SCR holds 4 entries"),
            std::string::npos);
  // The declined run just before took the definition file, so it is put back for the next create.
  folder_.Write("MQ38UTIL", Fixture("create/MQ38UTIL"));
  folder_.Write("SCORES.SCR", std::string(70000, 'x'));
  result = Create();
  EXPECT_NE(result.out.find("SCORES.SCR is there but cannot be read"),
            std::string::npos);
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("create/SCORES.SCR"));
}

TEST_F(CreateTest, WaitsForALockAnotherNodeReleases) {
  folder_.Write("SCORES.SCR", "old\r\n");
  // Held for 4 seconds from when the lock is taken. The run starts a little later, so the check
  // below asks for only 3 seconds of waiting.
  LockHolder node(folder_.path() / "SCORES.SCR", 4.0);
  BinaryResult result = Create({{"MQUTIL_SHARE_MODE", "1"}});
  EXPECT_EQ(result.status, 0) << result.out;
  // Measured by the test's own steady clock, which the fake time given to the program does not
  // touch.
  EXPECT_GE(result.seconds, 3.0);  // it waited for the release
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("create/SCORES.SCR"));
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"SCORES.SCR"});
}

TEST_F(CreateTest, ALockThatNeverFreesEndsInPermissionDeniedAndNoChange) {
  folder_.Write("SCORES.SCR", "old\r\n");
  // 600 seconds outlasts even the run's 400 second timeout, so the lock cannot free itself during
  // the run; the destructor ends the holder.
  LockHolder node(folder_.path() / "SCORES.SCR", 600);
  // The wait of 150 seconds, fifty times shorter: the test build's clock
  // speeds it up, where faketime cannot reach into the kernel's wait.
  BinaryResult result = Create({{"MQUTIL_SHARE_MODE", "1"}}, kAnswers,
                               std::string(kToday) + " x50", -1, true);
  EXPECT_EQ(result.status, 70);
  EXPECT_NE(
      result.out.find("\nPermission denied.\nPlease notify SysOp: Program "
                      "failure in Main Module of Marquil Utility.\n"
                      "Error # 70 in line"),
      std::string::npos);
  // 150 seconds at fifty times the speed is 3 real seconds; 2.5 leaves some slack while still
  // proving that it waited.
  EXPECT_GE(result.seconds, 2.5);
  EXPECT_EQ(folder_.Read("SCORES.SCR"), "old\r\n");
  EXPECT_EQ(folder_.Names(),
            (std::vector<std::string>{"MQ38UTIL", "SCORES.SCR"}));
  // One line said what was waited for; the report names the file.
  EXPECT_NE(result.err.find("SCORES.SCR"), std::string::npos);
  EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
  EXPECT_NE(result.out.find("\nThe file: SCORES.SCR ("), std::string::npos);
}

TEST_F(CreateTest, ADiskThatFillsUpLeavesTheOldFile) {
  // 302 bytes, already longer than the 200 byte limit the run gets, so a file cut short or partly
  // overwritten would not compare equal.
  std::string old = std::string(300, 'o') + "\r\n";
  folder_.Write("SCORES.SCR", old);
  BinaryResult result = Create({}, kAnswers, "", 200);
  EXPECT_EQ(result.status, 61) << result.out;
  EXPECT_NE(result.out.find("\nDisk is full!\n"), std::string::npos);
  EXPECT_EQ(folder_.Read("SCORES.SCR"), old);
  EXPECT_EQ(folder_.Names(),
            (std::vector<std::string>{"MQ38UTIL", "SCORES.SCR"}));
}

TEST_F(CreateTest, ADefinitionFileThatIsABinaryIsNeitherReadNorDeleted) {
  // The length is given because the text holds zero bytes, at which the plain constructor would
  // stop. The literal is split so that the E is not read as another hex digit of \x7f.
  std::string binary(
      "\x7f"
      "ELF\x02\x01\x01\0\0\0",
      10);
  folder_.Write("MQ38UTIL", binary);
  BinaryResult result = Create();
  EXPECT_EQ(result.status, 54);
  EXPECT_EQ(folder_.Read("MQ38UTIL"), binary);
  EXPECT_EQ(folder_.Names(), std::vector<std::string>{"MQ38UTIL"});
}

// The sample definition file shipped in examples/ is the one behind the
// example list: a create from it, answered as that list was made, gives the
// same bulletin names, title, column and rule lines.
TEST_F(CreateTest, TheSampleDefinitionMakesTheExampleListsLines) {
  folder_.Write("MQ38UTIL", Fixture("../../examples/MQ38UTIL"));
  BinaryResult result =
      Create({}, "Y\nF\n10\n99\nY\nN\nCOMET.ASC\nCOMET.ANS\n7\n");
  // Stops here on failure, as there would be no new list to compare.
  ASSERT_EQ(result.status, 0) << result.out;
  // Lines 2, 3 and 5 to 7; the header and the blank leader carry dates.
  auto fixedLines = [](const std::string& list) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (int number = 1; number <= 7; ++number) {
      size_t end = list.find("\r\n", start);
      // A list with too few lines gives a shorter result instead of reading past its end.
      if (end == std::string::npos) break;
      if (number != 1 && number != 4) {
        lines.push_back(list.substr(start, end - start));
      }
      start = end + 2;
    }
    return lines;
  };
  EXPECT_EQ(fixedLines(folder_.Read("SCORES.SCR")),
            fixedLines(Fixture("../../examples/COMET.SCR")));
  // Two lists that both came up short could still compare equal, so this makes sure that all five
  // lines were really compared.
  EXPECT_EQ(fixedLines(Fixture("../../examples/COMET.SCR")).size(), 5u);
}

}  // namespace
}  // namespace mq::e2e
