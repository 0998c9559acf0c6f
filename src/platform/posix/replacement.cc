// Carries out the system calls for replacing a file through a temporary one beside it, and for
// appending to a log. Under, Unlocked and CopyOf each fill old_ with the file whose access is to
// be kept, then call Begin. The new file lives in new_, newName_ and slot_: MakeNew sets them, and
// RemoveNew or Done clears them. Owner, permissions and bytes go through the open descriptor, so
// they must come before Flush, which closes it; PutInPlace then works by name alone.
#define _GNU_SOURCE 1  // renameat2
#include "platform/posix/replacement.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix/errors.h"
#include "platform/posix/signals.h"

namespace mq {
namespace {

double Seconds(const struct timespec& time) {
  return static_cast<double>(time.tv_sec) +
         static_cast<double>(time.tv_nsec) / 1e9;
}

}  // namespace

std::unique_ptr<Replacement> PosixReplacement::Under(
    std::unique_ptr<PosixLock> lock, IfMadeMeanwhile ifMade, Where where) {
  auto made = std::make_unique<PosixReplacement>(lock->held(), ifMade);
  made->old_.fd = lock->fd();
  made->old_.given = made->file().given;
  made->old_.info = lock->info();
  // All that is needed from lock is read before the move below empties it. old_.fd only borrows
  // the descriptor, which lock_ keeps open until Done.
  bool hadTarget = lock->fd() >= 0;
  made->lock_ = std::move(lock);
  made->Begin(hadTarget, where);
  return made;
}

std::unique_ptr<Replacement> PosixReplacement::Unlocked(HeldName held,
                                                        IfMadeMeanwhile ifMade,
                                                        Where where) {
  auto made = std::make_unique<PosixReplacement>(std::move(held), ifMade);
  made->old_.given = made->file().given;
  bool hadTarget = false;
  if (made->held_.present) {
    // Opening for writing is where a read-only file is refused, as the
    // system refuses it for an in-place write.
    made->target_.Reset(made->held_.Open(O_WRONLY, where, &made->old_.info));
    // ENOENT means the file went away after the name was looked at; the run goes on as for a name
    // that had no file.
    if (made->target_.get() < 0 && errno != ENOENT) {
      FailWriting(errno, false, made->held_.FolderPath(), made->file(), where,
                  &made->held_.seen);
    }
    made->old_.fd = made->target_.get();
    hadTarget = made->old_.fd >= 0;
  }
  made->Begin(hadTarget, where);
  return made;
}

std::unique_ptr<Replacement> PosixReplacement::CopyOf(Original original,
                                                      HeldName held,
                                                      Where where) {
  // Only a regular file or a link may be replaced by a copy; a folder, pipe or device at the name
  // fails here, before anything is made.
  if (held.present && !S_ISREG(held.seen.st_mode) &&
      !S_ISLNK(held.seen.st_mode)) {
    Fail(code::kPathFileAccess, held.file, where);
  }
  auto made = std::make_unique<PosixReplacement>(std::move(held),
                                                 IfMadeMeanwhile::kReplace);
  made->old_ = std::move(original);
  // Begin gets true even when the name is free, because old_ describes the original here and not
  // what stands at the name.
  made->Begin(true, where);
  return made;
}

bool PosixReplacement::MakeNew(const std::string& name, Where where) {
  // A signal between the making and the holding would leave the file.
  SignalsHeldBack heldBack;
  // Mode 0600 keeps other users from opening the file until its final permissions are set.
  int fd = ::openat(held_.at(), name.c_str(),
                    O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  // The name is taken and nothing was made, so no member has changed and another name can be
  // tried.
  if (fd < 0 && errno == EEXIST) return false;
  if (fd < 0) FailWriting(errno, true, held_.FolderPath(), file(), where);
  new_.Reset(fd);
  newName_ = name;
  slot_ = HoldTemporaryFile(held_.at(), newName_.c_str());
  return true;
}

// Looked at as the leftovers are (fstatat), so that both times are read
// alike.
double PosixReplacement::NewWrittenAt() {
  ::fstatat(new_.get(), "", &newInfo_, AT_EMPTY_PATH);
  // newInfo_ stays filled for KeepOwner, so this has to run before it.
  return Seconds(newInfo_.st_mtim);
}

std::vector<FolderEntry> PosixReplacement::EntriesStarting(
    const std::string& prefix) {
  // Only a temporary name can be a leftover (IsTemporaryNameOf).
  std::vector<FolderEntry> entries;
  for (const std::string& name : held_.folder->TemporaryNames()) {
    struct stat info {};
    // A name that is gone by now is left out, and a link is judged as itself, so it counts as not
    // regular.
    if (name.starts_with(prefix) &&
        ::fstatat(held_.at(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
      entries.push_back({name, S_ISREG(info.st_mode), Seconds(info.st_mtim)});
    }
  }
  return entries;
}

void PosixReplacement::RemoveEntry(const std::string& name) {
  ::unlinkat(held_.at(), name.c_str(), 0);
}

void PosixReplacement::KeepOwner(Where where) {
  Settle(mq::KeepOwner(new_.get(), newInfo_, old_), where);
}

void PosixReplacement::KeepPermissions(Where where) {
  Settle(mq::KeepPermissions(new_.get(), old_), where);
}

void PosixReplacement::GiveNewPermissions(Where where) {
  if (::fchmod(new_.get(), NewFileMode()) != 0) FailRemoving(errno, where);
}

size_t PosixReplacement::WriteSome(std::string_view bytes, Where where) {
  for (;;) {
    ssize_t written = ::write(new_.get(), bytes.data(), bytes.size());
    // This may be fewer bytes than were given; the rest is left to the caller.
    if (written >= 0) return static_cast<size_t>(written);
    if (errno != EINTR) FailWithErrno(errno, file(), where);
  }
}

void PosixReplacement::Flush(Where where) {
  if (::fsync(new_.get()) != 0) FailWithErrno(errno, file(), where);
  // Closing can be the first moment a file system reports a failed write, so its result counts
  // too.
  if (new_.Close() != 0) FailWithErrno(errno, file(), where);
}

bool PosixReplacement::PutInPlace(bool replacing, Where where) {
  if (!replacing) return TakeFreeName(where);
  if (::renameat(held_.at(), newName_.c_str(), held_.at(),
                 held_.base.c_str()) != 0) {
    FailWithErrno(errno, file(), where);
  }
  return true;
}

// The new file takes a name that had no file only if it still has none.
bool PosixReplacement::TakeFreeName(Where where) {
  int at = held_.at();
  const char* from = newName_.c_str();
  const char* to = held_.base.c_str();
#ifdef RENAME_NOREPLACE
  if (::renameat2(at, from, at, to, RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // EINVAL and ENOSYS say the rename is not supported here and lead on to the link; other errors
  // are final.
  if (errno != EINVAL && errno != ENOSYS) FailWithErrno(errno, file(), where);
#endif
  // A file system without that rename: a link fails the same way.
  if (::linkat(at, from, at, to, 0) != 0) {
    if (errno == EEXIST) return false;
    FailWithErrno(errno, file(), where);
  }
  ::unlinkat(at, from, 0);
  return true;
}

// The file is unlinked before its slot is released, so a signal in between still finds it
// registered; a second unlink just fails. With newName_ empty and slot_ at -1 a repeated call does
// nothing, which lets the destructor call this at any stage.
void PosixReplacement::RemoveNew() {
  new_.Reset();
  if (!newName_.empty()) ::unlinkat(held_.at(), newName_.c_str(), 0);
  ReleaseTemporaryFile(slot_);
  slot_ = -1;
  newName_.clear();
}

void PosixReplacement::Done() {
  ReleaseTemporaryFile(slot_);
  slot_ = -1;
  // The temporary name is no longer this object's, so the destructor must not unlink it.
  newName_.clear();
  lock_.reset();  // closing the target releases its lock
}

void PosixReplacement::Settle(const AccessOutcome& outcome, Where where) {
  if (outcome.error != 0) FailRemoving(outcome.error, where);
  if (!outcome.refusal.empty()) Refuse(outcome.refusal, where);
}

// The error comes in as a value because the calls in RemoveNew may overwrite errno.
void PosixReplacement::FailRemoving(int error, Where where) {
  RemoveNew();
  FailWithErrno(error, file(), where);
}

size_t PosixAppend::WriteOnce(std::string_view bytes, Where where) {
  ssize_t written;
  do {
    // Only a write that failed before taking any byte is repeated. A short one is returned as it
    // is, since a second write could land after another writer's line.
    written = ::write(fd_.get(), bytes.data(), bytes.size());
  } while (written < 0 && errno == EINTR);
  if (written < 0) FailWithErrno(errno, file(), where);
  return static_cast<size_t>(written);
}

}  // namespace mq
