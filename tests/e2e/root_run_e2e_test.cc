// A purge run as root over a list that the door's user keeps acts as that
// user, so that nothing the list names, and no link that user plants, can
// steer root's writes. Needs root and the account "nobody" to stand for the
// door's user.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#ifndef _WIN32
#include <grp.h>
#endif

#include "binary_run.h"
#include "doorlib/testing/fixture.h"

namespace mq::e2e {
namespace {

#ifndef _WIN32

namespace fs = std::filesystem;
using mq::testing::Fixture;

constexpr const char* kToday = "@2026-02-14 10:15:00";

class RootRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as root";
    struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody) GTEST_SKIP() << "needs the account nobody";
    doorUser_ = nobody->pw_uid;
    doorGroup_ = nobody->pw_gid;
    // The door's folder, the door user's; beside it a folder only root
    // may enter, holding a file only root may read.
    door_ = scratch_.path() / "door";
    fs::create_directory(door_);
    Own(door_);
    rootOnly_ = scratch_.path() / "rootonly";
    fs::create_directory(rootOnly_);
    fs::permissions(rootOnly_, fs::perms::owner_all);
    Put(rootOnly_ / "precious.conf", "secret\n");
    fs::permissions(rootOnly_ / "precious.conf",
                    fs::perms::owner_read | fs::perms::owner_write);
    Put(door_ / "OLDTIMER.PLR", "saved game");
    Own(door_ / "OLDTIMER.PLR");
  }

  void Own(const fs::path& path) {
    ASSERT_EQ(::lchown(path.c_str(), doorUser_, doorGroup_), 0) << path;
  }
  static void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Get(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
  }
  // The purge fixture, naming the bulletins given, the door user's.
  void PutList(const std::string& ascii, const std::string& ansi) {
    std::string list = Fixture("purge/SCORES.SCR");
    list.replace(list.find("  SCORES.ASC  \r\nscores.ans"), 26,
                 ascii + "\r\n" + ansi);
    Put(door_ / "SCORES.SCR", list);
    Own(door_ / "SCORES.SCR");
  }
  BinaryResult Purge() {
    return RunIn(door_, {"SCORES.SCR", "/PURGE:21"},
                 {{"MQUTIL_EXTRA_FIELDS", "1"}}, "", kToday);
  }
  static uid_t OwnerOf(const fs::path& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_uid;
  }

  ScratchFolder scratch_;
  fs::path door_, rootOnly_;
  uid_t doorUser_ = 0;
  gid_t doorGroup_ = 0;
};

TEST_F(RootRunTest, ThePurgeActsAsTheDoorsUser) {
  PutList("SCORES.ASC", "SCORES.ANS");
  BinaryResult result = Purge();
  ASSERT_EQ(result.status, 0) << result.out;
  // What it wrote is the door user's, as if the door had written it.
  for (const char* name : {"SCORES.SCR", "SCORES.ASC", "SCORES.ANS"}) {
    EXPECT_EQ(OwnerOf(door_ / name), doorUser_) << name;
  }
  EXPECT_FALSE(fs::exists(door_ / "OLDTIMER.PLR"));
}

TEST_F(RootRunTest, NothingTheDoorsUserNamesReachesRootsFiles) {
  struct Case {
    const char* why;
    std::string ascii;
    bool plantLink;  // SCORES.ASC -> ../rootonly/precious.conf
  };
  const Case cases[] = {
      {"a link the door's user planted", "SCORES.ASC", true},
      {"an absolute name into root's folder",
       (scratch_.path() / "rootonly" / "NEW.ASC").string(), false},
  };
  for (const Case& c : cases) {
    PutList(c.ascii, "");
    if (c.plantLink) {
      fs::remove(door_ / "SCORES.ASC");
      fs::create_symlink("../rootonly/precious.conf", door_ / "SCORES.ASC");
      Own(door_ / "SCORES.ASC");
    }
    BinaryResult result = Purge();
    // The list was the door user's to write; the bulletin is not.
    EXPECT_EQ(result.status, 70) << c.why << "\n" << result.out;
    EXPECT_NE(result.out.find("Permission denied."), std::string::npos);
    EXPECT_EQ(Get(rootOnly_ / "precious.conf"), "secret\n") << c.why;
    EXPECT_EQ(std::distance(fs::directory_iterator(rootOnly_),
                            fs::directory_iterator()),
              1)
        << c.why;
  }
}

TEST_F(RootRunTest, ARootOwnedListInTheDoorsFolderIsNotRewrittenAsRoot) {
  PutList("SCORES.ASC", "");
  ASSERT_EQ(::chown((door_ / "SCORES.SCR").c_str(), 0, 0), 0);
  std::string before = Get(door_ / "SCORES.SCR");
  BinaryResult result = Purge();
  // It acts as the folder's owner, who may not replace root's file.
  EXPECT_EQ(result.status, 70) << result.out;
  EXPECT_EQ(Get(door_ / "SCORES.SCR"), before);
  EXPECT_TRUE(fs::exists(door_ / "OLDTIMER.PLR"));
  EXPECT_FALSE(fs::exists(door_ / "SCORES.ASC"));
}

TEST_F(RootRunTest, AGroupTheOwnerIsNotInIsKeptOrNothingIsWritten) {
  PutList("SCORES.ASC", "");
  // The door's user owns the list, but its group is root's: the user may
  // not give a new file that group, and a new list in its own group would
  // change who may read it.
  ASSERT_EQ(::chown((door_ / "SCORES.SCR").c_str(), doorUser_, 0), 0);
  std::string before = Get(door_ / "SCORES.SCR");
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 70) << result.out;
  EXPECT_NE(result.out.find("group"), std::string::npos) << result.out;
  EXPECT_EQ(Get(door_ / "SCORES.SCR"), before);
  struct stat info {};
  ::stat((door_ / "SCORES.SCR").c_str(), &info);
  EXPECT_EQ(info.st_gid, 0u);
  EXPECT_TRUE(fs::exists(door_ / "OLDTIMER.PLR"));
}

// The run log is opened before the run takes the door user's identity: a
// log in a folder only root may enter gets its line, root's, and the
// list's backup is the door user's, as the list is.
TEST_F(RootRunTest, ALogOnlyRootMayWriteGetsItsLineAndTheBackupIsTheUsers) {
  PutList("SCORES.ASC", "SCORES.ANS");
  const std::string list = Get(door_ / "SCORES.SCR");
  const fs::path log = rootOnly_ / "mq38util.log";
  BinaryResult result = RunIn(door_, {"SCORES.SCR", "/PURGE:21"},
                              {{"MQUTIL_EXTRA_FIELDS", "1"},
                               {"MQUTIL_BACKUP", "1"},
                               {"MQUTIL_LOG", log.string()}},
                              "", kToday);
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(OwnerOf(log), 0u);
  EXPECT_NE(Get(log).find("\tstatus 0\t2 entries kept"), std::string::npos)
      << Get(log);
  EXPECT_EQ(OwnerOf(door_ / "SCORES.SCR.bak"), doorUser_);
  EXPECT_EQ(Get(door_ / "SCORES.SCR.bak"), list);
}

TEST_F(RootRunTest, AnOwnerWithoutAnAccountStopsTheRunBeforeItReads) {
  PutList("SCORES.ASC", "");
  constexpr uid_t kNoAccount = 64999;
  ASSERT_EQ(::getpwuid(kNoAccount), nullptr);
  ASSERT_EQ(::chown((door_ / "SCORES.SCR").c_str(), kNoAccount, 0), 0);
  std::string before = Get(door_ / "SCORES.SCR");
  BinaryResult result = Purge();
  EXPECT_EQ(result.status, 70) << result.out;
  EXPECT_NE(result.out.find("uid 64999 has no account"), std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("Purging"), std::string::npos);
  EXPECT_EQ(Get(door_ / "SCORES.SCR"), before);
  EXPECT_TRUE(fs::exists(door_ / "OLDTIMER.PLR"));
}

// A list and folder of root's that someone else can write: whoever can
// write the list chooses where root writes, so the run stops before it
// reads the list, unless MQUTIL_RUN_AS says whom to trust.
TEST_F(RootRunTest, ARootListSomeoneElseCanWriteIsNotTrusted) {
  struct group* others = ::getgrnam("nogroup");
  if (!others) GTEST_SKIP() << "needs the group nogroup";
  const fs::path folder = scratch_.path() / "rootdoor";
  struct Case {
    const char* why;
    const char* setup;  // a shell command: $L the list, $F its folder
    const char* runAs;
    int status;
    const char* says;
  };
  const Case cases[] = {
      {"the group may write the list", "chgrp nogroup $L && chmod 664 $L", "",
       70, "can be written by the group nogroup"},
      {"an access list lets the door's user write it",
       "setfacl -m u:nobody:rw $L", "", 70,
       "can be written by user nobody (uid 65534), through its access "
       "control list"},
      {"the group may write the folder, and swap the list",
       "chgrp nogroup $F && chmod 775 $F", "", 70,
       "can be written by the group nogroup"},
      {"the sysop trusts it as root", "chgrp nogroup $L && chmod 664 $L",
       "root", 0, ""},
      {"a sticky folder all may write", "chmod 1777 $F", "", 0, ""},
      {"a user without an account", "", "ghost", 2,
       "MQUTIL_RUN_AS is \"ghost\", but no user ghost has an account here"},
      {"a group the user is not in", "", "nobody:root", 70,
       "names the group root, which nobody is not in"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove_all(folder);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
    std::string list = Fixture("purge/SCORES.SCR");
    Put(folder / "SCORES.SCR", list);
    Put(folder / "OLDTIMER.PLR", "saved game");
    std::string setup = "cd " + folder.string() + " && L=SCORES.SCR F=. && " +
                        c.setup + " 2>/dev/null";
    if (*c.setup && std::system(setup.c_str()) != 0) {
      GTEST_SKIP() << "cannot arrange: " << c.setup;
    }
    std::map<std::string, std::string> env = {{"MQUTIL_EXTRA_FIELDS", "1"}};
    if (*c.runAs) env["MQUTIL_RUN_AS"] = c.runAs;
    BinaryResult result =
        RunIn(folder, {"SCORES.SCR", "/PURGE:21"}, env, "", kToday);
    EXPECT_EQ(result.status, c.status) << result.out << result.err;
    EXPECT_NE((result.out + result.err).find(c.says), std::string::npos)
        << result.out << result.err;
    if (c.status != 0) {
      EXPECT_EQ(Get(folder / "SCORES.SCR"), list);
      EXPECT_TRUE(fs::exists(folder / "OLDTIMER.PLR"));
      EXPECT_FALSE(fs::exists(folder / "SCORES.ASC"));
    }
  }
}

// A run that stays root (its list, folder and folders above are root's)
// follows no link the door's user owns: not at a bulletin's name, whether
// line 2 or a setting names it, nor on the way to the run log, as named or
// found in another case. Nothing is written through it, and the list is
// left as it was.
TEST_F(RootRunTest, ARunAsRootFollowsNoLinkAnotherUserOwns) {
  const fs::path folder = scratch_.path() / "rootdoor";
  const fs::path www = scratch_.path() / "www";
  struct Case {
    const char* why;
    std::string asciiBulletin;
    std::map<std::string, std::string> env;
    bool refused;  // 70; else a warning that no log line was written
  };
  const Case cases[] = {
      {"a link at the bulletin line 2 names",
       (www / "comet.html").string(),
       {},
       true},
      {"a link at the web page a setting names",
       "COMET.ASC",
       {{"MQUTIL_HTML_BULLETIN", (www / "comet.html").string()}},
       true},
      {"a link on the way to the log",
       "COMET.ASC",
       {{"MQUTIL_LOG", "LOGS/X.LOG"}},
       false},
      {"a link found in another case on the way to the log",
       "COMET.ASC",
       {{"MQUTIL_LOG", "Logs/X.LOG"}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    fs::remove_all(folder);
    fs::remove_all(www);
    fs::create_directory(folder);
    fs::permissions(folder, fs::perms(0755));
    fs::create_directory(www);
    Own(www);
    // The door's user's links, to a file and a folder only root may write.
    fs::create_symlink(rootOnly_ / "precious.conf", www / "comet.html");
    Own(www / "comet.html");
    fs::create_symlink(rootOnly_, folder / "logs");
    Own(folder / "logs");
    std::string list = Fixture("purge/SCORES.SCR");
    list.replace(list.find("  SCORES.ASC  \r\nscores.ans"), 26,
                 c.asciiBulletin + "\r\n");
    Put(folder / "COMET.SCR", list);
    std::map<std::string, std::string> env = c.env;
    env["MQUTIL_EXTRA_FIELDS"] = "1";
    BinaryResult result =
        RunIn(folder, {"COMET.SCR", "/PURGE:21"}, env, "", kToday);
    if (c.refused) {
      EXPECT_EQ(result.status, 70) << result.out;
      EXPECT_NE(result.out.find("is a symbolic link that user nobody"),
                std::string::npos)
          << result.out;
      EXPECT_EQ(Get(folder / "COMET.SCR"), list);
    } else {
      EXPECT_EQ(result.status, 0) << result.out;
      EXPECT_NE(result.err.find("no line was written to the run log"),
                std::string::npos)
          << result.err;
    }
    EXPECT_EQ(Get(rootOnly_ / "precious.conf"), "secret\n");
    EXPECT_FALSE(fs::exists(rootOnly_ / "X.LOG"));
  }
}

// A log made in a folder a group may write, as /var/log is syslog's on
// some systems: written, and made the folder's owner's and group's; a log
// with another name, a hard link, is not written.
TEST_F(RootRunTest, ALogInAFolderAGroupMayWriteIsMadeTheFoldersAndWritten) {
  struct group* others = ::getgrnam("nogroup");
  if (!others) GTEST_SKIP() << "needs the group nogroup";
  const fs::path folder = scratch_.path() / "rootdoor";
  const fs::path logs = scratch_.path() / "logs";
  fs::create_directory(folder);
  fs::create_directory(logs);
  ASSERT_EQ(::chown(logs.c_str(), 0, others->gr_gid), 0);
  fs::permissions(logs, fs::perms(0775));
  Put(folder / "COMET.SCR", Fixture("purge/SCORES.SCR"));
  const std::map<std::string, std::string> env = {
      {"MQUTIL_EXTRA_FIELDS", "1"}, {"MQUTIL_LOG", (logs / "X.LOG").string()}};
  BinaryResult result =
      RunIn(folder, {"COMET.SCR", "/PURGE:21"}, env, "", kToday);
  ASSERT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_EQ(result.err, "");
  struct stat info {};
  ASSERT_EQ(::stat((logs / "X.LOG").c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 0u);
  EXPECT_EQ(info.st_gid, others->gr_gid);
  EXPECT_NE(Get(logs / "X.LOG").find("\tstatus 0\t"), std::string::npos);

  fs::remove(logs / "X.LOG");
  fs::create_hard_link(rootOnly_ / "precious.conf", logs / "X.LOG");
  result = RunIn(folder, {"COMET.SCR", "/PURGE:21"}, env, "", kToday);
  EXPECT_EQ(result.status, 0) << result.out;
  EXPECT_NE(result.err.find("no line was written to the run log"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(Get(rootOnly_ / "precious.conf"), "secret\n");
}

// The list a run as root read is the one it checked: a list replaced while
// the run waits for its lock (as a door node replaces it on every write) is
// checked again, trusted where no one else can write it, else refused.
TEST_F(RootRunTest, AListReplacedAfterItsChecksIsCheckedAgain) {
  struct group* others = ::getgrnam("nogroup");
  if (!others) GTEST_SKIP() << "needs the group nogroup";
  const fs::path folder = scratch_.path() / "rootdoor";
  for (bool groupMayWrite : {false, true}) {
    SCOPED_TRACE(groupMayWrite ? "the new list's group may write it"
                               : "the new list is root's alone");
    fs::remove_all(folder);
    fs::create_directory(folder);
    const std::string list = Fixture("purge/SCORES.SCR");
    Put(folder / "COMET.SCR", list);
    LockHolder node(folder / "COMET.SCR", 2.0);
    std::thread door([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(500));
      Put(folder / "NEW.SCR", list);
      if (groupMayWrite) {
        EXPECT_EQ(::chown((folder / "NEW.SCR").c_str(), 0, others->gr_gid), 0);
        fs::permissions(folder / "NEW.SCR", fs::perms(0664));
      }
      fs::rename(folder / "NEW.SCR", folder / "COMET.SCR");
    });
    BinaryResult result = RunIn(
        folder, {"COMET.SCR", "/PURGE:21"},
        {{"MQUTIL_EXTRA_FIELDS", "1"}, {"MQUTIL_SHARE_MODE", "1"}}, "", kToday);
    door.join();
    if (groupMayWrite) {
      EXPECT_EQ(result.status, 70) << result.out;
      EXPECT_NE(result.out.find("can be written by the group nogroup"),
                std::string::npos)
          << result.out;
      EXPECT_EQ(Get(folder / "COMET.SCR"), list);
    } else {
      EXPECT_EQ(result.status, 0) << result.out;
      EXPECT_NE(Get(folder / "COMET.SCR"), list);
    }
  }
}

// MQUTIL_RUN_AS names the door's user, ahead of the owner rule: what the
// run writes is that user's.
TEST_F(RootRunTest, ARunAsTheUserNamedWritesAsThatUser) {
  PutList("SCORES.ASC", "");
  ASSERT_EQ(::chown(door_.c_str(), 0, 0), 0);
  BinaryResult result = RunIn(
      door_, {"SCORES.SCR", "/PURGE:21"},
      {{"MQUTIL_EXTRA_FIELDS", "1"}, {"MQUTIL_RUN_AS", "nobody"}}, "", kToday);
  ASSERT_EQ(result.status, 70) << result.out;  // root's folder: no new file
  ASSERT_EQ(::chown(door_.c_str(), doorUser_, doorGroup_), 0);
  result = RunIn(door_, {"SCORES.SCR", "/PURGE:21"},
                 {{"MQUTIL_EXTRA_FIELDS", "1"}, {"MQUTIL_RUN_AS", "nobody"}},
                 "", kToday);
  ASSERT_EQ(result.status, 0) << result.out;
  EXPECT_EQ(OwnerOf(door_ / "SCORES.ASC"), doorUser_);
  EXPECT_FALSE(fs::exists(door_ / "OLDTIMER.PLR"));
}

#endif

}  // namespace
}  // namespace mq::e2e
