// Runs the POSIX file layer on real files in a temporary folder made for each test and removed
// after it. Most replacement tests open a target, perhaps lock it, write, and commit or drop the
// replacement, then check the target's bytes and the names left in the folder. Locks held by
// others are played by a second descriptor in the same process. _GNU_SOURCE stands before the
// first include because glibc declares F_OFD_SETLK only when it is defined.
#define _GNU_SOURCE 1
#include "doorlib/posix_file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "doorlib/failure.h"
#include "doorlib/testing/failure_code.h"

namespace mq {
namespace {

namespace fs = std::filesystem;

class PosixFileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the six X's, so it needs a string it may change,
    // not a literal.
    std::string pattern = (fs::temp_directory_path() / "posixfs-XXXXXX");
    root_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Path(const std::string& name) { return (root_ / name).string(); }
  void Put(const std::string& name, const std::string& bytes) {
    std::ofstream(root_ / name, std::ios::binary) << bytes;
  }
  // A file that cannot be opened reads as "", so absence is checked through Names or Exists, not
  // through Get.
  std::string Get(const std::string& name) {
    std::ifstream file(root_ / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }
  // Every name in the folder: a leftover temporary file shows up here.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(root_)) {
      names.push_back(entry.path().filename().string());
    }
    // directory_iterator gives entries in no fixed order; sorting makes the list comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  fs::path root_;
  // Built from an empty environment, so no drive variable is set; the tests pass whole POSIX paths
  // instead.
  PosixFileSystem files_{DriveMap(Environment{})};
};

TEST_F(PosixFileSystemTest, AReplacementAppearsWholeAndKeepsThePermissionBits) {
  Put("SCORES.SCR", "old");
  ::chmod(Path("SCORES.SCR").c_str(), 0640);
  // The lower-case name has to find the upper-case file. The single name expected at the end shows
  // that no second scores.scr was made.
  auto replacement = files_.OpenReplace(Path("scores.scr"));
  replacement->Write("new ");
  // Written bytes stay out of the target until Commit, so a reader in the middle still gets the
  // old content.
  EXPECT_EQ(Get("SCORES.SCR"), "old");
  replacement->Write("file");
  replacement->Commit();
  EXPECT_EQ(Get("SCORES.SCR"), "new file");
  struct stat info {};
  ::stat(Path("SCORES.SCR").c_str(), &info);
  // The mask drops the file type bits. A file newly made with mode 0666 under the common umask 022
  // would have 0640's neighbour 0644, so a match means the old bits were carried over.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  EXPECT_EQ(Names(), std::vector<std::string>{"SCORES.SCR"});
}

TEST_F(PosixFileSystemTest, AnAbandonedReplacementLeavesNoTrace) {
  Put("SCORES.SCR", "old");
  {
    // The end of the block destroys the replacement without a Commit; that alone has to remove the
    // temporary file and leave the target as it was.
    auto replacement = files_.OpenReplace(Path("SCORES.SCR"));
    replacement->Lock();
    replacement->Write("half");
  }
  EXPECT_EQ(Get("SCORES.SCR"), "old");
  {
    auto replacement = files_.OpenReplace(Path("NEW.SCR"));
    replacement->Lock();  // creates NEW.SCR to lock it
    replacement->Write("half");
  }
  EXPECT_EQ(Names(), std::vector<std::string>{"SCORES.SCR"});
}

TEST_F(PosixFileSystemTest, ALockHeldElsewhereIsPermissionDenied) {
  Put("SCORES.SCR", "old");
  int other = ::open(Path("SCORES.SCR").c_str(), O_RDWR);
  // Start and length stay zero, and a length of zero means up to the end of the file, however long
  // it grows.
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  // An open-file-description lock belongs to this one opening, so it conflicts with another
  // opening in the same process. A classic F_SETLK lock would belong to the process and could not
  // stand in for a stranger's.
  ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &whole), 0);
  {
    auto replacement = files_.OpenReplace(Path("SCORES.SCR"));
    EXPECT_EQ(testing::FailureCode([&] { replacement->Lock(); }),
              code::kPermissionDenied);
  }
  ::close(other);  // released: now the lock is had
  auto replacement = files_.OpenReplace(Path("SCORES.SCR"));
  replacement->Lock();
  replacement->Write("new");
  replacement->Commit();
  EXPECT_EQ(Get("SCORES.SCR"), "new");
  EXPECT_EQ(Names(), std::vector<std::string>{"SCORES.SCR"});
}

TEST_F(PosixFileSystemTest, ALockFollowsAFileThatWasReplacedMeanwhile) {
  Put("SCORES.SCR", "old");
  auto replacement = files_.OpenReplace(Path("SCORES.SCR"));
  // Another node puts a new file in place and holds its lock.
  Put("NEWER.TMP", "newer");
  // The replacement was opened while the name stood for the old file. After the rename the same
  // name leads to another inode, so a lock on the old one would protect nothing.
  fs::rename(root_ / "NEWER.TMP", root_ / "SCORES.SCR");
  int other = ::open(Path("SCORES.SCR").c_str(), O_RDWR);
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &whole), 0);
  // The old file is free, but it is not the one the name stands for now.
  EXPECT_EQ(testing::FailureCode([&] { replacement->Lock(); }),
            code::kPermissionDenied);
  ::close(other);
  // The same object is asked again after its refusal, as a retry loop does, so a failed Lock must
  // leave it usable.
  replacement->Lock();
  replacement->Write("mine");
  replacement->Commit();
  EXPECT_EQ(Get("SCORES.SCR"), "mine");
}

TEST_F(PosixFileSystemTest, ANewFileGivesWayToOneAnotherWriterMadeMeanwhile) {
  auto replacement = files_.OpenReplace(Path("NEW.SCR"));
  replacement->Lock();  // nothing has the name: nothing is made to lock it
  EXPECT_EQ(Names().size(), 1u);  // only the temporary file
  replacement->Write("mine");
  Put("NEW.SCR", "theirs");  // a door made the file meanwhile
  EXPECT_EQ(testing::FailureCode([&] { replacement->Commit(); }),
            code::kPermissionDenied);
  // Destroying the replacement clears its temporary file; the folder is listed only after that.
  replacement.reset();
  EXPECT_EQ(Get("NEW.SCR"), "theirs");
  EXPECT_EQ(Names(), std::vector<std::string>{"NEW.SCR"});
}

TEST_F(PosixFileSystemTest, OpeningFailuresMapToTheirCodes) {
  Put("READONLY.SCR", "keep");
  ::chmod(Path("READONLY.SCR").c_str(), 0444);
  fs::create_directory(root_ / "FOLDER");
  // Root may write to a file whatever its permission bits say, so the read-only case would not
  // fail for it.
  bool root = ::geteuid() == 0;
  if (!root) {
    EXPECT_EQ(
        testing::FailureCode([&] { files_.OpenReplace(Path("READONLY.SCR")); }),
        code::kPermissionDenied);
  }
  EXPECT_EQ(testing::FailureCode([&] { files_.OpenReplace(Path("FOLDER")); }),
            code::kPathFileAccess);
  // A missing target is no error for a replacement, but a missing folder is. The reads below draw
  // the same line: MISSING.SCR is a file not found, NOPE/X.SCR a path not found.
  EXPECT_EQ(
      testing::FailureCode([&] { files_.OpenReplace(Path("NOPE/X.SCR")); }),
      code::kPathNotFound);
  EXPECT_EQ(testing::FailureCode([&] { files_.OpenRead(Path("MISSING.SCR")); }),
            code::kFileNotFound);
  EXPECT_EQ(testing::FailureCode([&] { files_.OpenRead(Path("NOPE/X.SCR")); }),
            code::kPathNotFound);
  EXPECT_EQ(testing::FailureCode([&] { files_.Remove(Path("MISSING.SCR")); }),
            code::kFileNotFound);
  EXPECT_EQ(Get("READONLY.SCR"), "keep");
}

TEST_F(PosixFileSystemTest, ALinkIsFollowedAndTheFileItNamesReplaced) {
  Put("REAL.SCR", "old");
  fs::create_symlink("REAL.SCR", root_ / "LINK.SCR");
  auto replacement = files_.OpenReplace(Path("LINK.SCR"));
  replacement->Write("new");
  replacement->Commit();
  // Renaming over the link's own name would have turned it into a regular file and left REAL.SCR
  // old.
  EXPECT_TRUE(fs::is_symlink(root_ / "LINK.SCR"));
  EXPECT_EQ(Get("REAL.SCR"), "new");
}

TEST_F(PosixFileSystemTest, ExistsOnlyForRegularFilesAndReadsWhatIsThere) {
  Put("A.SCR", "abc");
  fs::create_directory(root_ / "DIR.SCR");
  EXPECT_TRUE(files_.Exists(Path("a.scr")));
  EXPECT_FALSE(files_.Exists(Path("DIR.SCR")));
  EXPECT_FALSE(files_.Exists(Path("B.SCR")));
  auto input = files_.OpenRead(Path("A.SCR"));
  char buffer[8];
  EXPECT_EQ(input->Read(buffer, sizeof buffer), 3u);
  // A count of 0 marks the end of the file; the short count of 3 before it is only what was there.
  EXPECT_EQ(input->Read(buffer, sizeof buffer), 0u);
  files_.Remove(Path("A.SCR"));
  EXPECT_FALSE(files_.Exists(Path("A.SCR")));
}

TEST_F(PosixFileSystemTest, SameFileSeesThroughCaseAndLinks) {
  Put("SCORES.SCR", "x");
  // The bytes equal those of SCORES.SCR, so a comparison by content would wrongly call the two the
  // same.
  Put("OTHER.SCR", "x");
  fs::create_symlink("SCORES.SCR", root_ / "LINK.SCR");
  EXPECT_TRUE(files_.SameFile(Path("scores.scr"), Path("SCORES.SCR")));
  EXPECT_TRUE(files_.SameFile(Path("LINK.SCR"), Path("SCORES.SCR")));
  EXPECT_FALSE(files_.SameFile(Path("OTHER.SCR"), Path("SCORES.SCR")));
  // Even equal names are not the same file when nothing exists under them, and an unmapped drive
  // gives false, not a failure.
  EXPECT_FALSE(files_.SameFile(Path("MISSING"), Path("MISSING")));
  EXPECT_FALSE(files_.SameFile("Q:\\X", Path("SCORES.SCR")));
}

TEST_F(PosixFileSystemTest, APlayerFileIsDeletedOnlyInsideTheTree) {
  fs::path outside = root_ / "OUTSIDE";
  fs::create_directories(root_ / "DOOR" / "PLAYERS");
  fs::create_directories(outside);
  std::ofstream(root_ / "DOOR" / "PLAYERS" / "ZORBA.PLR") << "z";
  std::ofstream(outside / "SECRET.TXT") << "s";
  fs::create_directory(root_ / "DOOR" / "A_FOLDER.PLR");
  fs::create_symlink(outside / "SECRET.TXT", root_ / "DOOR" / "LINK.PLR");
  fs::create_directory_symlink(outside, root_ / "DOOR" / "ESCAPE");
  // The current folder belongs to the whole process and relative names start from it. It is put
  // back before TearDown deletes the tree, or later tests would run in a folder that is gone.
  fs::path before = fs::current_path();
  fs::current_path(root_ / "DOOR");
  PosixFileSystem files{
      DriveMap({{"MQUTIL_DRIVE_D", (root_ / "DOOR").string()}})};
  // The second name goes one folder down and two up, so it ends outside DOOR although it begins
  // inside. The last two use lower case for names that are upper case on disk.
  struct Case {
    std::string name;
    Removal removal;
  } cases[] = {
      {"..\\OUTSIDE\\SECRET.TXT", Removal::kRefused},
      {"PLAYERS\\..\\..\\OUTSIDE\\SECRET.TXT", Removal::kRefused},
      {(outside / "SECRET.TXT").string(), Removal::kRefused},  // absolute
      {"\\ETC\\PASSWD", Removal::kRefused},
      {"Q:\\SECRET.TXT", Removal::kRefused},      // an unmapped drive
      {"ESCAPE\\SECRET.TXT", Removal::kRefused},  // a folder link leading out
      {"LINK.PLR", Removal::kRefused},            // a link, not a file
      {"A_FOLDER.PLR", Removal::kRefused},
      {"players\\nobody.plr", Removal::kMissing},
      {"players\\zorba.plr", Removal::kRemoved},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.RemoveContained(c.name), c.removal) << c.name;
  }
  std::ofstream(root_ / "DOOR" / "PLAYERS" / "QUILL.PLR") << "q";
  // A drive letter alone is no reason to refuse: D: is mapped to the DOOR folder, so this name
  // stays inside the tree.
  EXPECT_EQ(files.RemoveContained("D:\\PLAYERS\\QUILL.PLR"), Removal::kRemoved);
  fs::current_path(before);
  EXPECT_TRUE(fs::exists(outside / "SECRET.TXT"));
  EXPECT_TRUE(fs::is_directory(root_ / "DOOR" / "A_FOLDER.PLR"));
}

}  // namespace
}  // namespace mq
