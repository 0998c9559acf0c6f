/*
 * Wraps a real file layer so that one chosen operation, or several of its kind, can be made to
 * fail or to end the process. The open and replace calls return wrappers that own the real object
 * and refer back to the one FaultFileSystem, so it must outlive them. Counted calls meet in Hit,
 * which keeps a single running count across all files. Hit runs before the real call, so an
 * operation that is hit never reaches the real layer.
 */
#include "fault_file_system.h"

#include <cstdlib>
#include <utility>

namespace mq::testing {
namespace {

// An unset name gives the fallback, but text that is set and does not start with a number gives 0,
// as atol does. A size limit of "abc" is therefore 0, not "no limit".
long Number(const Environment& environment, const char* name, long otherwise) {
  const std::string* setting = SettingOf(environment, name);
  return setting ? std::atol(setting->c_str()) : otherwise;
}

class FaultInput : public InputFile {
 public:
  FaultInput(FaultFileSystem& faults, std::unique_ptr<InputFile> real,
             std::string name)
      : faults_(faults), real_(std::move(real)), name_(std::move(name)) {}
  size_t Read(char* buffer, size_t size, Where where) override {
    faults_.Hit("read", name_, where);
    return real_->Read(buffer, size, where);
  }

 private:
  // Not owned: the counters and settings are shared by all wrappers.
  FaultFileSystem& faults_;
  std::unique_ptr<InputFile> real_;
  std::string name_;
};

class FaultReplacement : public Replacement {
 public:
  FaultReplacement(FaultFileSystem& faults, std::unique_ptr<Replacement> real,
                   std::string name)
      : faults_(faults), real_(std::move(real)), name_(std::move(name)) {}
  void Write(std::string_view bytes, Where where) override {
    faults_.Hit("write", name_, where);
    // Added up per replacement, before the check, so the write that crosses the limit is not
    // passed on. With a limit of 100, writes of 60 and 40 bytes pass (100 is not above 100), and
    // one more byte fails. A negative limit turns the check off.
    written_ += static_cast<long long>(bytes.size());
    if (faults_.sizeLimit() >= 0 && written_ > faults_.sizeLimit()) {
      Fail(code::kDiskFull, {name_, name_}, where);
    }
    real_->Write(bytes, where);
  }
  void Commit(Where where) override {
    // A hit here leaves the bytes written but the real Commit uncalled.
    faults_.Hit("commit", name_, where);
    real_->Commit(where);
  }

 private:
  FaultFileSystem& faults_;
  std::unique_ptr<Replacement> real_;
  std::string name_;
  long long written_ = 0;
};

// A lock of either kind (Base: FileLock or LockedFile), its wait shortened
// as the test clock's pauses are.
template <class Base>
class FaultLockOf : public Base {
 public:
  FaultLockOf(FaultFileSystem& faults, std::unique_ptr<Base> real,
              std::string name)
      : faults_(faults), real_(std::move(real)), name_(std::move(name)) {}
  void Lock(double waitSeconds, Where where) override {
    faults_.Hit("lock", name_, where);
    // A wait of 10 seconds at speed 50 becomes 0.2 seconds for the real lock.
    real_->Lock(waitSeconds / faults_.speed(), where);
  }
  std::unique_ptr<InputFile> Read(Where where) override {
    // Getting the reader is not counted; each Read on the returned wrapper is.
    return std::make_unique<FaultInput>(faults_, real_->Read(where), name_);
  }

 protected:
  FaultFileSystem& faults_;
  std::unique_ptr<Base> real_;
  std::string name_;
};

class FaultLock : public FaultLockOf<LockedFile> {
 public:
  using FaultLockOf::FaultLockOf;
  std::unique_ptr<Replacement> Replace(IfMadeMeanwhile ifMade,
                                       Where where) override {
    // Counted under the same kind as FaultFileSystem::Replace, so a repeated fault covers both
    // ways of starting a replacement.
    faults_.Hit("create", name_, where);
    return std::make_unique<FaultReplacement>(
        faults_, real_->Replace(ifMade, where), name_);
  }
};

class FaultAppend : public AppendFile {
 public:
  FaultAppend(FaultFileSystem& faults, std::unique_ptr<AppendFile> real,
              std::string name)
      : faults_(faults), real_(std::move(real)), name_(std::move(name)) {}
  void AppendLine(std::string_view line, Where where) override {
    faults_.Hit("append", name_, where);
    real_->AppendLine(line, where);
  }

 private:
  FaultFileSystem& faults_;
  std::unique_ptr<AppendFile> real_;
  std::string name_;
};

class FaultPlayerFiles : public PlayerFiles {
 public:
  FaultPlayerFiles(FaultFileSystem& faults, std::unique_ptr<PlayerFiles> real)
      : faults_(faults), real_(std::move(real)) {}
  Removal Remove(std::string_view name) override {
    // The one caller that uses Hit's result: a refused removal is reported as a value, not thrown.
    // This interface passes no place, so the call names its own.
    if (faults_.Hit("unlink", name, Where::Here())) {
      return Removal::kRefusedBySystem;
    }
    return real_->Remove(name);
  }
  // Only looks: nothing to fail, so not counted.
  Removal Check(std::string_view name) override { return real_->Check(name); }

 private:
  FaultFileSystem& faults_;
  std::unique_ptr<PlayerFiles> real_;
};

}  // namespace

FaultFileSystem::FaultFileSystem(FileSystem& real,
                                 const Environment& environment, double speed)
    : real_(real),
      at_(Number(environment, "MQFAULT_AT", 0)),
      times_(Number(environment, "MQFAULT_TIMES", 1)),
      sizeLimit_(Number(environment, "MQTEST_FILE_SIZE_LIMIT", -1)),
      speed_(speed) {
  if (const std::string* log = SettingOf(environment, "MQFAULT_LOG")) {
    // Appending lets successive runs share one log, and binary mode keeps line ends the same on
    // every platform.
    log_.open(*log, std::ios::app | std::ios::binary);
  }
  if (const std::string* action = SettingOf(environment, "MQFAULT_ACTION")) {
    action_ = *action;
  }
}

FaultFileSystem::~FaultFileSystem() {
  // A kill skips this destructor, so its log has no "end" line.
  if (log_.is_open()) log_ << "end\n" << std::flush;
}

bool FaultFileSystem::Hit(const char* kind, std::string_view name,
                          Where where) {
  ++count_;
  if (log_.is_open()) log_ << count_ << '\t' << kind << '\t' << name << '\n';
  // The first failure is chosen by number, later ones by kind. With at_ 2 and times_ 2, the
  // sequence open, lock, read, lock, lock fails at operations 2 and 4; the fifth passes because
  // failed_ has reached 2.
  bool hit =
      at_ > 0 &&
      (count_ == at_ || (count_ > at_ && kind == hitKind_ && failed_ < times_));
  // Remembered even if times_ is 0 and nothing fails.
  if (count_ == at_) hitKind_ = kind;
  if (!hit || failed_ >= times_) {
    log_ << std::flush;
    return false;
  }
  ++failed_;
  // Flushed now because _Exit neither flushes streams nor runs destructors; the line would be
  // lost.
  if (log_.is_open()) log_ << "fault\t" << action_ << '\n' << std::flush;
  if (action_ == "kill") std::_Exit(137);
  if (hitKind_ == "unlink") return true;
  // atoi stops at the first non-digit, so "70held" gives code 70, and the search below finds the
  // "held" part. The name is resolved through real_, which adds nothing to the count.
  Failure failure =
      Failure::Of(static_cast<int16_t>(std::atoi(action_.c_str())),
                  {std::string(name), real_.Resolve(name, where)}, where);
  failure.heldElsewhere = action_.find("held") != std::string::npos;
  throw failure;
}

std::string FaultFileSystem::Resolve(std::string_view name, Where where) {
  return real_.Resolve(name, where);
}

// Only looks: nothing to fail, so not counted.
NameFacts FaultFileSystem::Identify(std::string_view name) {
  return real_.Identify(name);
}

bool FaultFileSystem::Exists(std::string_view name, Where where) {
  // The result can be ignored: for kinds other than "unlink", Hit returns false or does not
  // return.
  Hit("exists", name, where);
  return real_.Exists(name, where);
}

std::unique_ptr<InputFile> FaultFileSystem::OpenRead(std::string_view name,
                                                     Where where) {
  Hit("open", name, where);
  return std::make_unique<FaultInput>(*this, real_.OpenRead(name, where),
                                      std::string(name));
}

std::unique_ptr<LockedFile> FaultFileSystem::OpenLocked(std::string_view name,
                                                        Where where) {
  // Opening and locking are separate operations; the lock is counted when Lock is called on the
  // wrapper.
  Hit("open", name, where);
  return std::make_unique<FaultLock>(*this, real_.OpenLocked(name, where),
                                     std::string(name));
}

std::unique_ptr<FileLock> FaultFileSystem::OpenReadLocked(std::string_view name,
                                                          Where where) {
  Hit("open", name, where);
  return std::make_unique<FaultLockOf<FileLock>>(
      *this, real_.OpenReadLocked(name, where), std::string(name));
}

std::unique_ptr<Replacement> FaultFileSystem::Replace(std::string_view name,
                                                      IfMadeMeanwhile ifMade,
                                                      Where where) {
  Hit("create", name, where);
  return std::make_unique<FaultReplacement>(
      *this, real_.Replace(name, ifMade, where), std::string(name));
}

std::unique_ptr<Replacement> FaultFileSystem::ReplaceCopy(
    std::string_view name, std::string_view original, Where where) {
  Hit("backup", name, where);
  return std::make_unique<FaultReplacement>(
      *this, real_.ReplaceCopy(name, original, where), std::string(name));
}

std::unique_ptr<AppendFile> FaultFileSystem::OpenAppend(std::string_view name,
                                                        Where where) {
  Hit("open", name, where);
  return std::make_unique<FaultAppend>(*this, real_.OpenAppend(name, where),
                                       std::string(name));
}

void FaultFileSystem::SyncFolders(const std::vector<std::string>& names,
                                  Where where) {
  // One operation however many names are given; the log shows the first, or an empty name for an
  // empty list.
  Hit("sync", names.empty() ? "" : names.front(), where);
  real_.SyncFolders(names, where);
}

// Only looks: nothing to fail, so not counted.
void FaultFileSystem::CheckWrite(std::string_view name, WriteCheck check,
                                 bool linkReplaced, Where where) {
  real_.CheckWrite(name, check, linkReplaced, where);
}

void FaultFileSystem::Remove(std::string_view name, Where where) {
  Hit("remove", name, where);
  real_.Remove(name, where);
}

std::unique_ptr<PlayerFiles> FaultFileSystem::PlayerFilesKeeping(
    const std::vector<std::string>& keep) {
  // Uncounted itself; the removals made through the result are counted.
  return std::make_unique<FaultPlayerFiles>(*this,
                                            real_.PlayerFilesKeeping(keep));
}

std::vector<std::string> FaultFileSystem::RegularFilesIn(
    std::string_view folder,
    const std::function<bool(std::string_view)>& wanted, size_t most,
    size_t lookAt) {
  // Passed straight through, uncounted, so listing a folder does not shift the operation numbers.
  return real_.RegularFilesIn(folder, wanted, most, lookAt);
}

}  // namespace mq::testing
