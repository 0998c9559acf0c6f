// A bulletin name that stands for another file of the run (the list, another
// bulletin, a temporary file) is refused before anything is written.
#include <gtest/gtest.h>

#include <filesystem>

#include "binary_run.h"
#include "doorlib/testing/fixture.h"

namespace mq::e2e {
namespace {

using mq::testing::Fixture;

// The runs get a fixed clock, because /purge:21 measures age in days against today while the dates
// in the fixture stay put.
constexpr const char* kToday = "@2026-02-14 10:15:00";

// The purge fixture with other names on lines 2 and 3.
std::string ListNaming(const std::string& ascii, const std::string& ansi) {
  std::string list = Fixture("purge/SCORES.SCR");
  list.replace(list.find("  SCORES.ASC  \r\nscores.ans"), 26,
               ascii + "\r\n" + ansi);
  return list;
}

TEST(OutputNames, ABulletinThatWouldReplaceAnotherFileOfTheRunIsRefused) {
  struct Case {
    const char* why;
    std::string ascii, ansi;
    // The words the refusal must give right after "and it stands for ".
    const char* collidesWith;
    bool link = false;  // LINKED.ASC is a link to the list
    std::map<std::string, std::string> settings = {};
  };
  // Several pairs differ only in case, such as A.ASC and a.asc, so a plain string comparison would
  // miss them. Where two bulletins clash, the expected text names the one that comes first in the
  // order ASCII, ANSI, UTF-8, HTML, JSON.
  const Case cases[] = {
      {"the list's own name", "SCORES.SCR", "B.ANS", "the list"},
      {"the list's name in another case", "scores.scr", "B.ANS", "the list"},
      {"the ANSI bulletin named like the list", "A.ASC", "Scores.Scr",
       "the list"},
      {"both bulletins one file", "A.ASC", "a.asc", "the ASCII bulletin"},
      {"a mapped drive", "C:\\SCORES.SCR", "B.ANS", "the list"},
      {"a temporary name", ".A.ASC.mq-x1Y2z3", "B.ANS",
       "a temporary file of mq38util"},
      {"the UTF-8 bulletin named like the list",
       "A.ASC",
       "B.ANS",
       "the list",
       false,
       {{"MQUTIL_UTF8_BULLETIN", "Scores.scr"}}},
      {"the web page named like the ANSI bulletin",
       "A.ASC",
       "B.ANS",
       "the ANSI bulletin",
       false,
       {{"MQUTIL_HTML_BULLETIN", "b.ans"}}},
      {"the web page named like the UTF-8 bulletin",
       "A.ASC",
       "B.ANS",
       "the UTF-8 ANSI bulletin",
       false,
       {{"MQUTIL_UTF8_BULLETIN", "B.TXT"}, {"MQUTIL_HTML_BULLETIN", "b.txt"}}},
      {"the feed named like the web page",
       "A.ASC",
       "B.ANS",
       "the HTML bulletin",
       false,
       {{"MQUTIL_HTML_BULLETIN", "b.htm"}, {"MQUTIL_JSON_BULLETIN", "B.HTM"}}},
#ifndef _WIN32
      {"a link to the list", "LINKED.ASC", "B.ANS", "the list", true},
#endif
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    std::string list = ListNaming(c.ascii, c.ansi);
    folder.Write("SCORES.SCR", list);
    folder.Write("OLDTIMER.PLR", "saved game");
    if (c.link) {
      // The target is relative to the link's own folder, so it leads to the list beside it.
      std::filesystem::create_symlink("SCORES.SCR",
                                      folder.path() / "LINKED.ASC");
    }
    // Taken after the link is made, so that LINKED.ASC counts among the names that must remain.
    std::vector<std::string> before = folder.Names();
    std::map<std::string, std::string> settings = c.settings;
    // Drive C leads to the scratch folder in every case, which makes C:\SCORES.SCR the list
    // itself; emplace would leave a case's own mapping alone.
    settings.emplace("MQUTIL_DRIVE_C", folder.path().string());
    BinaryResult result =
        RunIn(folder.path(), {"scores.scr", "/purge:21"}, settings, "", kToday);
    EXPECT_EQ(result.status, 64) << c.why << "\n" << result.out;
    EXPECT_NE(result.out.find("Bad file name specified."), std::string::npos)
        << c.why;
    EXPECT_NE(
        result.out.find("and it stands for " + std::string(c.collidesWith)),
        std::string::npos)
        << c.why << "\n"
        << result.out;
    // Nothing was written: the list byte for byte, no bulletin, the player
    // file still there.
    EXPECT_EQ(folder.Read("SCORES.SCR"), list) << c.why;
    EXPECT_EQ(folder.Names(), before) << c.why;
  }
}

TEST(OutputNames, TheSummaryNamesTheFileALinkLedTo) {
#ifdef _WIN32
  GTEST_SKIP() << "links are made on POSIX only";
#else
  ScratchFolder folder;
  // With no ANSI name only one bulletin is written, so the summary's full stop follows directly
  // after its path.
  folder.Write("SCORES.SCR", ListNaming("SCORES.ASC", ""));
  std::filesystem::create_directory(folder.path() / "real");
  // The link dangles at first: real is empty until the run writes OUT.ASC through it.
  std::filesystem::create_symlink("real/OUT.ASC", folder.path() / "SCORES.ASC");
  BinaryResult result =
      RunIn(folder.path(), {"scores.scr", "/purge:21"}, {}, "", kToday);
  ASSERT_EQ(result.status, 0) << result.out;
  // canonical throws for a missing file, so it must come after the run; it also resolves links in
  // the scratch folder's own path.
  std::filesystem::path real =
      std::filesystem::canonical(folder.path() / "real" / "OUT.ASC");
  EXPECT_NE(result.out.find("Bulletins written: " + real.string() + ".\n"),
            std::string::npos)
      << result.out;
#endif
}

// No list exists yet here, so the clash has to be found from the names alone, scores.scr against
// SCORES.SCR.
TEST(OutputNames, APipedCreateThatNamesTheListIsRefusedBeforeWriting) {
  ScratchFolder folder;
  folder.Write("MQ38UTIL", Fixture("create/MQ38UTIL"));
  // Yes, fixed, 10, 10, unique, monthly, the list as ASCII bulletin, no
  // ANSI bulletin, bulletin 7.
  BinaryResult result = RunIn(folder.path(), {"SCORES.SCR", "/CREATE"}, {},
                              "Y\nF\n10\n10\nY\nN\nscores.scr\n\n7\n", kToday);
  EXPECT_EQ(result.status, 64) << result.out;
  EXPECT_NE(result.out.find("It is the ASCII bulletin, and it stands for the "
                            "list, SCORES.SCR"),
            std::string::npos)
      << result.out;
  // No list was written, and the definition file stays for another try.
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"MQ38UTIL"});
}

}  // namespace
}  // namespace mq::e2e
