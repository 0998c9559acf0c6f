#include "doorlib/player_files.h"

#include <gtest/gtest.h>

#include "doorlib/temporary_names.h"

namespace mq {
namespace {

// Where each name's walk goes, or the first reason its name alone refuses
// it: the length of the whole, then where it starts, then each component
// in order.
TEST(WayToPlayerFile, RefusesByTheNameAloneInOneOrder) {
  DriveMap drives(Environment{{"MQUTIL_DRIVE_D", "/srv/door"}});
  const std::string kLong(kLongestName + 1, 'a');
  const std::pair<std::string, Removal> refused[] = {
      {"..\\OUTSIDE\\SECRET.TXT", Removal::kOutsideTree},
      {"PLAYERS\\..\\..\\SECRET.TXT", Removal::kOutsideTree},
      {"\\ETC\\PASSWD", Removal::kOutsideTree},
      {"Q:X.PLR", Removal::kOutsideTree},  // an unmapped drive
      {"\\\\SERVER\\SHARE\\X.PLR", Removal::kOutsideTree},
      {"\\\\SERVER\\SHARE\\" + kLong, Removal::kOutsideTree},  // where first
      {"", Removal::kOutsideTree},
      {kLong, Removal::kNameTooLong},
      {kLong + "\\..\\X.PLR", Removal::kNameTooLong},  // the first part first
      {"..\\" + kLong, Removal::kOutsideTree},
      {std::string(kLongestPath + 1, 'a'), Removal::kNameTooLong},
      {"\\" + std::string(kLongestPath, 'a'), Removal::kNameTooLong},
  };
  for (const auto& [name, removal] : refused) {
    EXPECT_EQ(WayToPlayerFile(name, drives).refused, removal) << name;
  }
  PlayerFileWay way = WayToPlayerFile("D:.\\Players\\.\\A..B", drives);
  EXPECT_EQ(way.refused, std::nullopt);
  EXPECT_EQ(way.driveFolder, "/srv/door");
  EXPECT_EQ(way.folders, std::vector<std::string>{"Players"});
  EXPECT_EQ(way.file, "A..B");
  way = WayToPlayerFile("PLAYERS\\.", drives);  // the folder itself
  EXPECT_EQ(way.driveFolder, std::nullopt);
  EXPECT_EQ(way.folders, std::vector<std::string>{"PLAYERS"});
  EXPECT_EQ(way.file, "");
}

// When a last component has more than one reason to stay, the first of
// the order gives it, on every layer alike.
TEST(JudgePlayerFile, TheFirstReasonInOrderWins) {
  const FileId kList{7, 70}, kOther{7, 71}, kFolder{7, 1};
  NameFacts list;
  list.file = kList;
  list.folder = kFolder;
  list.base = "SCORES.SCR";
  const KeepSet keep = {list};
  auto found = [&](FileId file, bool regular) {
    FoundEntry entry;
    entry.onDisk = "P.PLR";
    entry.regular = regular;
    entry.file = file;
    entry.folder = kFolder;
    return entry;
  };
  FoundEntry missing = found(kOther, false);
  missing.missing = Removal::kNotFound;
  FoundEntry mounted = found(kList, true);
  mounted.behindMount = true;
  FoundEntry temporaryOnDisk = found(kOther, true);
  temporaryOnDisk.onDisk = ".P.PLR.mq-a1b2c3";
  struct Case {
    std::string given;
    FoundEntry found;
    Removal removal;
  } cases[] = {
      {".P.PLR.mq-a1b2c3", missing, Removal::kTemporary},
      {"p.plr", temporaryOnDisk, Removal::kTemporary},
      {"P.PLR", missing, Removal::kNotFound},
      {"P.PLR", found(kList, false), Removal::kNotRegular},
      {"P.PLR", mounted, Removal::kBehindMount},
      {"P.PLR", found(kList, true), Removal::kListOrBulletin},
      // Another file, but the list's folder and its name in another case.
      {"scores.scr", found(kOther, true), Removal::kListOrBulletin},
      {"P.PLR", found(kOther, true), Removal::kRemoved},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgePlayerFile(c.given, c.found, keep), c.removal) << c.given;
  }
}

}  // namespace
}  // namespace mq
