/*
 * Checks how DOS names are parsed, compared and matched, using literal names and a DriveMap built
 * from a small environment, so no file or folder is needed. The parser tests look at the start,
 * the drive folder and the components separately, since a name can be valid while its drive is
 * unmapped. The refused names are checked by failure code.
 */
#include "doorlib/dos_names.h"

#include <gtest/gtest.h>

#include "doorlib/testing/failure_code.h"

namespace mq {
namespace {

TEST(ParseDosName, SeparatorsDrivesAndTheRoot) {
  // D is set but empty, which counts as unset: "D:X" below still parses, with no folder.
  DriveMap drives({{"MQUTIL_DRIVE_C", "/srv/bbs"}, {"MQUTIL_DRIVE_D", ""}});
  // The name mixes both separators and doubles one; the lower-case drive letter comes out as C.
  DosName name = ParseDosName("c:\\DOORS/comet\\\\SCORES.SCR", drives);
  EXPECT_EQ(name.start, DosName::Start::kDrive);
  EXPECT_EQ(name.drive, 'C');
  EXPECT_EQ(name.driveFolder, "/srv/bbs");
  EXPECT_EQ(name.components,
            (std::vector<std::string>{"DOORS", "comet", "SCORES.SCR"}));

  EXPECT_EQ(ParseDosName("D:X", drives).driveFolder, std::nullopt);
  EXPECT_EQ(ParseDosName("\\ETC\\PASSWD", drives).start, DosName::Start::kRoot);
  // The parser keeps ".." as an ordinary component and does not resolve it against PLAYERS.
  DosName relative = ParseDosName("PLAYERS\\..\\Z.PLR", drives);
  EXPECT_EQ(relative.start, DosName::Start::kCurrentFolder);
  EXPECT_EQ(relative.components,
            (std::vector<std::string>{"PLAYERS", "..", "Z.PLR"}));
  EXPECT_EQ(ParseDosName("1:X", drives).start,
            DosName::Start::kCurrentFolder);  // no drive letter
}

// Two separators of either kind start a UNC name: the server, the share,
// then the name on it. One starts at the root, and after a drive letter
// two are one.
TEST(ParseDosName, TwoSeparatorsStartAUncName) {
  using Start = DosName::Start;
  using Parts = std::vector<std::string>;
  // In the rows with "C:" after a UNC start, it is an ordinary component, because a drive prefix
  // counts only at the very front of the name.
  const struct {
    const char* name;
    Start start;
    Parts components;
  } cases[] = {
      {"\\\\fileserver\\bbs\\COMET.SCR", Start::kUnc,
       Parts{"fileserver", "bbs", "COMET.SCR"}},
      {"//fileserver/bbs/COMET.SCR", Start::kUnc,
       Parts{"fileserver", "bbs", "COMET.SCR"}},
      {"\\/fileserver\\\\bbs/DOORS\\COMET.SCR", Start::kUnc,
       Parts{"fileserver", "bbs", "DOORS", "COMET.SCR"}},
      {"\\\\?\\C:\\BBS\\COMET.SCR", Start::kUnc,
       Parts{"?", "C:", "BBS", "COMET.SCR"}},
      {"\\\\.\\C:\\COMET.SCR", Start::kUnc, Parts{".", "C:", "COMET.SCR"}},
      {"\\\\fileserver\\bbs\\..\\X", Start::kUnc,
       Parts{"fileserver", "bbs", "..", "X"}},
      {"\\FILESERVER\\BBS\\COMET.SCR", Start::kRoot,
       Parts{"FILESERVER", "BBS", "COMET.SCR"}},
      {"C:\\\\fileserver\\bbs\\COMET.SCR", Start::kDrive,
       Parts{"fileserver", "bbs", "COMET.SCR"}},
  };
  for (const auto& c : cases) {
    // No drive is mapped here, so the kDrive row shows that the start depends on the prefix alone.
    DosName parsed = ParseDosName(c.name, DriveMap());
    EXPECT_EQ(parsed.start, c.start) << c.name;
    EXPECT_EQ(parsed.components, c.components) << c.name;
  }
}

TEST(ParseDosName, ANameWithoutAComponentIsABadFileName) {
  DriveMap drives;
  // A UNC name needs a name on its share, as a drive needs one after it.
  for (std::string name :
       {std::string(), std::string("A\0B", 3), std::string("C:"),
        std::string("\\"), std::string("//"), std::string("\\\\fileserver"),
        std::string("\\\\fileserver\\bbs\\"), std::string("//?/C:")}) {
    // "A\0B" is built with its length of 3, as the literal alone would stop at the NUL. "//?/C:"
    // yields just "?" and "C:", one short of the three a UNC name needs.
    EXPECT_EQ(testing::FailureCode([&] { ParseDosName(name, drives); }),
              code::kBadFileName)
        << name;
  }
}

TEST(SameIgnoringCase, OnlyLettersAToZFold) {
  EXPECT_TRUE(SameIgnoringCase("Scores.Scr", "SCORES.SCR"));
  // These two bytes lie outside ASCII, so folding leaves them different.
  EXPECT_FALSE(SameIgnoringCase("\x84", "\x8e"));
  EXPECT_FALSE(SameIgnoringCase("A", "AB"));
}

TEST(MatchingName, TheExactNameElseTheOneMatchNeverAGuess) {
  using Names = std::vector<std::string>;
  // The exact name wins even with a second candidate that differs in case.
  EXPECT_EQ(MatchingName("twin.txt", Names{"TWIN.TXT", "twin.txt"}),
            "twin.txt");
  EXPECT_EQ(MatchingName("SCORES.SCR", Names{"scores.scr"}), "scores.scr");
  // Neither candidate is exact, so two matches give no answer.
  EXPECT_EQ(MatchingName("Twin.txt", Names{"TWIN.TXT", "twin.txt"}),
            std::nullopt);
  EXPECT_EQ(MatchingName("NEW.ASC", Names{}), std::nullopt);
}

}  // namespace
}  // namespace mq
