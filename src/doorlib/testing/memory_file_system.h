// Files for tests, held in memory, that keep the contract of
// doorlib/file_system.h as the POSIX layer keeps it (the contract suite,
// platform/file_system_contract_test.cc, runs on both), through the same
// rules: names parsed and matched ignoring case (dos_names.h), player
// files judged and walked (player_files.h), leftovers cleared
// (temporary_names.h), failures noted (file_notes.h). With the faults a
// test may need: locks held by "another process", any operation made to
// fail, writes that fail part-way, and a log of what was done.
//
// A file is held under its name as a test gives it ("SCORES.SCR",
// "DOOR/SCORES.SCR"), relative to the fake's current folder; a name finds
// it as the real layers find names, so that "scores.scr" finds SCORES.SCR
// and "DOOR\SCORES.SCR" finds DOOR/SCORES.SCR. A folder is there when a
// test names it in folders or a file lies in it; the current folder and
// the root always are. Drive letters stand for folders only through drives,
// as on POSIX.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "doorlib/dos_names.h"
#include "doorlib/failure.h"
#include "doorlib/file_notes.h"
#include "doorlib/file_system.h"
#include "doorlib/player_files.h"
#include "doorlib/temporary_names.h"
#include "doorlib/text.h"

namespace mq::testing {

class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;  // name -> contents
  std::set<std::string> folders;             // folders that hold no file
  // Where another mount begins: folders, or files mounted over a name.
  std::set<std::string> mounts;
  // Owners (user ids) of files and folders; unknown where none is given.
  std::map<std::string, uint32_t> owners;
  // How long ago a file was last written; 0 where none is given.
  std::map<std::string, double> ageSeconds;
  DriveMap drives;
  std::vector<std::string> log;  // what was done, in order
  // Lock attempts refused before one succeeds (-1: every one). An attempt
  // that waits is refused as one whose whole wait ran out, at once; so is a
  // lock that another lock of this fake stands in the way of (a write lock,
  // or for a write lock any lock).
  int lockRefusals = 0;
  long writeFailsAfter = -1;  // bytes a replacement takes before failing
  int16_t writeFailure = code::kDiskFull;
  // Files another writer makes while a replacement of that name is written.
  std::map<std::string, std::string> madeMeanwhile;

  // Makes the next operation of the kind on the name ("" any name) fail
  // with the code. The kinds are those of the test build's fault decorator
  // (tests/seams/fault_file_system.h): exists, open, read, lock, create,
  // backup, write, commit, sync, remove, unlink, append. A failing sync is
  // the layer's
  // folder-flush failure whatever the code; a failing unlink is a player
  // file the system refused to delete.
  void FailAt(std::string kind, std::string name = "",
              int16_t failureCode = code::kDeviceIo) {
    faults_.push_back({std::move(kind), std::move(name), failureCode});
  }

  // What another program sees: the contents of the file a name finds, and
  // the names in a folder ("" the current one), sorted.
  std::optional<std::string> Contents(std::string_view name) const {
    std::optional<std::string> key = KeyOf(name);
    if (!key) return std::nullopt;
    return files.at(*key);
  }
  std::vector<std::string> NamesIn(std::string_view folder) const {
    std::string path = folder.empty() ? "" : Path(folder, Where::Here());
    std::set<std::string> names;
    auto add = [&](const std::string& name) {
      std::optional<std::string> other = PathOrNothing(name);
      std::string head = path.empty() ? "" : path + "\\";
      if (!other || other->size() <= head.size() ||
          !SameIgnoringCase(other->substr(0, head.size()), head)) {
        return;
      }
      std::string rest = other->substr(head.size());
      names.insert(rest.substr(0, rest.find('\\')));
    };
    for (const auto& [name, bytes] : files) add(name);
    for (const std::string& name : folders) add(name);
    return {names.begin(), names.end()};
  }

  std::string Resolve(std::string_view name, Where where) override {
    Path(name, where);
    return std::string(KeyOf(name).value_or(std::string(name)));
  }

  NameFacts Identify(std::string_view name) override {
    NameFacts facts;
    facts.path = std::string(name);
    std::optional<std::string> path;
    try {
      path = Path(name, Where::Here());
    } catch (const Failure&) {
      return facts;  // a name that cannot be taken apart stands for nothing
    }
    std::optional<std::string> key = KeyOf(name);
    if (key) facts.path = *key;
    facts.base = BaseOf(facts.path);
    if (key) facts.file = FileIdOf(*key);
    std::string folder = FolderOf(*path);
    if (FolderExists(folder)) facts.folder = FolderId(folder);
    if (key) facts.fileOwner = OwnerOf(*path);
    facts.folderOwner = OwnerOf(folder);
    return facts;
  }

  bool Exists(std::string_view name, Where where) override {
    std::string path = Path(name, where);
    Hit("exists", name, where);
    if (KeyOf(name) || FolderExists(path)) return true;
    if (InsideAFile(path)) Fail(code::kPathNotFound, Ref(name), where);
    return false;
  }

  std::unique_ptr<InputFile> OpenRead(std::string_view name,
                                      Where where) override {
    Hit("open", name, where);
    RefuseAFolder(name, where);
    log.push_back("read " + std::string(name));
    return std::make_unique<Input>(*this, std::string(name),
                                   Bytes(name, where));
  }

  std::unique_ptr<LockedFile> OpenLocked(std::string_view name,
                                         Where where) override {
    Hit("open", name, where);
    RefuseAFolder(name, where);
    return std::make_unique<Held>(*this, std::string(name), false);
  }

  std::unique_ptr<FileLock> OpenReadLocked(std::string_view name,
                                           Where where) override {
    Hit("open", name, where);
    RefuseAFolder(name, where);
    return std::make_unique<Held>(*this, std::string(name), true);
  }

  std::unique_ptr<Replacement> Replace(std::string_view name,
                                       IfMadeMeanwhile ifMade,
                                       Where where) override {
    log.push_back("replace " + std::string(name));
    Hit("create", name, where);
    RefuseAFolder(name, where);
    return std::make_unique<Output>(*this, std::string(name), ifMade,
                                    LockHeld{}, where);
  }

  std::unique_ptr<Replacement> ReplaceCopy(std::string_view name,
                                           std::string_view original,
                                           Where where) override {
    log.push_back("copy " + std::string(original) + " to " + std::string(name));
    Hit("backup", name, where);
    RefuseAFolder(original, where);
    Bytes(original, where);
    RefuseAFolder(name, where);
    return std::make_unique<Output>(
        *this, std::string(name), IfMadeMeanwhile::kReplace, LockHeld{}, where);
  }

  // Lines end in LF, as on POSIX.
  std::unique_ptr<AppendFile> OpenAppend(std::string_view name,
                                         Where where) override {
    Hit("open", name, where);
    RefuseAFolder(name, where);
    std::string path = Path(name, where);
    if (!FolderExists(FolderOf(path)) || InsideAFile(path)) {
      FailMissing(name, where);
    }
    if (!KeyOf(name)) files[std::string(name)] = "";
    log.push_back("open to append " + std::string(name));
    return std::make_unique<Appender>(*this, std::string(name));
  }

  void SyncFolders(const std::vector<std::string>& names,
                   Where where) override {
    for (const std::string& name : names) {
      if (TakeFault("sync", name) ||
          !FolderExists(FolderOf(Path(name, where)))) {
        FailFolderNotFlushed(Ref(name), where);
      }
    }
    std::string entry = "sync";
    for (const std::string& name : names) entry += " " + name;
    log.push_back(entry);
  }

  void Remove(std::string_view name, Where where) override {
    Hit("remove", name, where);
    std::optional<std::string> key = KeyOf(name);
    if (!key) FailMissing(name, where);
    files.erase(*key);
    log.push_back("remove " + std::string(name));
  }

  std::vector<std::string> RegularFilesIn(
      std::string_view folder,
      const std::function<bool(std::string_view)>& wanted, size_t most,
      size_t lookAt) override {
    std::vector<std::string> found;
    std::optional<std::string> path = PathOrNothing(folder);
    if (!path || !FolderExists(*path)) return found;
    std::vector<std::string> names = NamesIn(folder);
    names.resize(std::min(names.size(), lookAt));
    const std::string head =
        path->empty() || path->back() == '\\' ? *path : *path + "\\";
    for (const std::string& name : names) {
      if (found.size() == most) break;
      if (wanted(name) && Match(files, head + name)) found.push_back(name);
    }
    return found;
  }

  std::unique_ptr<PlayerFiles> PlayerFilesKeeping(
      const std::vector<std::string>& keep) override {
    return std::make_unique<Players>(*this, KeepSetOf(*this, keep));
  }

 private:
  struct Fault {
    std::string kind;
    std::string name;
    int16_t code;
  };

  FileRef Ref(std::string_view name) {
    std::string given(name);
    return {given, KeyOf(name).value_or(given)};
  }

  // The name as this fake's path: its components after where it starts,
  // "." left out, ".." taken back, joined by backslashes; the root is a
  // leading backslash. Fails as the POSIX layer does: 64 for a name
  // without a component, past the system's limits or a UNC name, 76 for
  // an unmapped drive.
  std::string Path(std::string_view name, Where where) const {
    DosName dos = ParseDosName(name, drives, where);
    bool tooLong = name.size() > kLongestPath;
    for (const std::string& component : dos.components) {
      tooLong = tooLong || component.size() > kLongestName;
    }
    if (tooLong) {
      Fail(code::kBadFileName, {std::string(name), std::string(name)}, where);
    }
    if (dos.start == DosName::Start::kUnc) {
      throw Failure::Of(code::kBadFileName,
                        {std::string(name), std::string(name)}, where)
          .Noting(UncNameNote());
    }
    std::vector<std::string> parts;
    std::string start = dos.start == DosName::Start::kRoot ? "\\" : "";
    if (dos.start == DosName::Start::kDrive) {
      if (!dos.driveFolder) {
        throw Failure::Of(code::kPathNotFound,
                          {std::string(name), std::string(name)}, where)
            .Noting(UnmappedDriveNote(dos.drive));
      }
      start = Path(*dos.driveFolder, where);
    }
    for (std::string& component : dos.components) {
      if (component == "..") {
        if (!parts.empty() && parts.back() != "..") {
          parts.pop_back();
          continue;
        }
      }
      if (component != ".") parts.push_back(std::move(component));
    }
    std::string path = start;
    for (const std::string& part : parts) {
      if (!path.empty() && path.back() != '\\') path += '\\';
      path += part;
    }
    return path;
  }

  std::optional<std::string> PathOrNothing(std::string_view name) const {
    try {
      return Path(name, Where::Here());
    } catch (const Failure&) {
      return std::nullopt;
    }
  }

  static std::string FolderOf(const std::string& path) {
    size_t split = path.find_last_of('\\');
    if (split == std::string::npos) return "";
    return path.substr(0, split == 0 ? 1 : split);
  }
  static std::string LastOf(const std::string& name) {
    size_t split = name.find_last_of("/\\");
    return split == std::string::npos ? name : name.substr(split + 1);
  }
  FileId FileIdOf(const std::string& key) const {
    return FileId{1,
                  std::hash<std::string>{}(PathOrNothing(key).value_or(key))};
  }
  // The last component of a name, as its path has it.
  std::string BaseOf(const std::string& name) const {
    return LastOf(PathOrNothing(name).value_or(name));
  }
  static FileId FolderId(const std::string& folder) {
    std::string upper;
    for (char c : folder) upper += UpperAscii(c);
    return FileId{0, std::hash<std::string>{}(upper)};
  }

  // The key of the one entry of map a name finds, by MatchingName over
  // whole paths: the exact one, else the one equal ignoring case.
  template <class Map>
  std::optional<std::string> Match(const Map& map,
                                   const std::string& path) const {
    std::vector<std::string> candidates;
    std::map<std::string, std::string> keys;
    for (const auto& entry : map) {
      std::optional<std::string> other = PathOrNothing(Key(entry));
      if (other && SameIgnoringCase(*other, path)) {
        candidates.push_back(*other);
        keys.emplace(*other, Key(entry));
      }
    }
    std::optional<std::string> match = MatchingName(path, candidates);
    if (!match) return std::nullopt;
    return keys[*match];
  }
  static const std::string& Key(const std::string& name) { return name; }
  template <class Value>
  static const std::string& Key(const std::pair<const std::string, Value>& e) {
    return e.first;
  }

  std::optional<std::string> KeyOf(std::string_view name) const {
    std::optional<std::string> path = PathOrNothing(name);
    if (!path) return std::nullopt;
    return Match(files, *path);
  }

  std::optional<uint32_t> OwnerOf(const std::string& path) const {
    std::optional<std::string> key = Match(owners, path);
    if (!key) return std::nullopt;
    return owners.at(*key);
  }

  bool FolderExists(const std::string& folder) const {
    if (folder.empty() || folder == "\\") return true;
    if (Match(folders, folder)) return true;
    for (const auto& [name, bytes] : files) {
      std::optional<std::string> path = PathOrNothing(name);
      if (path && path->size() > folder.size() &&
          (*path)[folder.size()] == '\\' &&
          SameIgnoringCase(path->substr(0, folder.size()), folder)) {
        return true;
      }
    }
    return false;
  }

  // True when a folder on the way of the path is a file.
  bool InsideAFile(const std::string& path) const {
    for (std::string folder = FolderOf(path); !folder.empty() && folder != "\\";
         folder = FolderOf(folder)) {
      if (Match(files, folder)) return true;
    }
    return false;
  }

  void RefuseAFolder(std::string_view name, Where where) {
    std::string path = Path(name, where);
    if (!KeyOf(name) && FolderExists(path)) {
      Fail(code::kPathFileAccess, Ref(name), where);
    }
  }

  // No such file: "Path not found." where its folder is missing too.
  [[noreturn]] void FailMissing(std::string_view name, Where where) {
    std::string path = Path(name, where);
    bool folderThere = FolderExists(FolderOf(path)) && !InsideAFile(path);
    Fail(folderThere ? code::kFileNotFound : code::kPathNotFound, Ref(name),
         where);
  }

  const std::string& Bytes(std::string_view name, Where where) {
    std::optional<std::string> key = KeyOf(name);
    if (!key) FailMissing(name, where);
    return files.at(*key);
  }

  // The failure made for this operation, if one is.
  std::vector<Fault>::iterator FaultFor(const std::string& kind,
                                        std::string_view name) {
    std::string path = PathOrNothing(name).value_or(std::string(name));
    return std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) {
      return f.kind == kind &&
             (f.name.empty() ||
              SameIgnoringCase(PathOrNothing(f.name).value_or(f.name), path));
    });
  }
  bool HasFault(const std::string& kind, std::string_view name) {
    return FaultFor(kind, name) != faults_.end();
  }
  // The code of the failure made for this operation, taken: nullopt for
  // none.
  std::optional<int16_t> TakeFault(const std::string& kind,
                                   std::string_view name) {
    auto it = FaultFor(kind, name);
    if (it == faults_.end()) return std::nullopt;
    int16_t failureCode = it->code;
    faults_.erase(it);
    return failureCode;
  }

  // Throws the failure made for this operation, if one is.
  void Hit(const std::string& kind, std::string_view name, Where where) {
    if (std::optional<int16_t> failureCode = TakeFault(kind, name)) {
      Fail(*failureCode, Ref(name), where);
    }
  }

  // A whole-file lock is on the file a name finds: one write lock, or any
  // number of read locks (shared); a name without a file locks nothing. The
  // file locked, if any; nullopt with refused set when another lock stands
  // in the way.
  std::optional<std::string> TakeLock(const std::string& name, bool shared,
                                      bool& refused) {
    std::optional<std::string> key = KeyOf(name);
    refused = false;
    if (!key) return std::nullopt;
    int& holders = locks_[*key];
    refused = shared ? holders < 0 : holders != 0;
    if (refused) return std::nullopt;
    holders = shared ? holders + 1 : -1;
    return key;
  }
  void Unlock(const std::string& name, const std::optional<std::string>& key,
              bool shared) {
    if (key) {
      int& holders = locks_[*key];
      holders = shared ? holders - 1 : 0;
    }
    log.push_back("unlock " + name);
  }

  // Removes the leftovers of the file's temporary names in its folder.
  void ClearLeftovers(const std::string& name, bool lockHeld) {
    std::optional<std::string> target = PathOrNothing(name);
    if (!target) return;
    std::string base = BaseOf(KeyOf(name).value_or(name));
    for (auto it = files.begin(); it != files.end();) {
      std::optional<std::string> path = PathOrNothing(it->first);
      double age = ageSeconds.count(it->first) ? ageSeconds[it->first] : 0;
      if (path && FolderOf(*path) == FolderOf(*target) &&
          IsTemporaryNameOf(BaseOf(it->first), base) &&
          IsLeftoverToClear(true, age, lockHeld)) {
        it = files.erase(it);
      } else {
        ++it;
      }
    }
  }

  class Input : public InputFile {
   public:
    Input(MemoryFileSystem& owner, std::string name, std::string bytes)
        : owner_(owner), name_(std::move(name)), bytes_(std::move(bytes)) {}
    size_t Read(char* buffer, size_t size, Where where) override {
      owner_.Hit("read", name_, where);
      size_t n = bytes_.copy(buffer, size, at_);
      at_ += n;
      return n;
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    std::string bytes_;
    size_t at_ = 0;
  };

  // What a lock holds: the lock, on the file it found, if any.
  struct LockHeld {
    bool locked = false;
    std::optional<std::string> key;
    bool shared = false;  // a read lock
  };

  // A write lock, or with shared set a read lock, which is never asked to
  // replace the file.
  class Held : public LockedFile {
   public:
    Held(MemoryFileSystem& owner, std::string name, bool shared)
        : owner_(owner), name_(std::move(name)) {
      lock_.shared = shared;
    }
    ~Held() override {
      if (lock_.locked) owner_.Unlock(name_, lock_.key, lock_.shared);
    }
    void Lock(double waitSeconds, Where where) override {
      owner_.Hit("lock", name_, where);
      std::string waited;
      if (waitSeconds > 0) {
        waited =
            " within " + std::to_string(static_cast<int>(waitSeconds)) + " s";
      }
      bool refused = owner_.lockRefusals != 0;
      if (!refused) lock_.key = owner_.TakeLock(name_, lock_.shared, refused);
      std::string kind = lock_.shared ? "read lock " : "lock ";
      if (refused) {
        if (owner_.lockRefusals > 0) --owner_.lockRefusals;
        owner_.log.push_back(kind + "refused " + name_ + waited);
        throw Failure::HeldElsewhere(code::kPermissionDenied, owner_.Ref(name_),
                                     where);
      }
      owner_.log.push_back(kind + name_ + waited);
      lock_.locked = true;
    }
    std::unique_ptr<InputFile> Read(Where where) override {
      owner_.log.push_back("read " + name_);
      return std::make_unique<Input>(owner_, name_, owner_.Bytes(name_, where));
    }
    std::unique_ptr<Replacement> Replace(IfMadeMeanwhile ifMade,
                                         Where where) override {
      owner_.log.push_back("replace " + name_);
      owner_.Hit("create", name_, where);
      return std::make_unique<Output>(owner_, name_, ifMade,
                                      std::exchange(lock_, {}), where);
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    LockHeld lock_;
  };

  class Output : public Replacement {
   public:
    Output(MemoryFileSystem& owner, std::string name, IfMadeMeanwhile ifMade,
           LockHeld lock, Where where)
        : owner_(owner),
          name_(std::move(name)),
          ifMade_(ifMade),
          lock_(std::move(lock)),
          hadFile_(owner_.KeyOf(name_).has_value()) {
      std::string path = owner_.Path(name_, where);
      if (!owner_.FolderExists(FolderOf(path)) || owner_.InsideAFile(path)) {
        owner_.FailMissing(name_, where);
      }
      owner_.ClearLeftovers(name_, lock_.locked && hadFile_);
    }
    ~Output() override {
      if (lock_.locked) owner_.Unlock(name_, lock_.key, false);
    }
    void Write(std::string_view bytes, Where where) override {
      owner_.Hit("write", name_, where);
      if (owner_.writeFailsAfter >= 0 &&
          bytes_.size() + bytes.size() >
              static_cast<size_t>(owner_.writeFailsAfter)) {
        Fail(owner_.writeFailure, owner_.Ref(name_), where);
      }
      bytes_ += bytes;
    }
    void Commit(Where where) override {
      owner_.Hit("commit", name_, where);
      auto made = owner_.madeMeanwhile.find(name_);
      if (made != owner_.madeMeanwhile.end()) {
        owner_.files[name_] = made->second;
        owner_.madeMeanwhile.erase(made);
      }
      std::optional<std::string> key = owner_.KeyOf(name_);
      if (!hadFile_ && key && ifMade_ == IfMadeMeanwhile::kGiveWay) {
        Fail(code::kPermissionDenied, owner_.Ref(name_), where);
      }
      owner_.files[key.value_or(name_)] = bytes_;
      owner_.ageSeconds.erase(key.value_or(name_));
      owner_.log.push_back("commit " + name_);
      LockHeld lock = std::exchange(lock_, {});
      if (lock.locked) owner_.Unlock(name_, lock.key, false);
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    std::string bytes_;
    IfMadeMeanwhile ifMade_;
    LockHeld lock_;
    bool hadFile_;
  };

  class Appender : public AppendFile {
   public:
    Appender(MemoryFileSystem& owner, std::string name)
        : owner_(owner), name_(std::move(name)) {}
    void AppendLine(std::string_view line, Where where) override {
      owner_.Hit("append", name_, where);
      owner_.files[owner_.KeyOf(name_).value_or(name_)] +=
          std::string(line) + "\n";
      owner_.log.push_back("append " + name_);
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
  };

  // The walk of player files over the fake's paths: a file on the way is
  // outside the tree and a missing folder not found, as on POSIX.
  class Walk : public FolderWalk {
   public:
    explicit Walk(MemoryFileSystem& owner) : owner_(owner) {}
    std::optional<Removal> Start(const PlayerFileWay& way) override {
      std::optional<std::string> start =
          way.driveFolder ? owner_.PathOrNothing(*way.driveFolder) : "";
      if (!start || !owner_.FolderExists(*start)) return Removal::kNotFound;
      folder_ = *start;
      return std::nullopt;
    }
    std::optional<Removal> Enter(const std::string& name) override {
      std::string path = Join(name);
      if (owner_.Match(owner_.files, path)) return Removal::kOutsideTree;
      if (!owner_.FolderExists(path)) return Removal::kNotFound;
      if (owner_.Match(owner_.mounts, path)) return Removal::kBehindMount;
      folder_ = path;
      return std::nullopt;
    }
    FoundEntry Look(const std::string& name) override {
      FoundEntry found;
      std::string path = Join(name);
      key_ = owner_.Match(owner_.files, path);
      found.onDisk = key_ ? owner_.BaseOf(*key_) : name;
      if (!key_ && !owner_.FolderExists(path)) {
        found.missing = Removal::kNotFound;
      }
      found.regular = key_.has_value();
      found.behindMount = owner_.Match(owner_.mounts, path).has_value();
      if (key_) found.file = owner_.FileIdOf(*key_);
      found.folder = FolderId(folder_);
      return found;
    }
    Removal Unlink() override {
      if (owner_.TakeFault("unlink", *key_)) return Removal::kRefusedBySystem;
      owner_.files.erase(*key_);
      return Removal::kRemoved;
    }
    // An unlink made to fail stands for a file the system will not let go,
    // which a check sees without using the fault up.
    Removal CheckUnlink() override {
      return owner_.HasFault("unlink", *key_) ? Removal::kRefusedBySystem
                                              : Removal::kRemoved;
    }

   private:
    std::string Join(const std::string& name) const {
      return folder_.empty() || folder_.back() == '\\' ? folder_ + name
                                                       : folder_ + "\\" + name;
    }
    MemoryFileSystem& owner_;
    std::string folder_;
    std::optional<std::string> key_;
  };

  // The shared rules over the walk, with what they did logged.
  class Players : public PlayerFiles {
   public:
    Players(MemoryFileSystem& owner, KeepSet keep)
        : owner_(owner),
          rules_(owner.drives, std::move(keep), std::make_unique<Walk>(owner)) {
    }
    Removal Remove(std::string_view name) override {
      Removal removal = rules_.Remove(name);
      if (removal == Removal::kRemoved) {
        owner_.log.push_back("remove " + std::string(name));
      } else if (removal != Removal::kNotFound) {
        owner_.log.push_back("refuse " + std::string(name));
      }
      return removal;
    }
    Removal Check(std::string_view name) override { return rules_.Check(name); }

   private:
    MemoryFileSystem& owner_;
    WalkedPlayerFiles rules_;
  };

  std::vector<Fault> faults_;
  // The files locked, by key: -1 for a write lock, else the read locks.
  std::map<std::string, int> locks_;
};

}  // namespace mq::testing
