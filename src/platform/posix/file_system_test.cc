#define _GNU_SOURCE 1
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "as_nobody.h"
#include "doorlib/testing/failure_code.h"
#include "doorlib/text_file.h"
#include "platform/host_file_system.h"
#include "scratch_folder.h"

namespace mq {
namespace {

namespace fs = std::filesystem;
using testing::FailureCode;
using testing::FailureOutcome;

class PosixFiles : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) { return (root_ / name).string(); }
  void Put(const std::string& name, const std::string& bytes) {
    scratch_.Write(name, bytes);
  }
  std::string Get(const std::string& name) { return scratch_.Read(name); }
  std::vector<std::string> Names() { return scratch_.Names(); }
  void Replace(const std::string& name, const std::string& bytes,
               std::unique_ptr<LockedFile> lock = nullptr) {
    auto replacement = lock ? lock->Replace(IfMadeMeanwhile::kGiveWay)
                            : files_.Replace(Path(name));
    replacement->Write(bytes);
    replacement->Commit();
  }
  // A copy of original's bytes under name, as the list's backup is made.
  void Copy(const std::string& name, const std::string& original) {
    auto copy = files_.ReplaceCopy(Path(name), Path(original));
    copy->Write(Get(original));
    copy->Commit();
  }
  // Another process's whole-file lock, as a door node holds it.
  int HoldLock(const std::string& name) {
    int other = ::open(Path(name).c_str(), O_RDWR);
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    EXPECT_EQ(::fcntl(other, F_OFD_SETLK, &whole), 0);
    return other;
  }

  e2e::ScratchFolder scratch_;
  const fs::path& root_ = scratch_.path();
  HostFileSystem real_{DriveMap(Environment{})};
  FileSystem& files_ = real_;
};

TEST_F(PosixFiles, AReplacementKeepsThePermissionBits) {
  Put("SCORES.SCR", "old");
  ::chmod(Path("SCORES.SCR").c_str(), 0640);
  Replace("SCORES.SCR", "new");
  struct stat info {};
  ::stat(Path("SCORES.SCR").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST_F(PosixFiles, ANameNearTheLimitCanBeReplacedAgainAndAgain) {
  for (size_t length : {244u, 245u, 255u}) {
    std::string name(length, 'L');
    Put(name, "old");
    Replace(name, "new");
    Replace(name, "newer");
    EXPECT_EQ(Get(name), "newer") << length;
  }
  EXPECT_EQ(Names().size(), 3u);
}

// A lock held elsewhere is waited for in the kernel: given up, held
// elsewhere, once the time is spent; taken once it is let go, though a
// signal breaks into the wait and the holder puts a new file in place.
TEST_F(PosixFiles, ALockIsWaitedForThroughSignalsUntilItsTimeIsSpent) {
  Put("SCORES.SCR", "old");
  int other = HoldLock("SCORES.SCR");
  auto lock = files_.OpenLocked(Path("SCORES.SCR"));
  try {
    lock->Lock(0.2);
    ADD_FAILURE();
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kPermissionDenied);
    EXPECT_TRUE(failure.heldElsewhere);
  }
  // A handler that restarts nothing, as another part of a program may have.
  struct sigaction quiet {
  }, before{};
  quiet.sa_handler = [](int) {};
  ::sigaction(SIGUSR1, &quiet, &before);
  pthread_t waiter = ::pthread_self();
  std::thread node([&] {
    ::usleep(100000);
    ::pthread_kill(waiter, SIGUSR1);
    ::usleep(100000);
    Put("NEWER.TMP", "newer");
    fs::rename(root_ / "NEWER.TMP", root_ / "SCORES.SCR");
    ::usleep(100000);
    ::close(other);
  });
  lock->Lock(60);
  node.join();
  ::sigaction(SIGUSR1, &before, nullptr);
  EXPECT_EQ(ReadAll(*lock->Read(), 100), "newer");
}

// Door nodes writing back to back each lock the next file before they let
// the last one go: a waiter wakes on a replaced file again and again, and
// still takes the lock within its time, however often that happens.
TEST_F(PosixFiles, AWaitOutlastsAFileReplacedHundredsOfTimes) {
  Put("SCORES.SCR", "0");
  int held = HoldLock("SCORES.SCR");
  auto lock = files_.OpenLocked(Path("SCORES.SCR"));
  std::thread nodes([&] {
    for (int version = 1; version <= 300; ++version) {
      Put("NEXT.TMP", std::to_string(version));
      int next = HoldLock("NEXT.TMP");
      fs::rename(root_ / "NEXT.TMP", root_ / "SCORES.SCR");
      ::close(held);  // wakes the waiter on a file that lost its name
      held = next;
      ::usleep(5000);  // time for the waiter to wait on the new file
    }
    ::close(held);
  });
  int16_t failed = FailureCode([&] { lock->Lock(60); });
  nodes.join();
  ASSERT_EQ(failed, 0);
  EXPECT_EQ(ReadAll(*lock->Read(), 100), "300");
}

// A copy of a list named through a link takes the permission bits of the
// file the link names.
TEST_F(PosixFiles, ACopyOfALinkedFileTakesThatFilesPermissions) {
  Put("REAL.SCR", "list");
  ::chmod(Path("REAL.SCR").c_str(), 0640);
  fs::create_symlink("REAL.SCR", root_ / "LINK.SCR");
  Copy("LINK.SCR.bak", "LINK.SCR");
  struct stat info {};
  ::stat(Path("LINK.SCR.bak").c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

// A dangling link is no file; a link loop, or a folder that may not be
// searched, is no answer.
TEST_F(PosixFiles, OnlyNoSuchFileIsMissing) {
  fs::create_symlink("NOWHERE", root_ / "DANGLING.SCR");
  fs::create_symlink("LOOP.SCR", root_ / "LOOP.SCR");
  EXPECT_FALSE(files_.Exists(Path("DANGLING.SCR")));
  EXPECT_EQ(FailureCode([&] { files_.Exists(Path("LOOP.SCR")); }),
            code::kPathFileAccess);
  if (::geteuid() != 0) {
    fs::create_directory(root_ / "SHUT");
    ::chmod((root_ / "SHUT").c_str(), 0);
    EXPECT_EQ(FailureCode([&] { files_.Exists(Path("SHUT/A.SCR")); }),
              code::kPermissionDenied);
    ::chmod((root_ / "SHUT").c_str(), 0755);
  }
}

TEST_F(PosixFiles, APipeInAFilesPlaceIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(Path("PIPE.SCR").c_str(), 0644), 0);
  EXPECT_EQ(FailureCode([&] { files_.OpenRead(Path("PIPE.SCR")); }),
            code::kPathFileAccess);
  EXPECT_EQ(FailureCode([&] { files_.OpenLocked(Path("PIPE.SCR"))->Lock(); }),
            code::kPathFileAccess);
  EXPECT_EQ(FailureCode([&] { files_.Replace(Path("PIPE.SCR")); }),
            code::kPathFileAccess);
  EXPECT_EQ(FailureCode([&] { files_.OpenAppend(Path("PIPE.SCR")); }),
            code::kPathFileAccess);
  Put("SCORES.SCR", "list");
  EXPECT_EQ(FailureCode([&] {
              files_.ReplaceCopy(Path("PIPE.SCR"), Path("SCORES.SCR"));
            }),
            code::kPathFileAccess);
  EXPECT_EQ(FailureCode([&] {
              files_.ReplaceCopy(Path("SCORES.SCR.bak"), Path("PIPE.SCR"));
            }),
            code::kPathFileAccess);
}

TEST_F(PosixFiles, ARootRunKeepsTheOwnerAndTheSetIdBits) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to own a file as another";
  Put("SCORES.SCR", "old");
  constexpr uid_t kOther = 65534;  // nobody
  ASSERT_EQ(::chown(Path("SCORES.SCR").c_str(), kOther, kOther), 0);
  ASSERT_EQ(::chmod(Path("SCORES.SCR").c_str(), 06755), 0);
  Replace("SCORES.SCR", "new");
  Copy("SCORES.SCR.bak", "SCORES.SCR");
  for (const char* name : {"SCORES.SCR", "SCORES.SCR.bak"}) {
    struct stat info {};
    ::stat(Path(name).c_str(), &info);
    EXPECT_EQ(info.st_uid, kOther) << name;
    EXPECT_EQ(info.st_gid, kOther) << name;
    EXPECT_EQ(info.st_mode & 07777, 06755u) << name;
  }
}

// A file's POSIX access control list as the system keeps it; empty for
// none.
std::string AccessList(const std::string& path) {
  char list[1024];
  ssize_t size =
      ::getxattr(path.c_str(), "system.posix_acl_access", list, sizeof list);
  return size < 0 ? "" : std::string(list, static_cast<size_t>(size));
}

TEST_F(PosixFiles, TheAccessControlListIsCarriedOverAndNoneGained) {
  Put("SCORES.SCR", "old");
  Put("PLAIN.SCR", "old");
  ::chmod(Path("PLAIN.SCR").c_str(), 0640);
  // The folder's default list would give every new file one of its own.
  std::string command = "setfacl -m u:nobody:rw,g::-,m::rw " +
                        Path("SCORES.SCR") + " && setfacl -d -m u:nobody:rwx " +
                        root_.string() + " 2>/dev/null";
  if (std::system(command.c_str()) != 0) {
    GTEST_SKIP() << "setfacl is missing, or this file system keeps no access "
                    "control lists";
  }
  std::string list = AccessList(Path("SCORES.SCR"));
  ASSERT_FALSE(list.empty());
  Replace("SCORES.SCR", "new");
  auto lock = files_.OpenLocked(Path("SCORES.SCR"));
  lock->Lock();
  Replace("SCORES.SCR", "newer", std::move(lock));
  EXPECT_EQ(AccessList(Path("SCORES.SCR")), list);
  Copy("SCORES.SCR.bak", "SCORES.SCR");
  EXPECT_EQ(AccessList(Path("SCORES.SCR.bak")), list);
  Replace("PLAIN.SCR", "new");
  Copy("PLAIN.SCR.bak", "PLAIN.SCR");
  for (const char* name : {"PLAIN.SCR", "PLAIN.SCR.bak"}) {
    EXPECT_EQ(AccessList(Path(name)), "") << name;
    struct stat info {};
    ::stat(Path(name).c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u) << name;
  }
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"PLAIN.SCR", "PLAIN.SCR.bak",
                                      "SCORES.SCR", "SCORES.SCR.bak"}));
}

using e2e::AsNobody;
using e2e::kNobody;

// As the report names a user.
std::string UserText(uid_t uid) {
  return "user " + std::string(::getpwuid(uid)->pw_name) + " (uid " +
         std::to_string(uid) + ")";
}

// A replacement made as nobody: empty when it is committed, else the
// failure's code and notes, a line each.
std::string ReplaceInChild(const std::string& path) {
  return AsNobody([&] {
    return FailureOutcome([&] {
      HostFileSystem real{DriveMap(Environment{})};
      auto replacement = static_cast<FileSystem&>(real).Replace(path);
      replacement->Write("new");
      replacement->Commit();
    });
  });
}

// A run that may not keep the set-id bits through a write (any run but the
// superuser's, here the files' owner) keeps them all the same, in the new
// list and in its backup: the bits are given once the data is written.
TEST_F(PosixFiles, TheSetIdBitsComeThroughTheOwnersOwnRun) {
  const mode_t modes[] = {04664, 04775, 02775, 06775, 02664};
  ASSERT_EQ(::chmod(root_.c_str(), 0777), 0);  // the owner writes here
  for (mode_t mode : modes) {
    std::string name = "M" + std::to_string(mode);
    Put(name, "old");
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(Path(name).c_str(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(Path(name).c_str(), mode), 0);
  }
  std::string outcome = AsNobody([&] {
    std::string outcomes;
    HostFileSystem real{DriveMap(Environment{})};
    FileSystem& files = real;
    for (mode_t mode : modes) {
      std::string path = Path("M" + std::to_string(mode));
      outcomes += FailureOutcome([&] {
        auto replacement = files.Replace(path);
        replacement->Write("new");
        replacement->Commit();
        auto copy = files.ReplaceCopy(path + ".bak", path);
        copy->Write("new");
        copy->Commit();
      });
    }
    return outcomes;
  });
  EXPECT_EQ(outcome, "");
  for (mode_t mode : modes) {
    for (std::string suffix : {"", ".bak"}) {
      std::string name = "M" + std::to_string(mode) + suffix;
      struct stat info {};
      ASSERT_EQ(::stat(Path(name).c_str(), &info), 0) << name;
      EXPECT_EQ(info.st_mode & 07777, mode) << name;
      EXPECT_EQ(Get(name), "new") << name;
    }
  }
}

// A check asks the system what it would say to the deletion: a folder the
// run may not write refuses it, and so does a sticky folder, for a file
// neither it nor the run owns; a check deletes nothing, and the removals
// after it go as it said.
TEST_F(PosixFiles, ACheckIsRefusedWhereTheDeletionWouldBe) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "needs root to make a second user's files";
  }
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  const struct {
    const char* name;
    mode_t folderMode;  // the folders are root's
    uid_t owner;
    Removal removal;
  } cases[] = {
      {"SHUT/NOBODYS.PLR", 0755, kNobody, Removal::kRefusedBySystem},
      {"STICKY/ROOTS.PLR", 01777, 0, Removal::kRefusedBySystem},
      {"STICKY/NOBODYS.PLR", 01777, kNobody, Removal::kRemoved},
      {"OPEN/ROOTS.PLR", 0777, 0, Removal::kRemoved},
  };
  std::string expected;
  for (const auto& c : cases) {
    fs::path file = root_ / c.name;
    fs::create_directory(file.parent_path());
    ASSERT_EQ(::chmod(file.parent_path().c_str(), c.folderMode), 0);
    Put(c.name, "saved game");
    ASSERT_EQ(::chown(file.c_str(), c.owner, c.owner), 0);
    expected += std::to_string(static_cast<int>(c.removal));
  }
  // Each verdict of the checks, then of the removals.
  std::string outcome = AsNobody([&] {
    HostFileSystem real{DriveMap(Environment{{"MQUTIL_DRIVE_T", root_}})};
    std::string verdicts;
    for (bool deleting : {false, true}) {
      auto players = static_cast<FileSystem&>(real).PlayerFilesKeeping({});
      for (const auto& c : cases) {
        std::string name = "T:" + std::string(c.name);
        Removal removal =
            deleting ? players->Remove(name) : players->Check(name);
        verdicts += std::to_string(static_cast<int>(removal));
      }
    }
    return verdicts;
  });
  EXPECT_EQ(outcome, expected + expected);
  for (const auto& c : cases) {
    EXPECT_EQ(scratch_.Has(c.name), c.removal != Removal::kRemoved) << c.name;
  }
}

// Another user's run may write a file it does not own (the folder and the
// file let it), but the new file must keep the old one's group and set-id
// bits, or the old file stays as it is and the run says why.
TEST_F(PosixFiles, AnotherUsersRunKeepsTheGroupAndSetIdBitsOrNothing) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root to make a second user's files";
  constexpr uid_t kRoot = 0;
  struct Case {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    mode_t folderMode;    // the folder's group is root's
    const char* outcome;  // in the report; empty: replaced
  } cases[] = {
      // nobody is not in root's group, so cannot give it to the new file.
      {"GROUP.SCR", kNobody, kRoot, 0664, 0777, "group root (gid 0)"},
      // The owner cannot be kept: the bit would make it nobody's set-uid file.
      {"SETUID.SCR", kRoot, kNobody, 04666, 0777, "set-user-ID bit"},
      // The group comes from the folder, but the system drops the bit.
      {"SETGID.SCR", kNobody, kRoot, 02664, 02777, "set-group-ID bit"},
      // Only the owner changes, as it must: the group and bits stay.
      {"OWNER.SCR", kRoot, kNobody, 0666, 0777, ""},
  };
  ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
  for (const Case& c : cases) {
    fs::path folder = root_ / (std::string("IN-") + c.name);
    fs::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    std::string path = (folder / c.name).string();
    std::ofstream(path) << "old";
    ASSERT_EQ(::chown(path.c_str(), c.owner, c.group), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    std::string outcome = ReplaceInChild(path);
    struct stat info {};
    ::stat(path.c_str(), &info);
    EXPECT_EQ(info.st_gid, c.group) << c.name;
    EXPECT_EQ(info.st_mode & 07777, c.mode) << c.name;
    EXPECT_EQ(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
        1)
        << c.name << ": a temporary file left";
    std::ifstream in(path);
    std::string bytes((std::istreambuf_iterator<char>(in)),
                      std::istreambuf_iterator<char>());
    if (*c.outcome == '\0') {
      EXPECT_EQ(outcome, "") << c.name;
      EXPECT_EQ(bytes, "new") << c.name;
      EXPECT_EQ(info.st_uid, kNobody) << c.name;
      continue;
    }
    EXPECT_EQ(outcome.substr(0, 3), "70\n") << c.name << ": " << outcome;
    EXPECT_NE(outcome.find(c.outcome), std::string::npos) << outcome;
    EXPECT_NE(outcome.find(c.name + std::string(" was left as it was.")),
              std::string::npos)
        << outcome;
    EXPECT_EQ(bytes, "old") << c.name;
    EXPECT_EQ(info.st_uid, c.owner) << c.name;
  }
}

// A bind mount, for as long as it lives, where the system lets the test
// make one: the folder or file from seen at at (which must be there), read
// only when asked.
class BindMount {
 public:
  BindMount(const fs::path& from, const fs::path& at, bool readOnly = false)
      : at_(at) {
    made_ = ::mount(from.c_str(), at.c_str(), nullptr, MS_BIND, nullptr) == 0;
    if (made_ && readOnly &&
        ::mount(nullptr, at.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                nullptr) != 0) {
      ::umount2(at.c_str(), MNT_DETACH);
      made_ = false;
    }
  }
  ~BindMount() {
    if (made_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  bool made() const { return made_; }

 private:
  fs::path at_;
  bool made_ = false;
};

// A folder on a read-only file system is named in the report, with the
// user the run acts as: the file itself is not at fault.
TEST_F(PosixFiles, AFolderOnAReadOnlyFileSystemIsNamedWithTheUser) {
  fs::create_directory(root_ / "DOOR");
  Put("DOOR/SCORES.SCR", "old");
  fs::create_directory(root_ / "READONLY");
  BindMount readOnly(root_ / "DOOR", root_ / "READONLY", true);
  if (!readOnly.made()) GTEST_SKIP() << "no read-only bind mount here";
  for (const char* name : {"READONLY/SCORES.SCR", "READONLY/NEW.SCR"}) {
    EXPECT_EQ(FailureOutcome([&] { Replace(name, "new"); }),
              "70\nThe folder " + Path("READONLY") +
                  " is on a read-only file system, so " +
                  UserText(::geteuid()) +
                  " cannot make the new file there: every file is written "
                  "beside the old one, then renamed over it.")
        << name;
  }
}

// A folder or a file mounted into the tree belongs to another tree: what is
// behind it stays, with its reason.
TEST_F(PosixFiles, APlayerFileBehindAMountPointStays) {
  fs::create_directories(root_ / "OUTSIDE" / "PLAYERS");
  fs::create_directories(root_ / "DOOR" / "PLAYERS");
  Put("OUTSIDE/PLAYERS/ZORBA.PLR", "outside");
  Put("OUTSIDE/QUILL.PLR", "outside");
  Put("DOOR/QUILL.PLR", "the mount point");
  Put("DOOR/OWN.PLR", "the tree's own");
  BindMount folder(root_ / "OUTSIDE" / "PLAYERS", root_ / "DOOR" / "PLAYERS");
  BindMount file(root_ / "OUTSIDE" / "QUILL.PLR", root_ / "DOOR" / "QUILL.PLR");
  if (!folder.made() || !file.made()) {
    GTEST_SKIP() << "no bind mount here (it needs root, and a system that "
                    "lets it)";
  }
  fs::path before = fs::current_path();
  fs::current_path(root_ / "DOOR");
  auto players = files_.PlayerFilesKeeping({});
  EXPECT_EQ(players->Remove("PLAYERS\\ZORBA.PLR"), Removal::kBehindMount);
  EXPECT_EQ(players->Remove("QUILL.PLR"), Removal::kBehindMount);
  EXPECT_EQ(players->Remove("OWN.PLR"), Removal::kRemoved);
  fs::current_path(before);
  EXPECT_EQ(Get("OUTSIDE/PLAYERS/ZORBA.PLR"), "outside");
  EXPECT_EQ(Get("OUTSIDE/QUILL.PLR"), "outside");
}

class DosNamesTest : public PosixFiles {
 protected:
  void SetUp() override {
    fs::create_directories(root_ / "Doors" / "Comet");
    std::ofstream(root_ / "Doors" / "Comet" / "scores.scr") << "x";
    std::ofstream(root_ / "Doors" / "twin.txt") << "a";
    std::ofstream(root_ / "Doors" / "TWIN.TXT") << "b";
  }
  std::string Resolve(std::string_view name) {
    HostFileSystem files{DriveMap({{"MQUTIL_DRIVE_C", root_.string()}})};
    return static_cast<FileSystem&>(files).Resolve(name);
  }
};

TEST_F(DosNamesTest, ComponentsMatchInAnyCaseThroughTheDriveMap) {
  EXPECT_EQ(Resolve("C:\\DOORS\\COMET\\SCORES.SCR"),
            (root_ / "Doors/Comet/scores.scr").string());
  // The drive letter may be in either case, and both kinds of slash separate components.
  EXPECT_EQ(Resolve("c:/doors\\comet/Scores.Scr"),
            (root_ / "Doors/Comet/scores.scr").string());
}

TEST_F(DosNamesTest, AMissingOrAmbiguousNameStaysAsGiven) {
  // A new file is created under the name as given, in the matched folder.
  EXPECT_EQ(Resolve("C:\\DOORS\\COMET\\NEW.ASC"),
            (root_ / "Doors/Comet/NEW.ASC").string());
  // Two candidates that differ only in case: neither is chosen.
  EXPECT_EQ(Resolve("C:\\DOORS\\Twin.txt"),
            (root_ / "Doors/Twin.txt").string());
  // An exact name is taken even when a twin exists.
  EXPECT_EQ(Resolve("C:\\DOORS\\twin.txt"),
            (root_ / "Doors/twin.txt").string());
  // Once NOPE fails to match, the rest is not searched for; only the separators change.
  EXPECT_EQ(Resolve("C:\\NOPE\\COMET\\X"), (root_ / "NOPE/COMET/X").string());
}

TEST_F(DosNamesTest, RelativeNamesStartInTheCurrentFolder) {
  // The current folder belongs to the whole process, so it is put back before the test folder is
  // removed.
  fs::path before = fs::current_path();
  fs::current_path(root_);
  EXPECT_EQ(Resolve("doors\\comet\\SCORES.SCR"),
            (root_ / "Doors/Comet/scores.scr").string());
  fs::current_path(before);
}

// The walk follows no link on the way, not even one back inside the tree
// (what it leads to could change while the purge runs), and starts at the
// current folder or a mapped drive's.
TEST_F(PosixFiles, APlayerFileIsReachedThroughNoLink) {
  fs::path outside = root_ / "OUTSIDE";
  fs::create_directories(root_ / "DOOR" / "PLAYERS");
  fs::create_directories(outside);
  std::ofstream(root_ / "DOOR" / "PLAYERS" / "zorba.plr") << "z";
  std::ofstream(root_ / "DOOR" / "SCORES.SCR") << "list";
  std::ofstream(outside / "SECRET.TXT") << "s";
  fs::create_symlink(outside / "SECRET.TXT", root_ / "DOOR" / "LINK.PLR");
  fs::create_directory_symlink(outside, root_ / "DOOR" / "ESCAPE");
  fs::create_directory_symlink("PLAYERS", root_ / "DOOR" / "INSIDE");
  fs::path before = fs::current_path();
  fs::current_path(root_ / "DOOR");
  HostFileSystem real{
      DriveMap(Environment{{"MQUTIL_DRIVE_D", (root_ / "DOOR").string()}})};
  FileSystem& files = real;
  auto players = files.PlayerFilesKeeping({"D:\\SCORES.SCR"});
  const std::pair<std::string, Removal> cases[] = {
      {(outside / "SECRET.TXT").string(), Removal::kOutsideTree},  // absolute
      {"ESCAPE\\SECRET.TXT", Removal::kOutsideTree},  // a folder link out
      {"INSIDE\\ZORBA.PLR", Removal::kOutsideTree},   // a folder link in
      {"LINK.PLR", Removal::kNotRegular},             // a link, not a file
      {"scores.scr", Removal::kListOrBulletin},  // kept by its drive's name
      {"players\\zorba.plr", Removal::kRemoved},
  };
  for (const auto& [name, removal] : cases) {
    EXPECT_EQ(players->Remove(name), removal) << name;
  }
  fs::current_path(before);
  EXPECT_TRUE(fs::exists(outside / "SECRET.TXT"));
  EXPECT_TRUE(fs::exists(root_ / "DOOR" / "SCORES.SCR"));
}

// A folder the walk went through before is held, but gone into again only
// while its name still stands for it: a folder swapped for a link, or for
// another folder, is judged as it is now.
TEST_F(PosixFiles, AHeldFolderIsTheOneItsNameStillStandsFor) {
  fs::create_directories(root_ / "DOOR" / "PLAYERS");
  fs::create_directories(root_ / "OUTSIDE");
  for (const char* name : {"a.plr", "b.plr", "c.plr"}) {
    Put(std::string("DOOR/PLAYERS/") + name, "first");
    Put(std::string("OUTSIDE/") + name, "outside");
  }
  fs::path before = fs::current_path();
  fs::current_path(root_ / "DOOR");
  auto players = files_.PlayerFilesKeeping({});
  EXPECT_EQ(players->Remove("PLAYERS\\A.PLR"), Removal::kRemoved);
  fs::rename(root_ / "DOOR" / "PLAYERS", root_ / "DOOR" / "MOVED");
  fs::create_directory_symlink(root_ / "OUTSIDE", root_ / "DOOR" / "PLAYERS");
  EXPECT_EQ(players->Remove("PLAYERS\\B.PLR"), Removal::kOutsideTree);
  fs::remove(root_ / "DOOR" / "PLAYERS");
  fs::create_directories(root_ / "DOOR" / "PLAYERS");
  Put("DOOR/PLAYERS/C.plr", "second");
  EXPECT_EQ(players->Remove("PLAYERS\\C.PLR"), Removal::kRemoved);
  fs::current_path(before);
  EXPECT_FALSE(fs::exists(root_ / "DOOR" / "PLAYERS" / "C.plr"));
  for (const char* name : {"b.plr", "c.plr"}) {
    EXPECT_EQ(Get(std::string("DOOR/MOVED/") + name), "first") << name;
    EXPECT_EQ(Get(std::string("OUTSIDE/") + name), "outside") << name;
  }
}

// Names that differ only in case: the exact one is taken, two that both
// match are neither, and once one is deleted the other is the only match.
TEST_F(PosixFiles, TwinNamesMatchOnlyWhenOneIsLeft) {
  fs::create_directories(root_ / "DOOR");
  Put("DOOR/twin.plr", "lower");
  Put("DOOR/TWIN.PLR", "upper");
  fs::path before = fs::current_path();
  fs::current_path(root_ / "DOOR");
  auto players = files_.PlayerFilesKeeping({});
  const std::pair<const char*, Removal> cases[] = {
      {"Twin.plr", Removal::kNotFound},
      {"twin.plr", Removal::kRemoved},
      {"Twin.plr", Removal::kRemoved},
      {"TWIN.PLR", Removal::kNotFound},
  };
  for (const auto& [name, removal] : cases) {
    EXPECT_EQ(players->Remove(name), removal) << name;
  }
  fs::current_path(before);
  EXPECT_TRUE(fs::is_empty(root_ / "DOOR"));
}

}  // namespace
}  // namespace mq
