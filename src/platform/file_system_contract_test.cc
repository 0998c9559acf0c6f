// The contract of doorlib/file_system.h, case by case, on every file layer
// the program has: the real layer of the platform the tests are built for
// (HostFileSystem: POSIX, or Windows under wine), in a scratch folder, and
// the in-memory fake the unit tests run on. Each layer reaches its scratch
// folder as the mapped drive T:, and a Place arranges and inspects the
// files there as another program would. A case that holds on some layers
// only says which (Only); what only one platform can show (links, access
// lists, mounts, wine's quirks) is in that platform's own tests.
#include <gtest/gtest.h>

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

enum class Layer { kPosix, kWindows, kMemory };

#ifdef _WIN32
constexpr Layer kHost = Layer::kWindows;
#else
constexpr Layer kHost = Layer::kPosix;
#endif

// A layer and its scratch folder (T:), with the means to arrange and read
// the files there from outside the layer. Names in the folder are given
// with '/' between their parts.
class Place {
 public:
  virtual ~Place() = default;
  virtual Layer layer() const = 0;
  virtual FileSystem& files() = 0;
  virtual void Put(const std::string& name, const std::string& bytes) = 0;
  virtual std::optional<std::string> Get(const std::string& name) = 0;
  // The names in the scratch folder, sorted: a leftover shows here.
  virtual std::vector<std::string> Names() = 0;
  virtual void MakeFolder(const std::string& name) = 0;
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
    std::error_code ignored;
    for (const fs::path& path : shut_) {
      fs::permissions(path, fs::perms::owner_write, fs::perm_options::add,
                      ignored);
    }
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
  std::vector<std::string> Names() override { return scratch_.Names(); }
  void MakeFolder(const std::string& name) override {
    fs::create_directories(scratch_.path() / name);
  }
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
    fs::permissions(shut,
                    fs::perms::owner_write | fs::perms::group_write |
                        fs::perms::others_write,
                    fs::perm_options::remove);
    shut_.push_back(shut);
    if (kHost == Layer::kWindows) return true;
    std::ofstream probe(shut / "probe");
    return !probe;  // the superuser writes there all the same
  }

 private:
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
  std::vector<std::string> Names() override { return fake_.NamesIn("SCRATCH"); }
  void MakeFolder(const std::string& name) override {
    fake_.folders.insert("SCRATCH/" + name);
  }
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
  const Op replace = [](FileSystem& f, const std::string& n) { f.Replace(n); };
  const Op remove = [](FileSystem& f, const std::string& n) { f.Remove(n); };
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
      {"read", read, "T:NOPE\\X.SCR", code::kPathNotFound, all},
      // A name without a file can be read-locked, but holds nothing to read.
      {"read lock", readLock, "T:MISSING.SCR", code::kFileNotFound, all},
      {"replace", replace, "T:NOPE\\X.SCR", code::kPathNotFound, all},
      // Only a regular file is read or replaced.
      {"read", read, "T:SUB", code::kPathFileAccess, all},
      {"lock", lock, "T:SUB", code::kPathFileAccess, all},
      {"read lock", readLock, "T:SUB", code::kPathFileAccess, all},
      {"replace", replace, "T:SUB", code::kPathFileAccess, all},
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
    auto players = files().PlayerFilesKeeping({"T:SCORES.SCR", "T:scores.asc"});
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
