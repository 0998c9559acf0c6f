// The names a purge is given, end to end: a door folder deeper than
// Windows's old limit of 260 characters, a list on a share named by UNC
// (Windows), and the manifest that lets Windows hand the exe long paths.
#ifdef _WIN32
#include <windows.h>
#endif
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "binary_run.h"
#include "doorlib/testing/fixture.h"
#ifdef _WIN32
#include "unc_share.h"
#endif

namespace mq::e2e {
namespace {

namespace fs = std::filesystem;
using mq::testing::Fixture;

constexpr const char* kToday = "@2026-02-14 10:15:00";

// The purge fixture with names of its own for the bulletins (lines 2 and
// 3) and Old Timer's player file.
std::string Naming(std::string list, const std::string& ascii,
                   const std::string& ansi, const std::string& player) {
  size_t second = list.find("\r\n") + 2;
  size_t fourth = list.find("\r\n", list.find("\r\n", second) + 2) + 2;
  list.replace(second, fourth - second, ascii + "\r\n" + ansi + "\r\n");
  size_t at = list.find("OLDTIMER.PLR");
  if (at != std::string::npos) list.replace(at, 12, player);
  return list;
}

std::string Contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, sorted. On Windows the C runtime's folder
// listing (and so std::filesystem's) stops at MAX_PATH, so the folder is
// listed by the system in the \\?\ form.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
#ifdef _WIN32
  WIN32_FIND_DATAW found{};
  std::wstring pattern =
      L"\\\\?\\" + fs::path(folder).make_preferred().wstring() + L"\\*";
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return {"(not listed)"};
  do {
    std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(fs::path(name).string());
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
#else
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
#endif
  std::sort(names.begin(), names.end());
  return names;
}

// A folder under base whose whole path is length characters long, as a
// relative name in base: parts of 50 letters, and a last one of the rest.
std::string FolderOfLength(const fs::path& base, size_t length) {
  const size_t start = base.string().size() + 1;
  std::string deep;
  for (char part = 'a'; start + deep.size() < length; ++part) {
    if (!deep.empty()) deep += '/';
    size_t left = length - start - deep.size();
    deep += std::string(left > 60 ? 50 : left, part);
  }
  return deep;
}

// A door's folder of 258 characters, the deepest that Windows lets be a
// current folder without its setting for long paths, run from there: the
// list's names, and the player file's folder, lead past 260 characters.
// Then one deeper than 260 (a new process under wine cannot start in it),
// run from the board's folder and reached by a mapped drive or by a
// relative name: each time the list is purged, its backup and the run log
// written there, its bulletins written and the old player's file deleted,
// as in any folder.
TEST(PurgeInADeepFolder, TheListBulletinsAndPlayerFilesAreDealtWith) {
  enum Reach { kFromTheDoor, kByDrive, kByRelativeName };
  for (Reach reach : {kFromTheDoor, kByDrive, kByRelativeName}) {
    SCOPED_TRACE(reach);
    ScratchFolder board;
    const size_t length = reach == kFromTheDoor ? 258 : 300;
    std::string deep = FolderOfLength(board.path(), length);
    fs::path door = board.path() / deep;
    ASSERT_EQ(door.string().size(), length);
    fs::create_directories(door / "PLAYERS");
    std::string at;  // what leads from the current folder to the door's
    if (reach == kByDrive) at = "D:\\";
    if (reach == kByRelativeName) {
      at = deep + "\\";
      std::replace(at.begin(), at.end(), '/', '\\');
    }
    const std::string list =
        Naming(Fixture("purge/SCORES.SCR"), at + "SCORES.ASC",
               at + "scores.ans", at + "PLAYERS\\OLDTIMER.PLR");
    board.Write(deep + "/SCORES.SCR", list);
    for (const char* player :
         {"ZORBA.PLR", "PLAYERS/OLDTIMER.PLR", "QUILL.PLR"}) {
      board.Write(deep + "/" + player, "saved game");
    }
    BinaryResult result = RunIn(reach == kFromTheDoor ? door : board.path(),
                                {at + "scores.scr", "/purge:21"},
                                {{"MQUTIL_EXTRA_FIELDS", "1"},
                                 {"MQUTIL_DRIVE_D", door.string()},
                                 {"MQUTIL_BACKUP", "1"},
                                 {"MQUTIL_LOG", at + "RUN.LOG"}},
                                "", kToday);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_NE(result.out.find(", 1 player file deleted.\n"), std::string::npos)
        << result.out;
    EXPECT_EQ(Contents(door / "SCORES.SCR"),
              Naming(Fixture("purge/SCORES.SCR.after"), at + "SCORES.ASC",
                     at + "scores.ans", ""));
    EXPECT_EQ(Contents(door / "SCORES.ASC"), Fixture("purge/SCORES.ASC"));
    EXPECT_EQ(Contents(door / "scores.ans"), Fixture("purge/scores.ans"));
    EXPECT_EQ(Contents(door / "SCORES.SCR.bak"), list);
    EXPECT_NE(Contents(door / "RUN.LOG").find("\t/purge:21\tstatus 0\t"),
              std::string::npos);
    EXPECT_EQ(NamesIn(door / "PLAYERS"), std::vector<std::string>{});
    EXPECT_EQ(NamesIn(door),
              (std::vector<std::string>{
                  "PLAYERS", "QUILL.PLR", "RUN.LOG", "SCORES.ASC", "SCORES.SCR",
                  "SCORES.SCR.bak", "ZORBA.PLR", "scores.ans"}));
  }
}

#ifdef _WIN32
// A list on a share, its bulletins and Old Timer's player file all named
// by the share's name, in each form it may take: the list is purged and the
// bulletins are written there, and the player file stays, outside the
// tree. The list that the name would stand for with its two separators
// read as one, on the current drive, is left as it was.
TEST(UncNames, AListOnAShareIsPurgedThereAndNowhereElse) {
  UncShare share;
  if (!share.available()) GTEST_SKIP() << "no share reaches a folder here";
  ScratchFolder here;  // the current folder, on the current drive
  const fs::path decoy =
      here.path().root_path() / share.unc().substr(2) / "SCORES.SCR";
  fs::create_directories(decoy.parent_path());
  std::ofstream(decoy, std::ios::binary) << Fixture("purge/SCORES.SCR");
  std::string slashed = share.unc();
  std::replace(slashed.begin(), slashed.end(), '\\', '/');
  const std::string local = share.path().string();
  // Each form, and the folder the message on the bulletins names.
  const std::pair<std::string, std::string> forms[] = {
      {share.unc(), share.unc()},
      {slashed, share.unc()},
      {"\\\\?\\UNC\\" + share.unc().substr(2), share.unc()},
      {"\\\\?\\" + local, local},
      {"\\\\.\\" + local, "\\\\.\\" + local}};
  for (const auto& [at, shown] : forms) {
    SCOPED_TRACE(at);
    for (const char* name : {"SCORES.ASC", "scores.ans"}) {
      fs::remove(share.path() / name);
    }
    auto named = [&](const std::string& list) {
      return Naming(list, at + "\\SCORES.ASC", at + "\\scores.ans",
                    at + "\\OLDTIMER.PLR");
    };
    std::ofstream(share.path() / "SCORES.SCR", std::ios::binary)
        << named(Fixture("purge/SCORES.SCR"));
    std::ofstream(share.path() / "OLDTIMER.PLR", std::ios::binary) << "saved";
    BinaryResult result = RunIn(here.path(), {at + "\\SCORES.SCR", "/purge:21"},
                                {{"MQUTIL_EXTRA_FIELDS", "1"}}, "", kToday);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(Contents(share.path() / "SCORES.SCR"),
              named(Fixture("purge/SCORES.SCR.after")));
    EXPECT_EQ(Contents(share.path() / "SCORES.ASC"),
              Fixture("purge/SCORES.ASC"));
    EXPECT_EQ(Contents(share.path() / "scores.ans"),
              Fixture("purge/scores.ans"));
    EXPECT_NE(result.out.find("Player file not deleted: " + at +
                              "\\OLDTIMER.PLR: outside the folder tree"),
              std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find("Bulletins written: " + shown + "\\SCORES.ASC, " +
                              shown + "\\scores.ans.\n"),
              std::string::npos)
        << result.out;
    EXPECT_TRUE(fs::exists(share.path() / "OLDTIMER.PLR"));
    EXPECT_EQ(Contents(decoy), Fixture("purge/SCORES.SCR"));
    EXPECT_EQ(NamesIn(decoy.parent_path()),
              std::vector<std::string>{"SCORES.SCR"});
    EXPECT_TRUE(fs::is_empty(here.path()));
  }
  fs::remove_all(decoy.parent_path());
  std::error_code ignored;
  fs::remove(decoy.parent_path().parent_path(), ignored);  // when empty
}

// Both programs carry the manifest that tells Windows they take paths
// longer than MAX_PATH and run as the user who starts them.
TEST(Manifest, BothProgramsDeclareThemselvesLongPathAware) {
  wchar_t self[MAX_PATH];
  DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  fs::path folder = fs::path(std::wstring(self, length)).parent_path();
  for (const char* program : {MQ38UTIL_BINARY, MQ38UTIL_TEST_BINARY}) {
    HMODULE image = ::LoadLibraryExW(
        (folder / program).wstring().c_str(), nullptr,
        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_TRUE(image) << program;
    HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(1),
                                  MAKEINTRESOURCEW(24));  // RT_MANIFEST
    ASSERT_TRUE(found) << program << " has no manifest";
    std::string manifest(
        static_cast<const char*>(::LockResource(::LoadResource(image, found))),
        ::SizeofResource(image, found));
    ::FreeLibrary(image);
    EXPECT_NE(manifest.find("<longPathAware xmlns=\"http://"
                            "schemas.microsoft.com/SMI/2016/"
                            "WindowsSettings\">true</longPathAware>"),
              std::string::npos)
        << program << ":\n"
        << manifest;
    EXPECT_NE(manifest.find("<requestedExecutionLevel level=\"asInvoker\""),
              std::string::npos)
        << program;
  }
}
#endif

}  // namespace
}  // namespace mq::e2e
