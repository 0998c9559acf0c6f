// What only the Windows file layer can show, on real files in a scratch
// folder reached as the mapped drive T:: attributes, code page 437 names,
// the forms of a name (a share's UNC name among them) and the paths the
// system is given, the error table. The contract every layer keeps, with
// the Windows layer's own ways of keeping it (the rename by handle, the
// lock let go for MoveFileExW, the polled lock, access lists that shut a
// folder), is platform/file_system_contract_test.cc.
// Runs under wine in `make test-windows`; what wine lets through that
// Windows refuses is skipped there and said so.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "doorlib/temporary_names.h"
#include "doorlib/testing/failure_code.h"
#include "doorlib/text_file.h"
#include "platform/host_file_system.h"
#include "platform/host_paths.h"
#include "platform/windows/errors.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide_text.h"
#include "scratch_folder.h"
#include "unc_share.h"

namespace mq {
namespace {

namespace fs = std::filesystem;
using testing::FailureCode;

class WindowsFiles : public ::testing::Test {
 protected:
  void Put(const std::string& name, const std::string& bytes) {
    scratch_.Write(name, bytes);
  }
  std::string Get(const std::string& name) { return scratch_.Read(name); }
  std::vector<std::string> Names() { return scratch_.Names(); }
  std::wstring Path(const std::string& name) {
    return (folder_ / name).wstring();
  }
  void Replace(const std::string& name, const std::string& bytes,
               std::unique_ptr<LockedFile> lock = nullptr) {
    auto replacement =
        lock ? lock->Replace(IfMadeMeanwhile::kGiveWay) : files_->Replace(name);
    replacement->Write(bytes);
    replacement->Commit();
  }

  e2e::ScratchFolder scratch_;
  const fs::path& folder_ = scratch_.path();
  std::unique_ptr<FileSystem> files_ = std::make_unique<HostFileSystem>(
      DriveMap(Environment{{"MQUTIL_DRIVE_T", folder_.string()}}));
};

TEST_F(WindowsFiles, AReplacementKeepsTheAttributes) {
  Put("SCORES.SCR", "old\r\n");
  ::SetFileAttributesW(Path("SCORES.SCR").c_str(), FILE_ATTRIBUTE_HIDDEN);
  Replace("T:SCORES.SCR", "new\r\n");
  EXPECT_EQ(Get("SCORES.SCR"), "new\r\n");
  EXPECT_TRUE(::GetFileAttributesW(Path("SCORES.SCR").c_str()) &
              FILE_ATTRIBUTE_HIDDEN);
}

TEST_F(WindowsFiles, NamesAreCodePage437) {
  // The hex escape ends at S, which is no hex digit, so "\x84SE" is three characters: the umlaut,
  // S and E.
  Replace("T:K\x84SE.PLR", "cheese\r\n");  // 0x84 is a-umlaut
  EXPECT_TRUE(fs::exists(folder_ / L"K\u00e4SE.PLR"));
  EXPECT_TRUE(files_->Exists("T:k\x84se.plr"));
  // Resolve must give the host path back in code page 437, with the umlaut as the single byte 0x84
  // again.
  EXPECT_EQ(files_->Resolve("T:K\x84SE.PLR"),
            folder_.string() + "\\K\x84SE.PLR");
}

// Each form a name may take reaches the one file: the dots and blanks that
// end a name, "." and "..", "/", and the \\?\ and \\.\ forms, which the
// layer's own \\?\ names must not tell apart from the plain one.
TEST_F(WindowsFiles, EveryFormOfANameReachesTheSameFile) {
  Put("A.SCR", "a");
  const std::string local = folder_.string();
  std::string slashed = local;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  std::optional<FileId> file = files_->Identify("T:A.SCR").file;
  ASSERT_TRUE(file);
  for (const std::string& name :
       {std::string("T:a.scr. "), std::string("T:a.scr.\\"),
        "\\\\?\\" + local + "\\A.SCR", "\\\\.\\" + local + "\\a.scr",
        "//?/" + slashed + "/A.SCR", local + "\\NOWHERE\\..\\.\\A.SCR."}) {
    EXPECT_TRUE(files_->Exists(name)) << name;
    EXPECT_EQ(files_->Identify(name).file, file) << name;
    EXPECT_EQ(ReadAll(*files_->OpenRead(name), 10), "a") << name;
  }
  EXPECT_EQ(files_->Resolve("T:a.scr. "), local + "\\a.scr");
  EXPECT_EQ(files_->Resolve("\\\\?\\" + local + "\\A.SCR"), local + "\\A.SCR");
  // A new file takes the name as Windows would make it, not one ending in
  // a dot, which Windows's own tools could not remove.
  Replace("T:NEW.SCR.", "new");
  Replace("T:SUB.\\..\\OTHER.SCR ", "other");
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"A.SCR", "NEW.SCR", "OTHER.SCR"}));
}

// A share is reached by its UNC name, in each of its forms, for every
// operation; a player file on it is outside the tree.
TEST(WindowsShare, IsReachedByItsUncName) {
  e2e::UncShare share;
  if (!share.available()) GTEST_SKIP() << "no share reaches a folder here";
  HostFileSystem host{DriveMap()};
  FileSystem& files = host;
  const std::string unc = share.unc();
  std::string slashed = unc;
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  auto names = [&] {
    std::vector<std::string> found;
    for (auto& entry : fs::directory_iterator(share.path())) {
      found.push_back(entry.path().filename().string());
    }
    return found;
  };
  std::ofstream(share.path() / "SCORES.SCR", std::ios::binary) << "old";
  std::ofstream(share.path() / "P.PLR", std::ios::binary) << "saved";
  const std::string list = unc + "\\scores.scr";
  std::optional<FileId> file = files.Identify(list).file;
  ASSERT_TRUE(file);
  for (const std::string& name :
       {slashed + "/SCORES.SCR",
        "\\\\?\\UNC\\" + unc.substr(2) + "\\SCORES.SCR",
        (share.path() / "SCORES.SCR").string()}) {
    EXPECT_EQ(files.Identify(name).file, file) << name;
  }
  EXPECT_TRUE(files.Exists(list));
  EXPECT_EQ(files.Resolve(list), list);
  EXPECT_EQ(ReadAll(*files.OpenRead(list), 10), "old");
  auto lock = files.OpenLocked(list);
  lock->Lock();
  auto replacement = lock->Replace(IfMadeMeanwhile::kGiveWay);
  replacement->Write("new");
  replacement->Commit();
  files.SyncFolders({list});
  EXPECT_EQ(ReadAll(*files.OpenRead(list), 10), "new");
  EXPECT_EQ(files.PlayerFilesKeeping({list})->Remove(unc + "\\P.PLR"),
            Removal::kOutsideTree);
  files.Remove(list);
  EXPECT_EQ(names(), std::vector<std::string>{"P.PLR"});
}

// The path each kind of name is handed to the system by, its folder there,
// and how a message shows it.
TEST(SystemPaths, AreWholeInTheLongFormAndShownWithout) {
  const std::wstring here = FullPath(L".");
  const struct {
    std::wstring name, system, folder, shown;
  } cases[] = {
      {L"C:\\DOORS\\X.SCR", L"\\\\?\\C:\\DOORS\\X.SCR", L"\\\\?\\C:\\DOORS",
       L"C:\\DOORS\\X.SCR"},
      {L"C:/DOORS/./A/../X.SCR. ", L"\\\\?\\C:\\DOORS\\X.SCR",
       L"\\\\?\\C:\\DOORS", L"C:\\DOORS\\X.SCR"},
      {L"C:\\X.SCR", L"\\\\?\\C:\\X.SCR", L"\\\\?\\C:\\", L"C:\\X.SCR"},
      {L"\\\\SERVER\\BBS\\X.SCR", L"\\\\?\\UNC\\SERVER\\BBS\\X.SCR",
       L"\\\\?\\UNC\\SERVER\\BBS\\", L"\\\\SERVER\\BBS\\X.SCR"},
      // ".." goes no higher than the share.
      {L"\\\\SERVER\\BBS\\A\\..\\..\\X.SCR", L"\\\\?\\UNC\\SERVER\\BBS\\X.SCR",
       L"\\\\?\\UNC\\SERVER\\BBS\\", L"\\\\SERVER\\BBS\\X.SCR"},
      {L"\\\\SERVER\\BBS\\DOORS\\X.SCR",
       L"\\\\?\\UNC\\SERVER\\BBS\\DOORS\\X.SCR",
       L"\\\\?\\UNC\\SERVER\\BBS\\DOORS", L"\\\\SERVER\\BBS\\DOORS\\X.SCR"},
      {L"\\\\?\\C:\\X.SCR", L"\\\\?\\C:\\X.SCR", L"\\\\?\\C:\\", L"C:\\X.SCR"},
      {L"\\\\.\\C:\\X.SCR", L"\\\\.\\C:\\X.SCR", L"\\\\.\\C:\\",
       L"\\\\.\\C:\\X.SCR"},
      {L"X.SCR", L"\\\\?\\" + InFolder(here, L"X.SCR"), L"\\\\?\\" + here,
       InFolder(here, L"X.SCR")},
  };
  for (const auto& c : cases) {
    std::wstring system = SystemPath(c.name);
    EXPECT_EQ(system, c.system) << Narrow(c.name);
    EXPECT_EQ(FolderOf(system), c.folder) << Narrow(c.name);
    EXPECT_EQ(ShownPath(system), c.shown) << Narrow(c.name);
  }
  EXPECT_EQ(NtPath(L"\\\\?\\UNC\\SERVER\\BBS\\X.SCR"),
            L"\\??\\UNC\\SERVER\\BBS\\X.SCR");
  EXPECT_EQ(InFolder(L"\\\\?\\C:\\", L"X.SCR"), L"\\\\?\\C:\\X.SCR");
}

// Several Windows errors share one code: a denied access, a sharing conflict and a lock conflict
// all become kPermissionDenied, and both disk-full errors become kDiskFull.
TEST(WindowsErrors, MapToTheCodesTheirErrnoWould) {
  const std::pair<DWORD, int16_t> cases[] = {
      {ERROR_FILE_NOT_FOUND, code::kFileNotFound},
      {ERROR_PATH_NOT_FOUND, code::kPathNotFound},
      {ERROR_ACCESS_DENIED, code::kPermissionDenied},
      {ERROR_SHARING_VIOLATION, code::kPermissionDenied},
      {ERROR_LOCK_VIOLATION, code::kPermissionDenied},
      {ERROR_HANDLE_DISK_FULL, code::kDiskFull},
      {ERROR_DISK_FULL, code::kDiskFull},
      {ERROR_IO_DEVICE, code::kDeviceIo},
      {ERROR_INVALID_NAME, code::kBadFileName},
      {ERROR_FILENAME_EXCED_RANGE, code::kBadFileName},
      {ERROR_INVALID_HANDLE, code::kBadFileMode},
      {ERROR_NOT_SAME_DEVICE, code::kPathFileAccess},
  };
  for (const auto& [error, expected] : cases) {
    EXPECT_EQ(CodeForWin32Error(error), expected) << error;
  }
}

}  // namespace
}  // namespace mq
