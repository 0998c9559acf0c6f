/*
 * Builds a file's new contents under a temporary name in the same folder and then renames it over
 * the target. Under, Unlocked and CopyOf differ in where the old file's handle comes from; all
 * three end in BeginOver, which starts the steps SafeReplacement calls. The steps share new_ and
 * newPath_: MakeNew sets both, the writing goes through new_, and PutInPlace renames by handle or
 * by path. Done or RemoveNew then clears them, so the destructor removes just a file that was not
 * finished. WindowsAppend is separate and writes straight to its handle.
 */
#include "platform/windows/replacement.h"

#include <algorithm>
#include <vector>

#include "platform/host_paths.h"
#include "platform/windows/errors.h"
#include "platform/windows/file_access.h"
#include "platform/windows/interruption.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide_text.h"

namespace mq {
namespace {

// The rename by handle with POSIX semantics: it replaces a file that others
// hold open. Its class, FileRenameInfoEx, is not known before Windows 10
// 1607; such a system (and wine) answers ERROR_INVALID_PARAMETER.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

DWORD RenameByHandle(HANDLE file, const std::wstring& target) {
  std::wstring name = NtPath(target);
  std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) +
                                    name.size() * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
  info->Flags =
      FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  info->RootDirectory = nullptr;
  // The length is in bytes and leaves out a terminator: a name of 10 characters gives 20.
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::copy(name.begin(), name.end(), info->FileName);
  if (::SetFileInformationByHandle(file, kFileRenameInfoEx, info,
                                   static_cast<DWORD>(buffer.size()))) {
    return ERROR_SUCCESS;
  }
  return ::GetLastError();
}

// These codes say that the rename class is unknown, not that this rename was refused, so
// PutInPlace falls back to MoveFileExW for them alone.
bool RenameByHandleIsMissing(DWORD error) {
  return error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_FUNCTION ||
         error == ERROR_NOT_SUPPORTED;
}

double Seconds(const FILETIME& time) {  // from 100 ns ticks
  return static_cast<double>((uint64_t{time.dwHighDateTime} << 32) |
                             time.dwLowDateTime) /
         1e7;
}

}  // namespace

std::unique_ptr<Replacement> WindowsReplacement::Under(
    std::unique_ptr<WindowsLock> lock, IfMadeMeanwhile ifMade, Where where) {
  auto made =
      std::make_unique<WindowsReplacement>(lock->path(), lock->file(), ifMade);
  // The path and file were read from the lock above, before it is moved; from here on made owns
  // it, and its handle stays open for BeginOver.
  made->lock_ = std::move(lock);
  made->BeginOver(made->lock_->handle(), where);
  return made;
}

std::unique_ptr<Replacement> WindowsReplacement::Unlocked(
    std::wstring path, FileRef file, IfMadeMeanwhile ifMade, Where where) {
  auto made = std::make_unique<WindowsReplacement>(std::move(path),
                                                   std::move(file), ifMade);
  RefuseIfNotRegular(made->path_, made->file(), where);
  // Opening for writing is where a read-only file is refused, as the system
  // refuses it for an in-place write.
  made->opened_.Reset(::CreateFileW(
      made->path_.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  // A missing file is let through: opened_ stays empty, and BeginOver then begins with no old
  // file.
  if (!made->opened_ && !IsMissing(::GetLastError())) {
    FailWithLastError(made->file(), where);
  }
  made->BeginOver(made->opened_.get(), where);
  return made;
}

std::unique_ptr<Replacement> WindowsReplacement::CopyOf(Handle original,
                                                        std::wstring path,
                                                        FileRef file,
                                                        Where where) {
  // Refused before a temporary file is made. A name that is absent, a file or a reparse point goes
  // on.
  DWORD there = ::GetFileAttributesW(path.c_str());
  if (there != INVALID_FILE_ATTRIBUTES && (there & FILE_ATTRIBUTE_DIRECTORY) &&
      !(there & FILE_ATTRIBUTE_REPARSE_POINT)) {
    Fail(code::kPathFileAccess, file, where);
  }
  auto made = std::make_unique<WindowsReplacement>(
      std::move(path), std::move(file), IfMadeMeanwhile::kReplace);
  made->opened_ = std::move(original);
  made->BeginOver(made->opened_.get(), where);
  return made;
}

// The handle in old_ is lent for the length of Begin, so KeepOwner, which reads the old access
// from it, has to run within that call. The facts in original_ are taken first because MakeNew
// needs them for the new file's attributes; they stay afterwards.
void WindowsReplacement::BeginOver(HANDLE old, Where where) {
  old_ = old;
  if (old != INVALID_HANDLE_VALUE) original_ = FactsOf(old);
  Begin(old != INVALID_HANDLE_VALUE, where);
  // Its access is carried over: a handle of ours left open on it would
  // stand in the way of the rename where the system keeps to sharing.
  opened_.Reset();
  old_ = INVALID_HANDLE_VALUE;
}

std::string WindowsReplacement::TargetBase() { return Narrow(BaseOf(path_)); }

bool WindowsReplacement::MakeNew(const std::string& name, Where where) {
  std::wstring folder = FolderOf(path_);
  std::wstring candidate = InFolder(folder, Wide(name));
  // DELETE access is what lets RenameByHandle rename through this handle later, and READ_CONTROL
  // and WRITE_DAC let the access list be read and set. Others may read the file meanwhile but not
  // open it for writing.
  new_.Reset(MakeEnrolled(candidate, [&] {
    return ::CreateFileW(candidate.c_str(),
                         GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC,
                         FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                         CREATE_NEW, KeptAttributes(original_), nullptr);
  }));
  if (!new_) {
    // CREATE_NEW never opens an existing file, so a taken name comes back as false and another can
    // be tried.
    if (::GetLastError() == ERROR_FILE_EXISTS) return false;
    FailMaking(::GetLastError(), folder, file(), where);
  }
  // Set only once the file is made, so RemoveNew cannot delete a file someone else has under a
  // candidate name.
  newPath_ = std::move(candidate);
  return true;
}

// The time comes from the file itself, so it can be compared with the write times EntriesStarting
// gives.
double WindowsReplacement::NewWrittenAt() {
  FILETIME written{};
  ::GetFileTime(new_.get(), nullptr, nullptr, &written);
  return Seconds(written);
}

// Names are matched ignoring case, as Windows finds them.
std::vector<FolderEntry> WindowsReplacement::EntriesStarting(
    const std::string& prefix) {
  std::vector<FolderEntry> entries;
  // The system also matches short 8.3 names against the pattern, so an entry's long name need not
  // start with the prefix. A search that finds nothing or fails gives an empty list.
  std::wstring pattern = InFolder(FolderOf(path_), Wide(prefix) + L"*");
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return entries;
  do {
    entries.push_back({Narrow(found.cFileName),
                       !(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY),
                       Seconds(found.ftLastWriteTime)});
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return entries;
}

// The result is ignored: an entry that is gone already or cannot be deleted does not stop the
// replacement.
void WindowsReplacement::RemoveEntry(const std::string& name) {
  ::DeleteFileW(InFolder(FolderOf(path_), Wide(name)).c_str());
}

void WindowsReplacement::KeepOwner(Where where) {
  DWORD error = CarryAccessOver(old_, new_.get());
  if (error == ERROR_SUCCESS) return;
  // The error is already kept in a variable, so the system calls made in removing the file cannot
  // change what is reported.
  RemoveNew();
  FailWithError(error, file(), where);
}

size_t WindowsReplacement::WriteSome(std::string_view bytes, Where where) {
  // WriteFile takes a 32-bit length, so a call hands over at most 1 GiB: 2.5 GiB needs at least
  // three calls, the caller going on from the count returned.
  DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
  DWORD written = 0;
  if (!::WriteFile(new_.get(), bytes.data(), chunk, &written, nullptr)) {
    FailWithLastError(file(), where);
  }
  return written;
}

void WindowsReplacement::Flush(Where where) {
  if (!::FlushFileBuffers(new_.get())) FailWithLastError(file(), where);
}

// False means one thing: the name was to be new and a file has it by now. Other failures do not
// return.
bool WindowsReplacement::PutInPlace(bool replacing, Where where) {
  if (replacing && lock_ && lock_->Holds()) {
    // The new file is closed once the rename by handle proved missing:
    // later attempts go straight to MoveFileExW.
    if (new_) {
      DWORD error = RenameByHandle(new_.get(), path_);
      if (error == ERROR_SUCCESS) return true;
      // A refusal of another kind fails with the lock still held and new_ still open, so a later
      // attempt can use the same rename.
      if (!RenameByHandleIsMissing(error)) FailRename(error, where);
    }
    // No rename by handle here: the lock must go before the file can be
    // replaced, and a peer may come between the two.
    lock_->Release();
  }
  // On a later attempt new_ may be closed already; newPath_ is then enough to find the file. A
  // failed close counts as a failed write.
  if (new_ && !new_.Close()) FailWithLastError(file(), where);
  DWORD flags = MOVEFILE_WRITE_THROUGH;
  if (replacing) flags |= MOVEFILE_REPLACE_EXISTING;
  if (!::MoveFileExW(newPath_.c_str(), path_.c_str(), flags)) {
    DWORD error = ::GetLastError();
    if (!replacing &&
        (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
      return false;
    }
    FailRename(error, where);
  }
  return true;
}

void WindowsReplacement::FailRename(DWORD error, Where where) {
  if (IsRefusedByAHandle(error)) FailHeldElsewhere(file(), where);
  FailWithError(error, file(), where);
}

// May be called repeatedly, and after Done it finds no path and deletes nothing. The file is
// deleted before its enrolment is dropped, so a run ended between the two still has it listed for
// removal.
void WindowsReplacement::RemoveNew() {
  new_.Reset();
  if (newPath_.empty()) return;
  ::DeleteFileW(newPath_.c_str());
  DropTemporaryFile(newPath_);
  newPath_.clear();
}

// After a rename by handle new_ is open on the target itself. Clearing newPath_ keeps the
// destructor from deleting by a name that is no longer this file's.
void WindowsReplacement::Done() {
  DropTemporaryFile(newPath_);
  new_.Reset();
  newPath_.clear();
  lock_.reset();  // closing the target releases its lock
}

// Makes a single call and returns its count as it is, leaving a short write for the caller to see.
size_t WindowsAppend::WriteOnce(std::string_view bytes, Where where) {
  DWORD written = 0;
  if (!::WriteFile(handle_.get(), bytes.data(),
                   static_cast<DWORD>(bytes.size()), &written, nullptr)) {
    FailWithLastError(file(), where);
  }
  return written;
}

}  // namespace mq
