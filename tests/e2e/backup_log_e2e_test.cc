// The list's backup (MQUTIL_BACKUP=1) and the run log (MQUTIL_LOG) end to
// end: the backup follows the list from run to run with the list's
// permissions and access list, and never writes through a link at its
// name; purges of many lists at once each give the one log a whole line.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <sys/xattr.h>
#endif

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <thread>

#include "binary_run.h"
#include "doorlib/testing/fixture.h"

namespace mq::e2e {
namespace {

namespace fs = std::filesystem;
using mq::testing::Fixture;

constexpr const char* kToday = "@2026-02-14 10:15:00";

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

class BackupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("SCORES.SCR", Fixture("purge/SCORES.SCR"));
    folder_.Write("OLDTIMER.PLR", "saved game");
  }
  BinaryResult Run(std::vector<std::string> args, std::string input = "") {
    return RunIn(folder_.path(), std::move(args),
                 {{"MQUTIL_BACKUP", "1"}, {"MQUTIL_EXTRA_FIELDS", "1"}},
                 std::move(input), kToday);
  }
  // What another program sees of the list's and the backup's access: the
  // permission bits and the POSIX access control list (empty for none).
  std::string Access([[maybe_unused]] const std::string& name) {
#ifdef _WIN32
    return "";  // wine keeps neither
#else
    std::string path = (folder_.path() / name).string();
    struct stat info {};
    ::stat(path.c_str(), &info);
    char list[1024];
    ssize_t size =
        ::getxattr(path.c_str(), "system.posix_acl_access", list, sizeof list);
    return std::to_string(info.st_mode & 07777) + " " +
           (size < 0 ? "" : std::string(list, static_cast<size_t>(size)));
#endif
  }

  ScratchFolder folder_;
};

// Two purges and a create over the list: after each, the backup is the
// list as the run found it, with the list's permissions and access list.
TEST_F(BackupTest, TheBackupFollowsTwoPurgesAndACreateWithTheListsAccess) {
  folder_.Write("PRECIOUS", "keep");
  folder_.Write("MQ38UTIL", Fixture("create/MQ38UTIL"));
#ifndef _WIN32
  fs::permissions(folder_.path() / "SCORES.SCR", fs::perms::owner_read |
                                                     fs::perms::owner_write |
                                                     fs::perms::group_read);
  // Another user may read it; only its owner may write it, so a run as
  // root may trust it.
  std::string command = "setfacl -m u:nobody:r,m::rw " +
                        (folder_.path() / "SCORES.SCR").string() +
                        " 2>/dev/null";
  bool acl = std::system(command.c_str()) == 0;
  if (!acl) std::cout << "setfacl is missing here: modes only\n";
  // A link planted at the backup's name is replaced, not written through.
  fs::create_symlink("PRECIOUS", folder_.path() / "SCORES.SCR.bak");
#endif
  const std::string access = Access("SCORES.SCR");
  const std::string here = fs::canonical(folder_.path()).string();
  const std::string backup = (fs::path(here) / "SCORES.SCR.bak").string();

  for (const char* days : {"/purge:21", "/purge:3"}) {
    SCOPED_TRACE(days);
    const std::string before = folder_.Read("SCORES.SCR");
    BinaryResult result = Run({"scores.scr", days});
    ASSERT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(folder_.Read("SCORES.SCR.bak"), before);
    EXPECT_NE(folder_.Read("SCORES.SCR"), before);
    EXPECT_NE(result.out.find("\nBackup: " + backup + ".\nBulletins written"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(Access("SCORES.SCR.bak"), access);
  }
  const std::string before = folder_.Read("SCORES.SCR");
  BinaryResult result =
      Run({"scores.scr", "/create"}, "Y\nF\n20\n30\nY\nN\n\n\n");
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_NE(result.out.find("; a new list will replace it.\nThe old list will "
                            "be kept as SCORES.SCR.bak.\n"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(folder_.Read("SCORES.SCR.bak"), before);
  EXPECT_EQ(folder_.Read("SCORES.SCR"), Fixture("create/SCORES.SCR"));
  EXPECT_EQ(Access("SCORES.SCR.bak"), access);
  EXPECT_EQ(Access("SCORES.SCR"), access);
  EXPECT_FALSE(fs::is_symlink(folder_.path() / "SCORES.SCR.bak"));
  EXPECT_EQ(folder_.Read("PRECIOUS"), "keep");
}

// Purges of 20 lists at once, all logging to one file: 20 lines, each
// whole, one for each list.
TEST(RunLog, PurgesOfTwentyListsAtOnceGiveOneWholeLineEach) {
  constexpr int kLists = 20;
  ScratchFolder scratch;
  const fs::path log = fs::canonical(scratch.path()) / "RUN.LOG";
  std::set<std::string> lists;
  for (int i = 0; i < kLists; ++i) {
    fs::path door =
        fs::canonical(scratch.path()) / ("DOOR" + std::to_string(i));
    fs::create_directory(door);
    scratch.Write("DOOR" + std::to_string(i) + "/SCORES.SCR",
                  Fixture("purge/SCORES.SCR"));
    lists.insert((door / "SCORES.SCR").string());
  }
  std::vector<std::thread> purges;
  std::vector<int> statuses(kLists, -1);
  for (int i = 0; i < kLists; ++i) {
    purges.emplace_back([&, i] {
      statuses[static_cast<size_t>(i)] =
          RunIn(scratch.path() / ("DOOR" + std::to_string(i)),
                {"SCORES.SCR", "/PURGE:21"},
                {{"MQUTIL_LOG", log.string()}, {"MQUTIL_EXTRA_FIELDS", "1"}},
                "", kToday)
              .status;
    });
  }
  for (std::thread& purge : purges) purge.join();
  EXPECT_EQ(statuses, std::vector<int>(kLists, 0));

  std::string text = scratch.Read("RUN.LOG");
  static const std::regex line(
      R"((\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)\t([^\t]+)\t/PURGE:21\tstatus 0\t)"
      R"(2 entries kept, 2 removed \(1 player, 1 empty place\), no period )"
      R"(change, 0 player files )"
      R"(deleted and 1 not deleted, 2 bulletins written)");
  std::set<std::string> logged;
  size_t lines = 0;
  for (size_t at = 0, end; (end = text.find(kLineEnd, at)) != std::string::npos;
       at = end + std::string(kLineEnd).size(), ++lines) {
    std::string one = text.substr(at, end - at);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(one, match, line)) << one;
    logged.insert(match[2]);
  }
  EXPECT_EQ(lines, static_cast<size_t>(kLists)) << text;
  EXPECT_EQ(logged, lists);
  EXPECT_TRUE(text.ends_with(kLineEnd));
}

}  // namespace
}  // namespace mq::e2e
