#include "doorlib/dos_names.h"

#include <gtest/gtest.h>

#include "doorlib/testing/failure_code.h"

namespace mq {
namespace {

TEST(ParseDosName, SeparatorsDrivesAndTheRoot) {
  DriveMap drives({{"MQUTIL_DRIVE_C", "/srv/bbs"}, {"MQUTIL_DRIVE_D", ""}});
  DosName name = ParseDosName("c:\\DOORS/comet\\\\SCORES.SCR", drives);
  EXPECT_EQ(name.start, DosName::Start::kDrive);
  EXPECT_EQ(name.drive, 'C');
  EXPECT_EQ(name.driveFolder, "/srv/bbs");
  EXPECT_EQ(name.components,
            (std::vector<std::string>{"DOORS", "comet", "SCORES.SCR"}));

  EXPECT_EQ(ParseDosName("D:X", drives).driveFolder, std::nullopt);
  EXPECT_EQ(ParseDosName("\\ETC\\PASSWD", drives).start, DosName::Start::kRoot);
  DosName relative = ParseDosName("PLAYERS\\..\\Z.PLR", drives);
  EXPECT_EQ(relative.start, DosName::Start::kCurrentFolder);
  EXPECT_EQ(relative.components,
            (std::vector<std::string>{"PLAYERS", "..", "Z.PLR"}));
  EXPECT_EQ(ParseDosName("1:X", drives).start,
            DosName::Start::kCurrentFolder);  // no drive letter
}

TEST(ParseDosName, ANameWithoutAComponentIsABadFileName) {
  DriveMap drives;
  for (std::string name :
       {std::string(), std::string("A\0B", 3), std::string("C:"),
        std::string("\\"), std::string("//")}) {
    EXPECT_EQ(testing::FailureCode([&] { ParseDosName(name, drives); }),
              code::kBadFileName)
        << name;
  }
}

TEST(SameIgnoringCase, OnlyLettersAToZFold) {
  EXPECT_TRUE(SameIgnoringCase("Scores.Scr", "SCORES.SCR"));
  EXPECT_FALSE(SameIgnoringCase("\x84", "\x8e"));
  EXPECT_FALSE(SameIgnoringCase("A", "AB"));
}

TEST(MatchingName, TheExactNameElseTheOneMatchNeverAGuess) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(MatchingName("twin.txt", Names{"TWIN.TXT", "twin.txt"}),
            "twin.txt");
  EXPECT_EQ(MatchingName("SCORES.SCR", Names{"scores.scr"}), "scores.scr");
  EXPECT_EQ(MatchingName("Twin.txt", Names{"TWIN.TXT", "twin.txt"}),
            std::nullopt);
  EXPECT_EQ(MatchingName("NEW.ASC", Names{}), std::nullopt);
}

}  // namespace
}  // namespace mq
