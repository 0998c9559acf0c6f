/*
 * Opens a file by name and locks it, trying both steps again until a deadline passes. The methods
 * are steps for FollowingLock to call, and they share handle_: OpenNamed fills it, and LockOpen,
 * OpenIsNamed, OpenId and ReadOpen work on it. Replace moves the whole lock into a
 * WindowsReplacement, which then holds it.
 */
#include "platform/windows/lock.h"

#include <algorithm>

#include "platform/file_input.h"
#include "platform/windows/errors.h"
#include "platform/windows/replacement.h"

namespace mq {

WindowsLock::WindowsLock(std::wstring path, FileRef file, bool shared,
                         Where where)
    : FollowingLock(std::move(file)), path_(std::move(path)), shared_(shared) {
  RefuseIfNotRegular(path_, this->file(), where);
}

bool WindowsLock::OpenNamed(double until, Where where) {
  DWORD access = shared_ ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  for (;;) {
    handle_.Reset(::CreateFileW(path_.c_str(), access, kShareAll, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (handle_) return true;
    DWORD error = ::GetLastError();
    // A missing file is an answer, not a failure; a missing folder gives another code and fails
    // below.
    if (error == ERROR_FILE_NOT_FOUND) return false;
    if (error != ERROR_SHARING_VIOLATION) {
      // Opening for writing is where a read-only file is refused, as the
      // system refuses it for an in-place write; never retried.
      FailWithError(error, file(), where);
    }
    if (!Pause(until)) FailHeldElsewhere(file(), where);
  }
}

bool WindowsLock::NameIsFree(Where) { return !NameTaken(path_); }

void WindowsLock::LockOpen(double until, Where where) {
  DWORD exclusive = shared_ ? 0 : LOCKFILE_EXCLUSIVE_LOCK;
  for (;;) {
    // Zeroed, it starts the range at offset 0; with both length halves at MAXDWORD the lock also
    // covers bytes added later.
    OVERLAPPED whole{};
    if (::LockFileEx(handle_.get(), exclusive | LOCKFILE_FAIL_IMMEDIATELY, 0,
                     MAXDWORD, MAXDWORD, &whole)) {
      return;
    }
    DWORD error = ::GetLastError();
    if (error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING) {
      FailWithError(error, file(), where);
    }
    if (!Pause(until)) FailHeldElsewhere(file(), where);
  }
}

// A rename can put another file under the name while this handle keeps the old one, and a lock on
// that guards nothing. Facts missing on either side count as no match.
bool WindowsLock::OpenIsNamed() {
  std::optional<FileFacts> held = FactsOf(handle_.get());
  std::optional<FileFacts> named = FactsOfPath(path_);
  return held && named && held->SameFile(*named);
}

std::optional<FileId> WindowsLock::OpenId() {
  std::optional<FileFacts> held = FactsOf(handle_.get());
  if (!held) return std::nullopt;
  return FileId{held->volume, held->index};
}

double WindowsLock::Now() const {
  return static_cast<double>(::GetTickCount64()) / 1000;
}

bool WindowsLock::Pause(double until) const {
  constexpr double kPollSeconds = 0.25;
  // With 0.1 seconds left this sleeps 100 ms, so the last try comes at the deadline, not a full
  // poll after it.
  double left = until - Now();
  if (left <= 0) return false;
  ::Sleep(static_cast<DWORD>(std::min(kPollSeconds, left) * 1000 + 0.5));
  return true;
}

std::unique_ptr<InputFile> WindowsLock::ReadOpen(Where) {
  // Reads go through the locked handle, since an exclusive lock refuses reads through another one.
  return std::make_unique<WindowsInput>(handle_.get(), file(),
                                        OpenedOf(handle_.get()));
}

std::unique_ptr<Replacement> WindowsLock::Replace(IfMadeMeanwhile ifMade,
                                                  Where where) {
  return WindowsReplacement::Under(
      std::make_unique<WindowsLock>(std::move(*this)), ifMade, where);
}

}  // namespace mq
