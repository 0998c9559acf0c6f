// The built binary, end to end, in scratch folders.
#include <gtest/gtest.h>

#include "binary_run.h"
#include "doorlib/testing/fixture.h"

namespace mq::e2e {
namespace {

using mq::testing::Fixture;

// Runs the built program in scratch folders that start out empty and checks what a batch file
// would see: the exit status, standard output and standard error. Each test makes its own folder
// and hands its settings to RunIn, so the tests share no state and can run in any order. They
// cover the help screen, the version, and runs that are refused or fail for want of a score file;
// which stream a message goes to is part of what is checked.
TEST(Binary, NoArgumentsShowsTheHelpScreenWithoutEscapeCodes) {
  ScratchFolder folder;
  BinaryResult result = RunIn(folder.path(), {});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, Fixture("help_screen.txt"));
  EXPECT_EQ(result.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(result.err, "");
  // NO_COLOR or not, redirected output carries no colour.
  EXPECT_EQ(RunIn(folder.path(), {}, {{"NO_COLOR", "1"}}).out, result.out);
}

TEST(Binary, HelpInSmallLettersAndTheCommandWordSetting) {
  ScratchFolder folder;
  BinaryResult result =
      RunIn(folder.path(), {"/help"}, {{"MQUTIL_DEFINITION_FILE", "COMET"}});
  EXPECT_EQ(result.status, 0);
  // The value of the setting stands in the help's example as the command word.
  EXPECT_NE(result.out.find("\nCOMET DOORNAME.LDR /PURGE:21\n"),
            std::string::npos);
}

TEST(Binary, AMissingScoreFileGivesTheCreateFirstMessageAfterFourSeconds) {
  ScratchFolder folder;
  BinaryResult result = RunIn(folder.path(), {"x.scr", "/PURGE:07"});
  EXPECT_EQ(result.status, 53);
  // The missing name keeps the letters typed.
  std::string missing =
      (std::filesystem::canonical(folder.path()) / "x.scr").string();
  EXPECT_EQ(result.err, "mq38util: x.scr (" + missing +
                            ") does not exist; nothing was done.\n");
  EXPECT_EQ(result.out,
            "Before you can use X\n"
            "you must create the X.SCR file\n"
            "(ie. X X.CFG /LOCAL).\n");
  EXPECT_GE(result.seconds, 3.9);
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

// A list misspelt: the score files beside it are named; a list in a folder
// that is not there: the folder is.
TEST(Binary, AMissingListNamesTheScoreFilesBesideItOrTheMissingFolder) {
  ScratchFolder folder;
  folder.Write("COMET.SCR", "");
  folder.Write("OLDTIMER.PLR", "");
  const std::string fast = "@2026-02-14 10:15:00 x1000";  // the pause cut short
  BinaryResult misspelt =
      RunIn(folder.path(), {"comets.scr", "/PREVIEW:21"}, {}, "", fast);
  EXPECT_EQ(misspelt.status, 53);
  EXPECT_NE(
      misspelt.err.find(
          "; nothing was done.\nmq38util: Score files here: COMET.SCR.\n"),
      std::string::npos)
      << misspelt.err;
  BinaryResult noFolder =
      RunIn(folder.path(), {"cometx/COMET.SCR", "/PURGE:21"}, {}, "", fast);
  EXPECT_EQ(noFolder.status, 53);
  EXPECT_NE(noFolder.err.find(": there is no folder "), std::string::npos)
      << noFolder.err;
  EXPECT_NE(noFolder.err.find("cometx; nothing was done.\n"), std::string::npos)
      << noFolder.err;
}

TEST(Binary, ACommandLineThatAsksForNothingIsRefused) {
  ScratchFolder folder;
  // The first row spells out its type because the loop deduces the element type from it; the bare
  // braces after it have none. Each row needs two arguments, as args[0] and args[1] are read
  // below.
  for (std::vector<std::string> args :
       {std::vector<std::string>{"SCORES.SCR", "/PURG:21"},
        {"SCORES.SCR", "-purge"},
        {"SCORES.SCR", "/CREAT"},
        {"SCORES.SCR", "/PURGE", "21"},
        {"/PURGE:21", "SCORES.SCR"}}) {
    BinaryResult result = RunIn(folder.path(), args);
    EXPECT_EQ(result.status, 2) << args[1];
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(args[0] + " " + args[1]), std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("/HELP"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
}

// The fixed screen, and for the newer spellings the same screen followed
// by the lines on the newer words and where this platform's whole manual
// is.
TEST(Binary, HelpAndVersion) {
#ifdef _WIN32
  const std::string manual = "The whole manual: README.txt in the zip\n";
#else
  const std::string manual = "The whole manual: man mq38util\n";
#endif
  ScratchFolder folder;
  for (const char* help : {"/help", "/?", "--help", "-h"}) {
    BinaryResult result = RunIn(folder.path(), {help});
    EXPECT_EQ(result.status, 0) << help;
    bool newer = help[0] == '-';
    EXPECT_EQ(result.out,
              Fixture("help_screen.txt") +
                  (newer ? Fixture("help_newer_words.txt") + manual : ""))
        << help;
  }
  BinaryResult version = RunIn(folder.path(), {"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "mq38util 0.1.0\n");
}

TEST(Binary, ABadSettingIsRefusedBeforeAnything) {
  ScratchFolder folder;
  BinaryResult result = RunIn(folder.path(), {"X.SCR", "/PURGE:07"},
                              {{"MQUTIL_SHARE_MODE", "maybe"}});
  // X.SCR is missing as well, which alone would give 53 after a wait; 2 shows that the setting is
  // checked first.
  EXPECT_EQ(result.status, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("MQUTIL_SHARE_MODE is \"maybe\""),
            std::string::npos);
}

TEST(Binary, AnUnmappedDriveIsReportedWithItsCode) {
  ScratchFolder folder;
  BinaryResult result = RunIn(folder.path(), {"Q:\\X.SCR", "/PURGE:07"},
                              {{"MQUTIL_CONSOLE_ACTIVE", "0"}});
  EXPECT_EQ(result.status, 76);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "Path not found.");
  EXPECT_NE(result.err.find("\nThe file: Q:\\X.SCR"), std::string::npos);
#ifndef _WIN32  // there a drive letter names a real drive
  EXPECT_NE(result.err.find("\nNo folder stands for drive Q: here; set "
                            "MQUTIL_DRIVE_Q to the folder it stands for.\n"),
            std::string::npos)
      << result.err;
#endif
}

// A UNC name names a share on Windows; elsewhere it is refused, never
// taken for the name at the root that it reads as with one separator.
TEST(Binary, AUncNameIsRefusedOffWindows) {
#ifdef _WIN32
  GTEST_SKIP() << "on Windows a UNC name reaches its share";
#else
  ScratchFolder folder;
  for (const char* name :
       {"\\\\fileserver\\bbs\\SCORES.SCR", "//fileserver/bbs/SCORES.SCR"}) {
    BinaryResult result = RunIn(folder.path(), {name, "/PURGE:21"},
                                {{"MQUTIL_CONSOLE_ACTIVE", "0"}});
    EXPECT_EQ(result.status, 64) << name;
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
              "Bad file name specified.");
    EXPECT_NE(result.err.find("\nA name that starts with \\\\ names a share"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
  }
#endif
}

}  // namespace
}  // namespace mq::e2e
