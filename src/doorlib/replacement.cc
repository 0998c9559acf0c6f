#include "doorlib/replacement.h"

#include "doorlib/temporary_names.h"

namespace mq {
namespace {

// Names tried for the new file before the folder counts as refusing it.
constexpr int kNamesToTry = 100;

}  // namespace

void SafeReplacement::Begin(bool hadTarget, Where where) {
  hadTarget_ = hadTarget;
  FollowingLock* lock = HeldLock();
  if (lock && hadTarget) original_ = lock->Identity();
  MakeNewFile(where);
  ClearLeftovers(lock && hadTarget);
  if (hadTarget) KeepOwner(where);
}

void SafeReplacement::Write(std::string_view bytes, Where where) {
  while (!bytes.empty()) bytes.remove_prefix(WriteSome(bytes, where));
}

void SafeReplacement::Commit(Where where) {
  // Each step once: a commit tried again goes on to the rename.
  if (!permissionsGiven_) {
    if (hadTarget_) {
      KeepPermissions(where);
    } else {
      GiveNewPermissions(where);
    }
    permissionsGiven_ = true;
  }
  if (!flushed_) {
    Flush(where);
    flushed_ = true;
  }
  FollowingLock* lock = HeldLock();
  if (lock && hadTarget_ && !lock->Holds()) RetakeLock(*lock, where);
  bool replacing = hadTarget_ || ifMade_ == IfMadeMeanwhile::kReplace;
  // A file another writer made under the free name meanwhile is theirs.
  if (!PutInPlace(replacing, where)) {
    Fail(code::kPermissionDenied, file_, where);
  }
  Done();
}

void SafeReplacement::Refuse(std::string note, Where where) {
  RemoveNew();
  throw Failure::Of(code::kPermissionDenied, file_, where)
      .Noting(std::move(note))
      .Noting(file_.given + " was left as it was.");
}

void SafeReplacement::MakeNewFile(Where where) {
  const std::string base = TargetBase();
  for (int attempt = 0; attempt < kNamesToTry; ++attempt) {
    std::string name = TemporaryName(base);
    if (MakeNew(name, where)) {
      newName_ = std::move(name);
      return;
    }
  }
  Fail(code::kPathFileAccess, file_, where);
}

void SafeReplacement::ClearLeftovers(bool lockHeld) {
  const std::string base = TargetBase();
  const double now = NewWrittenAt();
  for (const FolderEntry& entry : EntriesStarting(TemporaryPrefix(base))) {
    if (entry.name != newName_ &&
        IsTemporaryNameOf(entry.name, base, NamesIgnoreCase()) &&
        IsLeftoverToClear(entry.regular, now - entry.writtenAt, lockHeld)) {
      RemoveEntry(entry.name);
    }
  }
}

// The lock was let go for a rename that was then refused: it is taken
// again, on the file it held, or a peer that wrote meanwhile wins.
void SafeReplacement::RetakeLock(FollowingLock& lock, Where where) {
  lock.Lock(0, where);
  if (!lock.Holds() || lock.Identity() != original_) {
    Fail(code::kPermissionDenied, file_, where);
  }
}

}  // namespace mq
