// The contract of doorlib/file_system.h, case by case, on every file layer
// the program has: the real layer of the platform the tests are built for
// (HostFileSystem: POSIX, or Windows under wine), in a scratch folder, and
// the in-memory fake the unit tests run on. Each layer reaches its scratch
// folder as the mapped drive T:, and a Place arranges and inspects the
// files there as another program would. A case that holds on some layers
// only says which (On), and one a place cannot arrange (a link on Windows,
// a folder an access list shuts under wine) is skipped there, saying so;
// what only one platform can show (access lists, set-id bits, mounts, the
// forms of a Windows name) is in that platform's own tests.
#include <gtest/gtest.h>

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <aclapi.h>
#include <sddl.h>
// clang-format on
#else
#include "as_nobody.h"
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

#include "doorlib/file_notes.h"
#include "doorlib/temporary_names.h"
#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/memory_file_system.h"
#include "doorlib/text_file.h"
#include "platform/host_file_system.h"
#include "scratch_folder.h"

namespace mq {
namespace {

namespace fs = std::filesystem;
using testing::FailureCode;
using testing::FailureOutcome;

enum class Layer { kPosix, kWindows, kMemory };

#ifdef _WIN32
constexpr Layer kHost = Layer::kWindows;
#else
constexpr Layer kHost = Layer::kPosix;
#endif

// A layer and its scratch folder (T:), with the means to arrange and read
// the files there from outside the layer. Names in the folder are given
// with '/' between their parts. What a place cannot arrange it says with
// false, and the case skips it there.
class Place {
 public:
  virtual ~Place() = default;
  virtual Layer layer() const = 0;
  virtual FileSystem& files() = 0;
  virtual void Put(const std::string& name, const std::string& bytes) = 0;
  virtual std::optional<std::string> Get(const std::string& name) = 0;
  // The names in a folder of it ("" the scratch folder), sorted: a leftover
  // shows here.
  virtual std::vector<std::string> Names(const std::string& folder = "") = 0;
  virtual void MakeFolder(const std::string& name) = 0;
  // Another program removes the file.
  virtual void Unlink(const std::string& name) = 0;
  // A symbolic link to target (a path from the link's folder).
  virtual bool MakeLink(const std::string& name, const std::string& target) = 0;
  virtual bool IsLink(const std::string& name) = 0;
  // The link made one that owner owns, and the layer's run one as the
  // superuser; false where the place cannot (Windows has no superuser).
  virtual bool OwnLinkAsSuperuser(const std::string& name, uint32_t owner) = 0;
  // The file made one that may be read but not written.
  virtual bool MakeReadOnly(const std::string& name) = 0;
  // The folder made one where no new file may be made, but whose files
  // may be written.
  virtual bool ShutFolder(const std::string& name) = 0;
  // Another process holds the file open, refusing a rename over it, until
  // LetRenamesThrough.
  virtual bool HoldAgainstRename(const std::string& name) = 0;
  virtual void LetRenamesThrough() = 0;
  // What op comes to (FailureOutcome), done as the user the place's refusals
  // are made for.
  virtual std::string Act(const std::function<void(FileSystem&)>& op) {
    return FailureOutcome([&] { op(files()); });
  }
  // The file as last written more than a day ago.
  virtual void MakeOld(const std::string& name) = 0;
  // Where another mount begins; false where the place cannot make one.
  virtual bool Mount(const std::string& name) = 0;
  // The file made one the system will not delete; false where the place
  // cannot (POSIX's superuser deletes in a read-only folder).
  virtual bool RefuseDeletion(const std::string& name) = 0;
};

class HostPlace : public Place {
 public:
  HostPlace()
      : files_(DriveMap(
            Environment{{"MQUTIL_DRIVE_T", scratch_.path().string()}})) {}
  ~HostPlace() override {
    LetRenamesThrough();
    std::error_code ignored;
    for (const fs::path& path : shut_) {
      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add,
                      ignored);
    }
#ifdef _WIN32
    for (const fs::path& path : denied_)
      SetAccess(path, L"D:P(A;OICI;FA;;;WD)");
#endif
  }
  Layer layer() const override { return kHost; }
  FileSystem& files() override { return files_; }
  void Put(const std::string& name, const std::string& bytes) override {
    scratch_.Write(name, bytes);
  }
  std::optional<std::string> Get(const std::string& name) override {
    if (!scratch_.Has(name)) return std::nullopt;
    return scratch_.Read(name);
  }
  std::vector<std::string> Names(const std::string& folder) override {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(scratch_.path() / folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  void MakeFolder(const std::string& name) override {
    fs::create_directories(scratch_.path() / name);
  }
  void Unlink(const std::string& name) override { scratch_.Remove(name); }
  // Windows gives a link only to a user with the right to make one.
  bool MakeLink(const std::string& name, const std::string& target) override {
    if (kHost == Layer::kWindows) return false;
    fs::create_symlink(target, scratch_.path() / name);
    return true;
  }
  bool IsLink(const std::string& name) override {
    return fs::is_symlink(scratch_.path() / name);
  }
  bool OwnLinkAsSuperuser(const std::string& name, uint32_t owner) override {
#ifdef _WIN32
    (void)name;
    (void)owner;
    return false;
#else
    return ::geteuid() == 0 &&
           ::lchown((scratch_.path() / name).c_str(), owner, owner) == 0;
#endif
  }
  bool MakeReadOnly(const std::string& name) override {
    Shut(scratch_.path() / name);
#ifdef _WIN32
    // Wine run by the superuser writes there all the same.
    HANDLE probe = ::CreateFileW(
        (scratch_.path() / name).c_str(), GENERIC_WRITE,
        FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (probe == INVALID_HANDLE_VALUE) return true;
    ::CloseHandle(probe);
    return false;
#else
    return true;
#endif
  }
  // POSIX: a folder the user may not write (the file in it writable by
  // all, so that only the new file is refused). Windows: a folder whose
  // access list lets everyone do anything in it but add a file, which wine,
  // keeping no access lists, cannot refuse.
  bool ShutFolder(const std::string& name) override {
#ifdef _WIN32
    if (UnderWine()) return false;
    denied_.push_back(scratch_.path() / name);
    SetAccess(denied_.back(), L"D:P(D;;0x2;;;WD)(A;OICI;FA;;;WD)");
#else
    for (const auto& entry : fs::directory_iterator(scratch_.path() / name)) {
      fs::permissions(entry.path(), fs::perms::all & ~fs::perms::owner_exec &
                                        ~fs::perms::group_exec &
                                        ~fs::perms::others_exec);
    }
    Shut(scratch_.path() / name);
#endif
    return true;
  }
  // A reader that does not share deletion stands in a rename's way.
  bool HoldAgainstRename(const std::string& name) override {
#ifdef _WIN32
    reader_ = ::CreateFileW((scratch_.path() / name).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, 0, nullptr);
    return reader_ != INVALID_HANDLE_VALUE;
#else
    (void)name;
    return false;
#endif
  }
  void LetRenamesThrough() override {
#ifdef _WIN32
    if (reader_ != INVALID_HANDLE_VALUE) ::CloseHandle(reader_);
    reader_ = INVALID_HANDLE_VALUE;
#endif
  }
#ifndef _WIN32
  // The superuser writes where the system would refuse others: as root,
  // the operation is done by the user nobody.
  std::string Act(const std::function<void(FileSystem&)>& op) override {
    return e2e::AsNobody([&] { return Place::Act(op); });
  }
#endif
  void MakeOld(const std::string& name) override {
    fs::last_write_time(
        scratch_.path() / name,
        fs::file_time_type::clock::now() - std::chrono::hours(25));
  }
  bool Mount(const std::string&) override { return false; }
  // POSIX refuses a deletion in a folder without write permission, Windows
  // the deletion of a read-only file.
  bool RefuseDeletion(const std::string& name) override {
    fs::path shut = scratch_.path() / name;
    if (kHost == Layer::kPosix) shut = shut.parent_path();
    Shut(shut);
    if (kHost == Layer::kWindows) return true;
    std::ofstream probe(shut / "probe");
    return !probe;  // the superuser writes there all the same
  }

 private:
  // Made read-only, and given back at the end.
  void Shut(const fs::path& path) {
    fs::permissions(path,
                    fs::perms::owner_write | fs::perms::group_write |
                        fs::perms::others_write,
                    fs::perm_options::remove);
    shut_.push_back(path);
  }
#ifdef _WIN32
  static bool UnderWine() {
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    return ntdll && ::GetProcAddress(ntdll, "wine_get_version");
  }
  static void SetAccess(const fs::path& path, const wchar_t* sddl) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    BOOL present = FALSE, defaulted = FALSE;
    PACL dacl = nullptr;
    ::ConvertStringSecurityDescriptorToSecurityDescriptorW(
        sddl, SDDL_REVISION_1, &descriptor, nullptr);
    ::GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted);
    std::wstring name = path.wstring();
    ::SetNamedSecurityInfoW(
        name.data(), SE_FILE_OBJECT,
        DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION,
        nullptr, nullptr, dacl, nullptr);
    ::LocalFree(descriptor);
  }
  HANDLE reader_ = INVALID_HANDLE_VALUE;
  std::vector<fs::path> denied_;  // access lists to give back
#endif

  e2e::ScratchFolder scratch_;
  HostFileSystem files_;
  std::vector<fs::path> shut_;  // made read-only, to be given back
};

class MemoryPlace : public Place {
 public:
  MemoryPlace() {
    fake_.drives = DriveMap(Environment{{"MQUTIL_DRIVE_T", "SCRATCH"}});
    fake_.folders.insert("SCRATCH");
  }
  Layer layer() const override { return Layer::kMemory; }
  FileSystem& files() override { return fake_; }
  void Put(const std::string& name, const std::string& bytes) override {
    fake_.files["SCRATCH/" + name] = bytes;
  }
  std::optional<std::string> Get(const std::string& name) override {
    return fake_.Contents("SCRATCH/" + name);
  }
  std::vector<std::string> Names(const std::string& folder) override {
    return fake_.NamesIn("SCRATCH/" + folder);
  }
  void MakeFolder(const std::string& name) override {
    fake_.folders.insert("SCRATCH/" + name);
  }
  void Unlink(const std::string& name) override {
    fake_.files.erase("SCRATCH/" + name);
  }
  bool MakeLink(const std::string& name, const std::string& target) override {
    fake_.links["SCRATCH/" + name] = target;
    return true;
  }
  bool OwnLinkAsSuperuser(const std::string& name, uint32_t owner) override {
    fake_.owners["SCRATCH/" + name] = owner;
    fake_.superuser = true;
    return true;
  }
  bool IsLink(const std::string& name) override {
    return fake_.links.count("SCRATCH/" + name) != 0;
  }
  bool MakeReadOnly(const std::string& name) override {
    fake_.readOnly.insert("SCRATCH/" + name);
    return true;
  }
  bool ShutFolder(const std::string& name) override {
    fake_.shut.insert("SCRATCH/" + name);
    return true;
  }
  // As Windows without the rename by handle (wine): the lock goes first.
  bool HoldAgainstRename(const std::string& name) override {
    fake_.heldAgainstRename.insert("SCRATCH/" + name);
    fake_.renameLetsTheLockGo = true;
    return true;
  }
  void LetRenamesThrough() override { fake_.heldAgainstRename.clear(); }
  void MakeOld(const std::string& name) override {
    fake_.ageSeconds["SCRATCH/" + name] = 25 * 3600;
  }
  bool Mount(const std::string& name) override {
    fake_.mounts.insert("SCRATCH/" + name);
    return true;
  }
  bool RefuseDeletion(const std::string& name) override {
    fake_.FailAt("unlink", "SCRATCH/" + name);
    return true;
  }

 private:
  testing::MemoryFileSystem fake_;
};

using PlaceMaker = std::function<std::unique_ptr<Place>()>;

class FileSystemContract : public ::testing::TestWithParam<PlaceMaker> {
 protected:
  void SetUp() override { place_ = GetParam()(); }

  FileSystem& files() { return place_->files(); }
  // True where the case holds on this layer; the others skip it.
  bool On(std::initializer_list<Layer> layers) const {
    return std::find(layers.begin(), layers.end(), place_->layer()) !=
           layers.end();
  }
  void Replace(const std::string& name, const std::string& bytes,
               std::unique_ptr<LockedFile> lock = nullptr,
               IfMadeMeanwhile ifMade = IfMadeMeanwhile::kGiveWay) {
    auto replacement =
        lock ? lock->Replace(ifMade) : files().Replace(name, ifMade);
    replacement->Write(bytes);
    replacement->Commit();
  }
  std::unique_ptr<LockedFile> Locked(const std::string& name) {
    auto lock = files().OpenLocked(name);
    lock->Lock();
    return lock;
  }
  // A whole-file lock another writer holds, as a door node does.
  std::unique_ptr<LockedFile> Peer(const std::string& name) {
    return Locked(name);
  }
  std::unique_ptr<FileLock> ReadLocked(const std::string& name,
                                       double waitSeconds = 0) {
    auto lock = files().OpenReadLocked(name);
    lock->Lock(waitSeconds);
    return lock;
  }
  static std::string Read(InputFile& input) { return ReadAll(input, 1000); }
  // The failure op ends in; none (code 0) where it ends normally.
  static Failure FailureOf(const std::function<void()>& op) {
    try {
      op();
    } catch (const Failure& failure) {
      return failure;
    }
    return {};
  }
  using Names = std::vector<std::string>;

  std::unique_ptr<Place> place_;
};

// How the layer finds a name: in any case, and through nothing but the
// system's own means.
TEST_P(FileSystemContract, ANameIsFoundWhateverTheCaseOfItsLetters) {
  place_->Put("SCORES.SCR", "abc");
  place_->MakeFolder("SUB");
  EXPECT_TRUE(files().Exists("T:scores.scr"));
  EXPECT_TRUE(files().Exists("T:sub"));  // there, though no file
  EXPECT_FALSE(files().Exists("T:B.SCR"));
  EXPECT_FALSE(files().Exists("T:NOPE\\B.SCR"));
  EXPECT_EQ(Read(*files().OpenRead("t:/Scores.Scr")), "abc");
  EXPECT_EQ(Read(*files().OpenRead("T:SUB\\..\\.\\scores.scr")), "abc");
  Replace("T:scores.scr", "new");
  EXPECT_EQ(place_->Get("SCORES.SCR"), "new");
  EXPECT_EQ(place_->Names(), (Names{"SCORES.SCR", "SUB"}));
  files().Remove("T:Scores.scr");
  EXPECT_EQ(place_->Names(), Names{"SUB"});
}

// What each operation gives for a name that has no file to give it.
TEST_P(FileSystemContract, EachOperationFailsWithItsCode) {
  place_->Put("A.SCR", "a");
  place_->MakeFolder("SUB");
  using Op = std::function<void(FileSystem&, const std::string&)>;
  const Op exists = [](FileSystem& f, const std::string& n) { f.Exists(n); };
  const Op read = [](FileSystem& f, const std::string& n) { f.OpenRead(n); };
  const Op lock = [](FileSystem& f, const std::string& n) { f.OpenLocked(n); };
  const Op readLock = [](FileSystem& f, const std::string& n) {
    auto lock = f.OpenReadLocked(n);
    lock->Lock();
    lock->Read();
  };
  const Op lockNow = [](FileSystem& f, const std::string& n) {
    f.OpenLocked(n)->Lock();
  };
  const Op replace = [](FileSystem& f, const std::string& n) { f.Replace(n); };
  const Op remove = [](FileSystem& f, const std::string& n) { f.Remove(n); };
  const Op resolve = [](FileSystem& f, const std::string& n) { f.Resolve(n); };
  const std::initializer_list<Layer> all = {Layer::kPosix, Layer::kWindows,
                                            Layer::kMemory};
  const std::string kUnc = "\\\\FILESERVER\\BBS\\SCORES.SCR";
  struct Case {
    const char* op;
    const Op& run;
    std::string name;
    int16_t code;
    std::initializer_list<Layer> on;
  } cases[] = {
      {"read", read, "", code::kBadFileName, all},
      {"exists", exists, "", code::kBadFileName, all},
      // A part past the system's limit; Windows counts it missing.
      {"exists",
       exists,
       "T:" + std::string(300, 'x'),
       code::kBadFileName,
       {Layer::kPosix, Layer::kMemory}},
      {"exists", exists, "T:" + std::string(300, 'x'), 0, {Layer::kWindows}},
      {"read", read, "T:MISSING.SCR", code::kFileNotFound, all},
      {"remove", remove, "T:MISSING.SCR", code::kFileNotFound, all},
      // A folder that is not there, for every operation.
      {"read", read, "T:NOPE\\X.SCR", code::kPathNotFound, all},
      {"read lock", readLock, "T:NOPE\\X.SCR", code::kPathNotFound, all},
      {"lock", lockNow, "T:NOPE\\X.SCR", code::kPathNotFound, all},
      {"replace", replace, "T:NOPE\\X.SCR", code::kPathNotFound, all},
      // ".." is a step the system takes from the folder reached, and from
      // a folder that is not there, or from a file, it leads nowhere.
      // Windows takes it from the name's text, as it makes its names whole.
      {"read",
       read,
       "T:NOPE\\..\\A.SCR",
       code::kPathNotFound,
       {Layer::kPosix, Layer::kMemory}},
      {"read",
       read,
       "T:A.SCR\\..\\A.SCR",
       code::kPathNotFound,
       {Layer::kPosix, Layer::kMemory}},
      {"read", read, "T:NOPE\\..\\A.SCR", 0, {Layer::kWindows}},
      // A name without a file can be read-locked, but holds nothing to read.
      {"read lock", readLock, "T:MISSING.SCR", code::kFileNotFound, all},
      // A name has a path however long; the system's limits count where a
      // file is opened.
      {"resolve", resolve, "T:" + std::string(300, 'x'), 0, all},
      // Only a regular file is read or replaced.
      {"read", read, "T:SUB", code::kPathFileAccess, all},
      {"lock", lock, "T:SUB", code::kPathFileAccess, all},
      {"read lock", readLock, "T:SUB", code::kPathFileAccess, all},
      {"replace", replace, "T:SUB", code::kPathFileAccess, all},
      {"remove", remove, "T:SUB", code::kPathFileAccess, all},
      // A file where a folder should be.
      {"exists",
       exists,
       "T:A.SCR\\B.SCR",
       code::kPathNotFound,
       {Layer::kPosix, Layer::kMemory}},
      // A drive letter stands for a folder only through its variable; on
      // Windows it is a real drive.
      {"read",
       read,
       "Q:\\X.SCR",
       code::kPathNotFound,
       {Layer::kPosix, Layer::kMemory}},
      {"read",
       read,
       "C:\\NO-SUCH-FILE.SCR",
       code::kPathNotFound,
       {Layer::kPosix, Layer::kMemory}},
      {"read",
       read,
       "C:\\NO-SUCH-FILE.SCR",
       code::kFileNotFound,
       {Layer::kWindows}},
      // A UNC name has a path on Windows alone; elsewhere it is never
      // taken for one at the root.
      {"exists",
       exists,
       kUnc,
       code::kBadFileName,
       {Layer::kPosix, Layer::kMemory}},
      {"read", read, kUnc, code::kBadFileName, {Layer::kPosix, Layer::kMemory}},
      {"replace",
       replace,
       kUnc,
       code::kBadFileName,
       {Layer::kPosix, Layer::kMemory}},
  };
  for (const Case& c : cases) {
    if (!On(c.on)) continue;
    EXPECT_EQ(FailureCode([&] { c.run(files(), c.name); }), c.code)
        << c.op << " " << c.name;
  }
  EXPECT_EQ(place_->Get("A.SCR"), "a");
  if (!On({Layer::kPosix, Layer::kMemory})) return;
  const std::pair<std::string, std::string> notes[] = {
      {"Q:\\X.SCR", UnmappedDriveNote('Q')}, {kUnc, UncNameNote()}};
  for (const auto& [name, note] : notes) {
    try {
      files().OpenRead(name);
      ADD_FAILURE() << name << " was read";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.notes, Names{note}) << name;
    }
  }
}

// A replacement is seen by no one until it is committed, and then whole;
// one given up leaves nothing behind, with a lock or without one.
TEST_P(FileSystemContract, AReplacementAppearsWholeOrNotAtAll) {
  place_->Put("SCORES.SCR", "old");
  auto replacement = files().Replace("T:SCORES.SCR");
  replacement->Write("new ");
  EXPECT_EQ(place_->Get("SCORES.SCR"), "old");
  replacement->Write("file");
  replacement->Commit();
  EXPECT_EQ(place_->Get("SCORES.SCR"), "new file");
  EXPECT_EQ(place_->Names(), Names{"SCORES.SCR"});
  for (const char* name : {"T:SCORES.SCR", "T:NEW.SCR"}) {
    files().Replace(name)->Write("half");
    Locked(name)->Replace(IfMadeMeanwhile::kGiveWay)->Write("half");
  }
  EXPECT_EQ(place_->Get("SCORES.SCR"), "new file");
  EXPECT_EQ(place_->Names(), Names{"SCORES.SCR"});
}

// A copy takes its name whole at the commit, over whatever had it, and
// leaves its original as it was; one given up leaves nothing.
TEST_P(FileSystemContract, ACopyTakesItsNameWholeAndLeavesTheOriginal) {
  place_->Put("SCORES.SCR", "list");
  place_->Put("SCORES.SCR.bak", "older");
  place_->MakeFolder("SUB");
  files().ReplaceCopy("T:SCORES.SCR.bak", "T:SCORES.SCR")->Write("half");
  EXPECT_EQ(place_->Get("SCORES.SCR.bak"), "older");
  for (const char* name : {"T:scores.scr.bak", "T:NEW.BAK"}) {
    auto copy = files().ReplaceCopy(name, "t:scores.scr");
    copy->Write("list");
    EXPECT_EQ(place_->Get("NEW.BAK"), std::nullopt);
    copy->Commit();
  }
  EXPECT_EQ(place_->Get("SCORES.SCR.bak"), "list");
  EXPECT_EQ(place_->Get("NEW.BAK"), "list");
  EXPECT_EQ(place_->Get("SCORES.SCR"), "list");
  EXPECT_EQ(place_->Names(),
            (Names{"NEW.BAK", "SCORES.SCR", "SCORES.SCR.bak", "SUB"}));
  EXPECT_EQ(FailureCode([&] { files().ReplaceCopy("T:X.BAK", "T:GONE.SCR"); }),
            code::kFileNotFound);
  EXPECT_EQ(FailureCode([&] { files().ReplaceCopy("T:SUB", "T:SCORES.SCR"); }),
            code::kPathFileAccess);
}

// Lines appended go to the end, each with the host's line end, into a file
// made where none was; only a regular file is appended to.
TEST_P(FileSystemContract, AnAppendAddsWholeLinesAtTheEnd) {
  const std::string end = place_->layer() == Layer::kWindows ? "\r\n" : "\n";
  place_->MakeFolder("SUB");
  files().OpenAppend("T:RUN.LOG")->AppendLine("one");
  EXPECT_EQ(place_->Get("RUN.LOG"), "one" + end);
  auto log = files().OpenAppend("t:run.log");
  auto other = files().OpenAppend("T:RUN.LOG");
  log->AppendLine("two\tfields");
  other->AppendLine("three");
  log->AppendLine("");
  EXPECT_EQ(place_->Get("RUN.LOG"),
            "one" + end + "two\tfields" + end + "three" + end + end);
  EXPECT_EQ(FailureCode([&] { files().OpenAppend("T:SUB"); }),
            code::kPathFileAccess);
  EXPECT_EQ(FailureCode([&] { files().OpenAppend("T:NOPE\\RUN.LOG"); }),
            code::kPathNotFound);
  EXPECT_EQ(place_->Names(), (Names{"RUN.LOG", "SUB"}));
}

// A name that had no file, and another writer made one meanwhile: a list
// gives way to it, a bulletin (made again from the list) replaces it.
TEST_P(FileSystemContract, ANewFileGivesWayToOneMadeMeanwhileOrReplacesIt) {
  for (IfMadeMeanwhile ifMade :
       {IfMadeMeanwhile::kGiveWay, IfMadeMeanwhile::kReplace}) {
    bool givesWay = ifMade == IfMadeMeanwhile::kGiveWay;
    if (place_->Get("NEW.SCR")) files().Remove("T:NEW.SCR");
    auto lock = Locked("T:NEW.SCR");  // nothing has the name: nothing made
    EXPECT_EQ(place_->Names(), Names{});
    auto replacement = lock->Replace(ifMade);
    replacement->Write("mine");
    place_->Put("NEW.SCR", "theirs");
    EXPECT_EQ(FailureCode([&] { replacement->Commit(); }),
              givesWay ? code::kPermissionDenied : 0);
    replacement.reset();
    EXPECT_EQ(place_->Get("NEW.SCR"), givesWay ? "theirs" : "mine");
    EXPECT_EQ(place_->Names(), Names{"NEW.SCR"});
  }
}

// A lock another writer holds is refused at once, and again once a wait
// is spent, as held elsewhere; once let go, it is had, and the file read
// and replaced through it.
TEST_P(FileSystemContract, ALockHeldElsewhereIsRefusedUntilItIsLetGo) {
  place_->Put("SCORES.SCR", "old");
  auto peer = Peer("T:SCORES.SCR");
  auto lock = files().OpenLocked("T:SCORES.SCR");
  for (double wait : {0.0, 0.2}) {
    try {
      lock->Lock(wait);
      ADD_FAILURE() << "the lock was taken";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, code::kPermissionDenied);
      EXPECT_TRUE(failure.heldElsewhere);
    }
  }
  peer.reset();
  lock->Lock();
  EXPECT_EQ(Read(*lock->Read()), "old");
  Replace("T:SCORES.SCR", "new", std::move(lock));
  EXPECT_EQ(place_->Get("SCORES.SCR"), "new");
  EXPECT_EQ(place_->Names(), Names{"SCORES.SCR"});
}

// A read lock shares the file with other readers and keeps out writers,
// and a writer's lock keeps it out until it is let go; the file is read
// through it.
TEST_P(FileSystemContract, AReadLockSharesTheFileWithReadersOnly) {
  place_->Put("SCORES.SCR", "list");
  auto reader = ReadLocked("T:SCORES.SCR");
  auto another = ReadLocked("t:scores.scr");
  EXPECT_EQ(Read(*another->Read()), "list");
  try {
    Peer("T:SCORES.SCR");
    ADD_FAILURE() << "a writer came in while the file was read";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kPermissionDenied);
    EXPECT_TRUE(failure.heldElsewhere);
  }
  reader.reset();
  another.reset();
  auto writer = Peer("T:SCORES.SCR");
  for (double wait : {0.0, 0.2}) {
    try {
      ReadLocked("T:SCORES.SCR", wait);
      ADD_FAILURE() << "the read lock was taken past a writer";
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, code::kPermissionDenied);
      EXPECT_TRUE(failure.heldElsewhere);
    }
  }
  writer.reset();
  EXPECT_EQ(Read(*ReadLocked("T:SCORES.SCR")->Read()), "list");
  EXPECT_EQ(place_->Get("SCORES.SCR"), "list");
  EXPECT_EQ(place_->Names(), Names{"SCORES.SCR"});
}

// The lock is held until the new file is in place: a peer that tries
// meanwhile is refused, one that tries after locks the new file.
TEST_P(FileSystemContract, TheLockIsHeldUntilTheNewFileIsInPlace) {
  place_->Put("SCORES.SCR", "old");
  auto replacement = Locked("T:SCORES.SCR")->Replace(IfMadeMeanwhile::kGiveWay);
  replacement->Write("new");
  EXPECT_EQ(FailureCode([&] { Peer("T:SCORES.SCR"); }),
            code::kPermissionDenied);
  replacement->Commit();
  EXPECT_EQ(Read(*Peer("T:SCORES.SCR")->Read()), "new");
}

// A writer that waits for the lock while its holder puts a new file in
// place gets the lock on the new file, and reads what the holder wrote.
// (On Windows the waiter's open handle stands in the way of the holder's
// rename where it cannot rename by handle, as under wine: the Windows
// layer's own tests show what it does then.)
TEST_P(FileSystemContract, ALockFollowsAFileReplacedMeanwhile) {
  if (!On({Layer::kPosix, Layer::kMemory})) GTEST_SKIP() << "a handle held";
  place_->Put("SCORES.SCR", "old");
  auto peer = Peer("T:SCORES.SCR");
  auto lock = files().OpenLocked("T:SCORES.SCR");
  EXPECT_EQ(FailureCode([&] { lock->Lock(); }), code::kPermissionDenied);
  Replace("T:SCORES.SCR", "newer", std::move(peer));
  auto next = Peer("T:SCORES.SCR");  // another node locks the new file
  EXPECT_EQ(FailureCode([&] { lock->Lock(); }), code::kPermissionDenied);
  next.reset();
  lock->Lock();
  EXPECT_EQ(Read(*lock->Read()), "newer");
  Replace("T:SCORES.SCR", "mine", std::move(lock));
  EXPECT_EQ(place_->Get("SCORES.SCR"), "mine");
}

// A wait takes the lock the moment its holder lets it go. (The fake does
// not wait: a lock it finds held is refused as one whose wait ran out.)
TEST_P(FileSystemContract, AWaitTakesTheLockOnceItsHolderLetsGo) {
  if (!On({Layer::kPosix, Layer::kWindows})) GTEST_SKIP() << "no waiting";
  place_->Put("SCORES.SCR", "old");
  auto peer = Peer("T:SCORES.SCR");
  auto lock = files().OpenLocked("T:SCORES.SCR");
  std::thread letsGo([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    peer.reset();
  });
  lock->Lock(30);
  letsGo.join();
  EXPECT_EQ(Read(*lock->Read()), "old");
}

// A writer clears away the leftovers of its own file's temporary names:
// without the lock those a day old, under it every one; another file's
// stay.
TEST_P(FileSystemContract, LeftoversOfTheFilesOwnTemporaryNamesAreCleared) {
  const std::string fresh = TemporaryPrefix("SCORES.SCR") + "fresh1";
  const std::string stale = TemporaryPrefix("SCORES.SCR") + "stale1";
  const std::string other = TemporaryPrefix("OTHER.SCR") + "stale2";
  place_->Put("SCORES.SCR", "old");
  for (const std::string& name : {fresh, stale, other}) {
    place_->Put(name, "left by a kill");
  }
  place_->MakeOld(stale);
  place_->MakeOld(other);
  Replace("T:SCORES.SCR", "new");
  EXPECT_EQ(place_->Names(), (Names{other, fresh, "SCORES.SCR"}));
  Replace("T:SCORES.SCR", "newer", Locked("T:SCORES.SCR"));
  EXPECT_EQ(place_->Names(), (Names{other, "SCORES.SCR"}));
}

// Each folder flushed once; one that cannot be opened to be flushed is a
// failure, with the note that the file may not be on disk yet.
TEST_P(FileSystemContract, AFolderThatCannotBeFlushedIsAFailure) {
  place_->Put("SCORES.SCR", "list");
  files().SyncFolders({"T:SCORES.SCR", "T:scores.asc", "T:SCORES.SCR"});
  try {
    files().SyncFolders({"T:SCORES.SCR", "T:GONE\\SCORES.ASC"});
    ADD_FAILURE() << "a missing folder was flushed";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kDeviceIo);
    EXPECT_EQ(failure.file.given, "T:GONE\\SCORES.ASC");
    EXPECT_EQ(failure.notes,
              Names{"T:GONE\\SCORES.ASC is in place, but may not be on disk "
                    "yet: its folder could not be flushed."});
  }
}

// What a name stands for: two names of one file have its identity; a name
// without a file has only its folder's; one that cannot be taken apart
// has no facts but its text.
TEST_P(FileSystemContract, IdentifyTellsTheFileAndTheFolderANameStandsFor) {
  place_->Put("SCORES.SCR", "list");
  place_->MakeFolder("SUB");
  NameFacts list = files().Identify("T:SCORES.SCR");
  NameFacts again = files().Identify("t:\\scores.scr");
  NameFacts fresh = files().Identify("T:NEW.ASC");
  NameFacts sub = files().Identify("T:SUB\\NEW.ASC");
  NameFacts gone = files().Identify("T:GONE\\NEW.ASC");
  ASSERT_TRUE(list.file && list.folder);
  EXPECT_EQ(again.file, list.file);
  EXPECT_EQ(fresh.file, std::nullopt);
  EXPECT_EQ(fresh.folder, list.folder);
  EXPECT_EQ(fresh.base, "NEW.ASC");
  ASSERT_TRUE(sub.folder);
  EXPECT_NE(sub.folder, list.folder);
  EXPECT_EQ(gone.folder, std::nullopt);
  NameFacts none = files().Identify("");
  EXPECT_EQ(none.path, "");
  EXPECT_FALSE(none.file || none.folder);
}

// Every way a player file stays, or goes, by the rules of player_files.h.
TEST_P(FileSystemContract, APlayerFileGoesOnlyInTheSafeForm) {
  for (const char* folder : {"PLAYERS", "MOUNTED", "SHUT", "A_FOLDER.PLR"}) {
    place_->MakeFolder(folder);
  }
  for (const char* name :
       {"SCORES.SCR", "SCORES.ASC", "A..B", "PLAYERS/ZORBA.PLR",
        "PLAYERS/QUILL.PLR", "MOUNTED/X.PLR", "SHUT/KEPT.PLR"}) {
    place_->Put(name, "x");
  }
  const std::string temporary = TemporaryPrefix("SCORES.SCR") + "a1b2c3";
  place_->Put(temporary, "half a list");
  const std::string kPart(200, 'p');
  place_->MakeFolder(kPart + "/" + kPart);
  place_->Put(kPart + "/" + kPart + "/DEEP.PLR", "x");
  bool mounted = place_->Mount("MOUNTED");
  bool shut = place_->RefuseDeletion("SHUT/KEPT.PLR");
  const std::initializer_list<Layer> all = {Layer::kPosix, Layer::kWindows,
                                            Layer::kMemory};
  struct Case {
    std::string name;
    Removal removal;
    std::initializer_list<Layer> on;
  } cases[] = {
      {"T:scores.scr", Removal::kListOrBulletin, all},  // the list, in lower
      {"T:Scores.Asc", Removal::kListOrBulletin, all},
      // One of the run's own files that is not there yet (a log, a backup).
      {"T:run.log", Removal::kListOrBulletin, all},
      {"T:" + temporary, Removal::kTemporary, all},
      {"T:A..B", Removal::kRemoved, all},
      {"Q:X.PLR", Removal::kOutsideTree, all},  // an unmapped drive
      {"T:PLAYERS\\..\\SCORES.SCR", Removal::kOutsideTree, all},
      {"\\ETC\\PASSWD", Removal::kOutsideTree, all},
      {"T:A_FOLDER.PLR", Removal::kNotRegular, all},
      {"T:PLAYERS\\.", Removal::kNotRegular, all},
      {"T:PLAYERS\\NOBODY.PLR", Removal::kNotFound, all},
      {"T:NOWHERE\\X.PLR", Removal::kNotFound, all},
      {"T:" + std::string(300, 'N'), Removal::kNameTooLong, all},
      {"T:" + std::string(5000, 'N'), Removal::kNameTooLong, all},
      // A way longer than Windows's old MAX_PATH is walked as any other.
      {"T:" + kPart + "\\" + kPart + "\\DEEP.PLR", Removal::kRemoved, all},
      // A share on a server is outside the tree, on every system.
      {"\\\\SERVER\\SHARE\\X.PLR", Removal::kOutsideTree, all},
      {"//SERVER/SHARE/SCORES.SCR", Removal::kOutsideTree, all},
      // A file on the way: Windows says the folder is not there.
      {"T:SCORES.SCR\\X.PLR",
       Removal::kOutsideTree,
       {Layer::kPosix, Layer::kMemory}},
      {"T:SCORES.SCR\\X.PLR", Removal::kNotFound, {Layer::kWindows}},
      {"T:players\\zorba.plr", Removal::kRemoved, all},
      {"T:PLAYERS\\ZORBA.PLR", Removal::kNotFound, all},  // gone already
  };
  // Checked first, which gives each verdict a removal gives and deletes
  // nothing (a name passed counts as gone for the checks after it), then
  // removed.
  const Names before = place_->Names();
  for (bool deleting : {false, true}) {
    auto players = files().PlayerFilesKeeping(
        {"T:SCORES.SCR", "T:scores.asc", "T:RUN.LOG"});
    auto judge = [&](const std::string& name) {
      return deleting ? players->Remove(name) : players->Check(name);
    };
    for (const Case& c : cases) {
      if (!On(c.on)) continue;
      EXPECT_EQ(judge(c.name), c.removal) << c.name.substr(0, 40) << deleting;
    }
    if (mounted) {
      EXPECT_EQ(judge("T:MOUNTED\\X.PLR"), Removal::kBehindMount);
    }
    if (shut) {
      EXPECT_EQ(judge("T:SHUT\\KEPT.PLR"), Removal::kRefusedBySystem);
      EXPECT_EQ(place_->Get("SHUT/KEPT.PLR"), "x");
    }
    if (deleting) break;
    EXPECT_EQ(place_->Names(), before);
    EXPECT_EQ(place_->Get("PLAYERS/ZORBA.PLR"), "x");
    EXPECT_EQ(place_->Get("A..B"), "x");
  }
  EXPECT_EQ(place_->Get("SCORES.SCR"), "x");
  EXPECT_EQ(place_->Get(temporary), "half a list");
  EXPECT_EQ(place_->Get("A..B"), std::nullopt);
  EXPECT_EQ(place_->Get("PLAYERS/QUILL.PLR"), "x");
  EXPECT_EQ(place_->Get(kPart + "/" + kPart + "/DEEP.PLR"), std::nullopt);
}

// A name's folders are found in any case, for every file made in them: a
// new file, a log and the writer's clearing of its leftovers all go to the
// folder that is there, and no second folder of the name appears.
TEST_P(FileSystemContract, AFolderNamedInAnotherCaseIsTheOneThatIsThere) {
  const std::string stale = TemporaryPrefix("SCORES.SCR") + "stale1";
  place_->MakeFolder("SUB");
  place_->Put("SUB/SCORES.SCR", "old");
  place_->Put("SUB/" + stale, "left by a kill");
  place_->MakeOld("SUB/" + stale);
  Replace("T:sub\\scores.scr", "new");
  Replace("T:sub\\NEW.SCR", "made");
  files().OpenAppend("T:Sub\\RUN.LOG")->AppendLine("logged");
  EXPECT_EQ(place_->Names(), Names{"SUB"});
  EXPECT_EQ(place_->Names("SUB"), (Names{"NEW.SCR", "RUN.LOG", "SCORES.SCR"}));
  EXPECT_EQ(place_->Get("SUB/SCORES.SCR"), "new");
  EXPECT_EQ(place_->Get("SUB/NEW.SCR"), "made");
}

// A log another program removed meanwhile takes the lines still written to
// it, as the open file it is, and is not made again. (On Windows the name
// may stay until the log is closed.)
TEST_P(FileSystemContract, ALogRemovedMeanwhileIsNotMadeAgain) {
  auto log = files().OpenAppend("T:RUN.LOG");
  log->AppendLine("one");
  place_->Unlink("RUN.LOG");
  EXPECT_EQ(FailureCode([&] { log->AppendLine("two"); }), 0);
  if (On({Layer::kPosix, Layer::kMemory})) {
    EXPECT_EQ(place_->Names(), Names{});
  }
}

// A folder that will not take the new file is named in the report, with
// the user the run acts as: the file itself is not at fault, and stays.
TEST_P(FileSystemContract, AFolderThatRefusesTheNewFileIsNamedWithTheUser) {
  place_->MakeFolder("SHUT");
  place_->Put("SHUT/SCORES.SCR", "old");
  const std::string folder = files().Resolve("T:SHUT");
  if (!place_->ShutFolder("SHUT")) {
    GTEST_SKIP() << "no folder here refuses a new file (wine keeps no "
                    "access control lists)";
  }
  std::string outcome = place_->Act([](FileSystem& f) {
    auto replacement = f.Replace("T:SHUT\\SCORES.SCR");
    replacement->Write("new");
    replacement->Commit();
  });
  const std::string why =
      " make the new file there: every file is written beside the old one, "
      "then renamed over it.";
  const std::string note = "70\nThe folder " + folder + " does not let user ";
  EXPECT_EQ(outcome.substr(0, note.size()), note) << outcome;
  EXPECT_TRUE(outcome.ends_with(why)) << outcome;
  EXPECT_EQ(std::count(outcome.begin(), outcome.end(), '\n'), 1) << outcome;
  EXPECT_EQ(place_->Get("SHUT/SCORES.SCR"), "old");
  EXPECT_EQ(place_->Names("SHUT"), Names{"SCORES.SCR"});
  // A check of the write foretells it (on Windows the write alone tells
  // who may write a folder).
  std::string checked = place_->Act([](FileSystem& f) {
    f.CheckWrite("T:SHUT\\SCORES.SCR", FileSystem::WriteCheck::kEverything);
  });
  EXPECT_EQ(checked, place_->layer() == Layer::kWindows ? "" : outcome);
}

// Opening for writing is where a read-only file is refused, as the system
// refuses it for an in-place write, with a lock and without; it is still
// read.
TEST_P(FileSystemContract, AReadOnlyFileIsRefusedBeforeItIsReplaced) {
  place_->Put("READONLY.SCR", "keep");
  if (!place_->MakeReadOnly("READONLY.SCR")) {
    GTEST_SKIP() << "the system writes a read-only file here";
  }
  EXPECT_EQ(place_->Act([](FileSystem& f) { f.Replace("T:READONLY.SCR"); }),
            "70");
  EXPECT_EQ(place_->Act(
                [](FileSystem& f) { f.OpenLocked("T:readonly.scr")->Lock(); }),
            "70");
  EXPECT_EQ(place_->Act([](FileSystem& f) {
    f.CheckWrite("T:READONLY.SCR", FileSystem::WriteCheck::kEverything);
  }),
            "70");
  EXPECT_EQ(Read(*files().OpenRead("T:READONLY.SCR")), "keep");
  EXPECT_EQ(place_->Names(), Names{"READONLY.SCR"});
}

// A check of a write fails as the write would before its first byte, and
// writes nothing: a folder on the way that is not there, named; a folder
// in the file's place. A name a write would take passes.
TEST_P(FileSystemContract, ACheckOfAWriteFailsAsTheWriteWould) {
  place_->MakeFolder("SUB/DIR");
  place_->Put("SUB/OLD.SCR", "old");
  using Check = FileSystem::WriteCheck;
  struct Case {
    const char* name;
    std::string outcome;
  };
  const std::string missing =
      files().Resolve("T:SUB") +
      (place_->layer() == Layer::kWindows ? "\\" : "/") + "NOPE";
  const Case cases[] = {
      {"T:SUB\\OLD.SCR", ""},
      {"T:sub\\old.scr", ""},
      {"T:SUB\\NEW.SCR", ""},
      {"T:SUB\\DIR", "75"},
      {"T:SUB\\NOPE\\DEEPER\\NEW.SCR",
       "76\nThere is no folder " + missing + "."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        FailureOutcome([&] { files().CheckWrite(c.name, Check::kEverything); }),
        c.outcome)
        << c.name;
    // The write itself says the same where it fails.
    if (!c.outcome.empty()) {
      EXPECT_EQ(FailureOutcome([&] { Replace(c.name, "new"); }), c.outcome)
          << c.name;
    }
    // Only the walk to it: a folder that is not there is the write's to
    // report.
    EXPECT_EQ(FailureOutcome(
                  [&] { files().CheckWrite(c.name, Check::kLinksOnTheWay); }),
              "")
        << c.name;
  }
  EXPECT_EQ(place_->Names("SUB"), (Names{"DIR", "OLD.SCR"}));
  EXPECT_EQ(place_->Get("SUB/OLD.SCR"), "old");
}

// A reader is told the file it opened, with a lock and without: the file a
// look at its name finds, and its size then; a file put in place after it
// is another.
TEST_P(FileSystemContract, AReaderIsToldTheFileItOpened) {
  place_->Put("A.SCR", "abc");
  const std::optional<FileId> named = files().Identify("T:A.SCR").file;
  ASSERT_TRUE(named);
  for (std::optional<OpenedFacts> opened :
       {files().OpenRead("T:A.SCR")->Opened(),
        ReadLocked("T:a.scr")->Read()->Opened()}) {
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->file, *named);
    EXPECT_EQ(opened->size, 3u);
  }
  Replace("T:A.SCR", "abcdef");
  std::optional<OpenedFacts> after = files().OpenRead("T:A.SCR")->Opened();
  ASSERT_TRUE(after);
  EXPECT_NE(after->file, *named);
  EXPECT_EQ(after->file, files().Identify("T:A.SCR").file);
  EXPECT_EQ(after->size, 6u);
}

// A run as the superuser follows no link another user owns on the way to a
// file it opens, writes or checks, as given or found in another case; one
// the superuser owns it follows.
TEST_P(FileSystemContract, ARunAsRootFollowsNoLinkAnotherUserOwns) {
  place_->MakeFolder("REAL");
  place_->Put("REAL/A.SCR", "old");
  if (!place_->MakeLink("ROOTS", "REAL") ||
      !place_->MakeLink("OTHERS", "REAL") ||
      !place_->OwnLinkAsSuperuser("ROOTS", 0) ||
      !place_->OwnLinkAsSuperuser("OTHERS", 65534)) {
    GTEST_SKIP() << "no links, or no run as the superuser, here";
  }
  Replace("T:ROOTS\\A.SCR", "new");
  EXPECT_EQ(place_->Get("REAL/A.SCR"), "new");
  using Check = FileSystem::WriteCheck;
  const std::function<void(FileSystem&)> opens[] = {
      [](FileSystem& f) { f.Replace("T:OTHERS\\A.SCR"); },
      [](FileSystem& f) { f.OpenRead("T:others\\a.scr"); },
      [](FileSystem& f) { f.OpenLocked("T:OTHERS\\A.SCR"); },
      [](FileSystem& f) { f.OpenAppend("T:OTHERS\\RUN.LOG"); },
      [](FileSystem& f) {
        f.CheckWrite("T:OTHERS\\A.SCR", Check::kLinksOnTheWay);
      },
  };
  for (const auto& open : opens) {
    std::string outcome = FailureOutcome([&] { open(files()); });
    EXPECT_EQ(outcome.substr(0, 3), "70\n") << outcome;
    EXPECT_NE(outcome.find(" is a symbolic link that "), std::string::npos)
        << outcome;
  }
  EXPECT_EQ(place_->Get("REAL/A.SCR"), "new");
  EXPECT_EQ(place_->Names("REAL"), Names{"A.SCR"});
}

// A link at a name written, as given or as found in another case, is
// followed and the file it names replaced, with a lock and without; a link
// at a copy's name is replaced as a name, and one at a log's refused:
// neither writes through it. (Windows gives links only to a user with the
// right to make them.)
TEST_P(FileSystemContract, ALinkIsFollowedButNotByACopyOrALog) {
  place_->Put("REAL.SCR", "old");
  place_->Put("PRECIOUS", "keep");
  if (!place_->MakeLink("LINK.SCR", "REAL.SCR")) GTEST_SKIP() << "no links";
  place_->MakeLink("LINK.SCR.bak", "PRECIOUS");
  place_->MakeLink("RUN.LOG", "PRECIOUS");
  Replace("T:LINK.SCR", "new");
  EXPECT_EQ(place_->Get("REAL.SCR"), "new");
  Replace("T:link.scr", "newer", Locked("T:Link.Scr"));
  EXPECT_EQ(place_->Get("REAL.SCR"), "newer");
  EXPECT_TRUE(place_->IsLink("LINK.SCR"));
  auto copy = files().ReplaceCopy("T:LINK.SCR.bak", "T:LINK.SCR");
  copy->Write("newer");
  copy->Commit();
  EXPECT_FALSE(place_->IsLink("LINK.SCR.bak"));
  EXPECT_EQ(place_->Get("LINK.SCR.bak"), "newer");
  EXPECT_EQ(FailureCode([&] { files().OpenAppend("T:RUN.LOG"); }),
            code::kPathFileAccess);
  EXPECT_EQ(place_->Get("PRECIOUS"), "keep");
  EXPECT_EQ(place_->Names(), (Names{"LINK.SCR", "LINK.SCR.bak", "PRECIOUS",
                                    "REAL.SCR", "RUN.LOG"}));
}

// Windows finds names ignoring case, so a file may be named in another case
// than its leftovers were made under: they are its own, and go. Where the
// system tells case apart they may be another file's, and stay.
TEST_P(FileSystemContract, LeftoversInAnotherCaseAreClearedWhereCaseIsIgnored) {
  const std::string other = TemporaryPrefix("scores.scr") + "abc123";
  place_->Put("SCORES.SCR", "old");
  place_->Put(other, "left by a kill");
  Replace("T:SCORES.SCR", "new", Locked("T:SCORES.SCR"));
  EXPECT_EQ(place_->Names(), On({Layer::kWindows})
                                 ? Names{"SCORES.SCR"}
                                 : (Names{other, "SCORES.SCR"}));
}

// A rename that another process's open file refuses (Windows) fails as held
// elsewhere, and the commit is tried again once the file is let go. Where
// the lock must go for the rename (Windows without the rename by handle;
// the fake as such a system), the lock is taken again first, on the same
// file, and a peer's version written meanwhile wins.
TEST_P(FileSystemContract, ARenameAnOpenFileRefusedIsTriedAgain) {
  enum Way { kUnlocked, kLocked, kLockedAndAPeerWrites };
  for (Way way : {kUnlocked, kLocked, kLockedAndAPeerWrites}) {
    SCOPED_TRACE(way);
    place_->Put("SCORES.SCR", "old");
    if (!place_->HoldAgainstRename("SCORES.SCR")) {
      GTEST_SKIP() << "no open file here refuses a rename";
    }
    auto replacement =
        way == kUnlocked
            ? files().Replace("T:SCORES.SCR")
            : Locked("T:SCORES.SCR")->Replace(IfMadeMeanwhile::kGiveWay);
    replacement->Write("new");
    Failure refused = FailureOf([&] { replacement->Commit(); });
    place_->LetRenamesThrough();
    if (!refused.heldElsewhere) {
      EXPECT_EQ(refused.code, 0);
      GTEST_SKIP() << "the system renamed over the open file (wine)";
    }
    EXPECT_EQ(refused.code, code::kPermissionDenied);
    if (way == kLockedAndAPeerWrites) {
      Replace("T:SCORES.SCR", "theirs", Locked("T:SCORES.SCR"));
      EXPECT_EQ(FailureCode([&] { replacement->Commit(); }),
                code::kPermissionDenied);
      replacement.reset();
    } else {
      replacement->Commit();
    }
    EXPECT_EQ(place_->Get("SCORES.SCR"),
              way == kLockedAndAPeerWrites ? "theirs" : "new");
    EXPECT_EQ(place_->Names(), Names{"SCORES.SCR"});
  }
}

// A folder's regular files that the caller picks, at most as many as it
// asks for and from at most as many entries as it lets be looked at; a
// folder that is not there holds none.
TEST_P(FileSystemContract, AFoldersRegularFilesAreNamedAsTheCallerPicks) {
  place_->MakeFolder("DOOR/OLD.SCR");  // a folder, not a file
  for (const char* name : {"DOOR/COMET.SCR", "DOOR/space.scr", "DOOR/Z.PLR"}) {
    place_->Put(name, "x");
  }
  auto scoreFiles = [](std::string_view name) {
    return name.size() > 4 &&
           SameIgnoringCase(name.substr(name.size() - 4), ".SCR");
  };
  Names all = files().RegularFilesIn("T:\\door\\.", scoreFiles, 10, 100);
  std::sort(all.begin(), all.end());
  EXPECT_EQ(all, (Names{"COMET.SCR", "space.scr"}));
  EXPECT_EQ(files().RegularFilesIn("T:\\DOOR\\.", scoreFiles, 1, 100).size(),
            1u);
  EXPECT_TRUE(files().RegularFilesIn("T:\\DOOR\\.", scoreFiles, 10, 0).empty());
  EXPECT_TRUE(
      files().RegularFilesIn("T:\\NONE\\.", scoreFiles, 10, 100).empty());
}

INSTANTIATE_TEST_SUITE_P(
    Layers, FileSystemContract,
    ::testing::Values(PlaceMaker([] { return std::make_unique<HostPlace>(); }),
                      PlaceMaker([] {
                        return std::make_unique<MemoryPlace>();
                      })),
    [](const ::testing::TestParamInfo<PlaceMaker>& info) {
      return std::string(info.index == 0 ? "Host" : "Memory");
    });

}  // namespace
}  // namespace mq
