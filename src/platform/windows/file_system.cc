// The Windows file layer (platform/host_file_system.h), keeping the
// promises of doorlib/file_system.h this way:
// - a name is the path host_paths.cc makes of it, handed to the system as
//   its SystemPath (whole, in the \\?\ form: no MAX_PATH limit, a UNC
//   name as the share it names) and shown in messages without the \\?\;
//   Windows finds names without regard to case itself;
// - only a regular file is read or replaced: a folder, a device or a pipe
//   in its place is refused before it is opened, and a handle that is not
//   a disk file's after;
// - a replacement writes a temporary file beside the target (CREATE_NEW),
//   flushes it (FlushFileBuffers) and puts it in place. Under a lock it is
//   renamed by handle with POSIX semantics, which replaces a file others
//   hold open, so the lock is held through it; where the system lacks that
//   rename (before Windows 10 1607, other file systems than NTFS, wine) the
//   lock is closed just before MoveFileExW replaces the file. A name that
//   had no file is taken with MoveFileExW without replacing, so a file
//   another writer made meanwhile is seen. The new file keeps the old one's
//   attributes and access control list; a copy (the list's backup) takes
//   its original's, and replaces whatever has its name;
// - a log is opened for appending only (FILE_APPEND_DATA), made where it is
//   missing, never through a link at its name; each line is one write;
// - a rename another process's open handle refuses (errors 5 and 32) fails
//   like a refused lock, and Commit may be called again;
// - the lock is LockFileEx, exclusive, over the whole file, on a handle that
//   shares reading, writing and deletion, tried every quarter of a second
//   while it is waited for (the handle is not overlapped, so the system's
//   own wait could not be bounded); a read lock is the same LockFileEx
//   shared, on a handle opened for reading only; the file's identity is its
//   volume serial and file index;
// - a folder is flushed with FlushFileBuffers on the folder opened for
//   writing; errors 1, 5, 50 and 87, from the open or the flush, say that
//   the system does not flush folders (or not for this user).
#include <aclapi.h>
#include <windows.h>

#include <algorithm>
#include <random>
#include <utility>

#include "doorlib/file_notes.h"
#include "doorlib/player_files.h"
#include "doorlib/temporary_names.h"
#include "platform/file_input.h"
#include "platform/host_file_system.h"
#include "platform/host_paths.h"
#include "platform/windows/errors.h"
#include "platform/windows/handle.h"
#include "platform/windows/interruption.h"
#include "platform/windows/player_files.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide_text.h"

namespace mq {
namespace {

[[noreturn]] void FailWithError(DWORD error, const FileRef& file, Where where) {
  Fail(CodeForWin32Error(error), file, where);
}

[[noreturn]] void FailWithLastError(const FileRef& file, Where where) {
  FailWithError(::GetLastError(), file, where);
}

// Another process's handle is in the way: a lock, or a handle without
// delete sharing that refuses a rename. The same operation may succeed a
// little later.
[[noreturn]] void FailHeldElsewhere(const FileRef& file, Where where) {
  throw Failure::HeldElsewhere(code::kPermissionDenied, file, where);
}

bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

bool IsRefusedByAHandle(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION;
}

// Something has the name (a file or a folder), or it cannot be told.
bool NameTaken(const std::wstring& path) {
  return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES ||
         !IsMissing(::GetLastError());
}

// Refuses a folder, a device or a pipe in a file's place; passes a name
// that nothing has.
void RefuseIfNotRegular(const std::wstring& path, const FileRef& file,
                        Where where) {
  std::optional<FileFacts> facts = FactsOfPath(path);
  if (facts && (!facts->onDisk || facts->IsFolder())) {
    Fail(code::kPathFileAccess, file, where);
  }
  if (!facts && !IsMissing(::GetLastError())) FailWithLastError(file, where);
}

size_t ReadAt(HANDLE handle, uint64_t at, char* buffer, size_t size,
              const FileRef& file, Where where) {
  OVERLAPPED offset{};
  offset.Offset = static_cast<DWORD>(at);
  offset.OffsetHigh = static_cast<DWORD>(at >> 32);
  DWORD got = 0;
  DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (!::ReadFile(handle, buffer, wanted, &got, &offset)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    FailWithLastError(file, where);
  }
  return got;
}

using WindowsInput = FileInput<Handle, ReadAt>;

// A write lock, or with shared set a read lock on the file opened for
// reading only (as a read lock, it is never asked to replace the file).
class WindowsLock : public LockedFile {
 public:
  WindowsLock(std::wstring path, FileRef file, bool shared, Where where)
      : path_(std::move(path)), file_(std::move(file)), shared_(shared) {
    RefuseIfNotRegular(path_, file_, where);
  }

  // The lock's handle is not opened for overlapped use, so a wait in
  // LockFileEx could not be bounded: the lock is tried every quarter of a
  // second until it is had or the time is spent.
  void Lock(double waitSeconds, Where where) override {
    constexpr DWORD kPollMilliseconds = 250;
    ULONGLONG until =
        ::GetTickCount64() + static_cast<ULONGLONG>(waitSeconds * 1000);
    // Another writer may put a new file in place while this one waits for
    // the lock: the lock is then on a file that no longer has the name, so
    // the name is opened again and locked afresh, within the same time.
    // Door nodes that write back to back can replace the file hundreds of
    // times in that time, so only a lock with no time to wait gives up on
    // a count of reopenings; a wait gives up when its time is spent.
    for (int reopened = 0; reopened < 100 || ::GetTickCount64() < until;) {
      try {
        if (TryLock(where)) return;
        ++reopened;
      } catch (const Failure& failure) {
        ULONGLONG now = ::GetTickCount64();
        if (!failure.heldElsewhere || now >= until) throw;
        ::Sleep(static_cast<DWORD>(
            std::min<ULONGLONG>(kPollMilliseconds, until - now)));
      }
    }
    Fail(code::kPermissionDenied, file_, where);  // replaced again and again
  }

  std::unique_ptr<InputFile> Read(Where where) override {
    if (!handle_) Fail(code::kFileNotFound, file_, where);
    return std::make_unique<WindowsInput>(handle_.get(), file_);
  }

  std::unique_ptr<Replacement> Replace(IfMadeMeanwhile ifMade,
                                       Where where) override;

  const std::wstring& path() const { return path_; }
  const FileRef& file() const { return file_; }
  // The locked file, or INVALID_HANDLE_VALUE when no file has the name.
  HANDLE handle() const { return handle_.get(); }
  void Release() { handle_.Reset(); }

 private:
  // One try: true once the lock is on the file the name stands for, or no
  // file has the name; false when the locked file has been replaced (the
  // lock is let go). A lock held elsewhere fails with heldElsewhere set.
  bool TryLock(Where where) {
    if (!handle_) {
      DWORD access = shared_ ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
      HANDLE opened =
          ::CreateFileW(path_.c_str(), access, kShareAll, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
      if (opened == INVALID_HANDLE_VALUE) {
        DWORD error = ::GetLastError();
        if (IsMissing(error)) {
          // Nothing has the name, so no one can be writing it; the new
          // file takes the name only if that is still so (see Commit).
          return !NameTaken(path_);  // else a file came meanwhile
        }
        // A door that opened the file denying others its writing holds it
        // as surely as a lock.
        if (error == ERROR_SHARING_VIOLATION) FailHeldElsewhere(file_, where);
        // Opening for writing is where a read-only file is refused, as the
        // system refuses it for an in-place write; never retried.
        FailWithError(error, file_, where);
      }
      handle_.Reset(opened);
    }
    OVERLAPPED whole{};
    DWORD exclusive = shared_ ? 0 : LOCKFILE_EXCLUSIVE_LOCK;
    if (!::LockFileEx(handle_.get(), exclusive | LOCKFILE_FAIL_IMMEDIATELY, 0,
                      MAXDWORD, MAXDWORD, &whole)) {
      DWORD error = ::GetLastError();
      if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING) {
        FailHeldElsewhere(file_, where);
      }
      FailWithError(error, file_, where);
    }
    std::optional<FileFacts> held = FactsOf(handle_.get());
    std::optional<FileFacts> named = FactsOfPath(path_);
    if (held && named && held->SameFile(*named)) return true;
    handle_.Reset();  // closing drops the stale lock
    return false;
  }

  std::wstring path_;
  FileRef file_;
  bool shared_;
  Handle handle_;
};

// Removes the leftovers of the file base's temporary names in a folder, by
// the rule of IsLeftoverToClear. Names are matched ignoring case, as
// Windows finds them.
void ClearLeftovers(const std::wstring& folder, const std::wstring& base,
                    bool lockHeld) {
  std::string narrowBase = Narrow(base);
  std::wstring pattern =
      InFolder(folder, Wide(TemporaryPrefix(narrowBase)) + L"*");
  WIN32_FIND_DATAW found{};
  HANDLE search = ::FindFirstFileW(pattern.c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  FILETIME now{};
  ::GetSystemTimeAsFileTime(&now);
  auto ticks = [](const FILETIME& time) {  // in 100 ns
    return static_cast<int64_t>((uint64_t{time.dwHighDateTime} << 32) |
                                time.dwLowDateTime);
  };
  do {
    std::wstring name = found.cFileName;
    double age =
        static_cast<double>(ticks(now) - ticks(found.ftLastWriteTime)) / 1e7;
    if (IsTemporaryNameOf(Narrow(name), narrowBase, true) &&
        IsLeftoverToClear(!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY),
                          age, lockHeld)) {
      ::DeleteFileW(InFolder(folder, name).c_str());
    }
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
}

std::wstring RandomLetters() {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::wstring letters;
  for (size_t i = 0; i < kTemporaryRandomChars; ++i) {
    letters += static_cast<wchar_t>(kAlphabet[pick(random)]);
  }
  return letters;
}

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
  info->FileNameLength = static_cast<DWORD>(name.size() * sizeof(wchar_t));
  std::copy(name.begin(), name.end(), info->FileName);
  if (::SetFileInformationByHandle(file, kFileRenameInfoEx, info,
                                   static_cast<DWORD>(buffer.size()))) {
    return ERROR_SUCCESS;
  }
  return ::GetLastError();
}

bool RenameByHandleIsMissing(DWORD error) {
  return error == ERROR_INVALID_PARAMETER || error == ERROR_INVALID_FUNCTION ||
         error == ERROR_NOT_SUPPORTED;
}

class WindowsReplacement : public Replacement {
 public:
  // Under the lock when one is given: its path and file are the target. A
  // copy (copyOf: a handle of its original) takes the original's
  // attributes and access list, and replaces whatever has its name.
  WindowsReplacement(std::unique_ptr<WindowsLock> lock, std::wstring path,
                     FileRef file, IfMadeMeanwhile ifMade, Where where,
                     HANDLE copyOf = INVALID_HANDLE_VALUE)
      : lock_(std::move(lock)),
        path_(lock_ ? lock_->path() : std::move(path)),
        file_(lock_ ? lock_->file() : std::move(file)),
        ifMade_(ifMade) {
    Handle opened;
    HANDLE old = INVALID_HANDLE_VALUE;
    if (lock_) {
      old = lock_->handle();
    } else if (copyOf != INVALID_HANDLE_VALUE) {
      DWORD there = ::GetFileAttributesW(path_.c_str());
      if (there != INVALID_FILE_ATTRIBUTES &&
          (there & FILE_ATTRIBUTE_DIRECTORY) &&
          !(there & FILE_ATTRIBUTE_REPARSE_POINT)) {
        Fail(code::kPathFileAccess, file_, where);
      }
      old = copyOf;
    } else {
      RefuseIfNotRegular(path_, file_, where);
      // Opening for writing is where a read-only file is refused, as the
      // system refuses it for an in-place write.
      opened.Reset(::CreateFileW(path_.c_str(), GENERIC_READ | GENERIC_WRITE,
                                 kShareAll, nullptr, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
      if (!opened && !IsMissing(::GetLastError())) {
        FailWithLastError(file_, where);
      }
      old = opened.get();
    }
    hadTarget_ = old != INVALID_HANDLE_VALUE;
    if (hadTarget_) original_ = FactsOf(old);
    const std::optional<FileFacts>& facts = original_;
    // The new file keeps the old one's attributes (hidden, system, archive,
    // not indexed); read-only never gets this far.
    DWORD attributes =
        facts
            ? facts->attributes &
                  (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                   FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED)
            : 0;
    std::wstring folder = FolderOf(path_);
    std::wstring prefix = Wide(TemporaryPrefix(Narrow(BaseOf(path_))));
    ClearLeftovers(folder, BaseOf(path_), lock_ && hadTarget_);

    for (int attempt = 0; !temp_ && attempt < 100; ++attempt) {
      std::wstring candidate = InFolder(folder, prefix + RandomLetters());
      temp_.Reset(MakeEnrolled(candidate, [&] {
        return ::CreateFileW(
            candidate.c_str(),
            GENERIC_WRITE | DELETE | READ_CONTROL | WRITE_DAC,
            FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
            attributes ? attributes : FILE_ATTRIBUTE_NORMAL, nullptr);
      }));
      if (temp_) {
        tempPath_ = candidate;
      } else if (::GetLastError() != ERROR_FILE_EXISTS) {
        FailMaking(::GetLastError(), folder, where);
      }
    }
    if (!temp_) Fail(code::kPathFileAccess, file_, where);
    if (hadTarget_) CarryAccessOver(old, where);
  }

  ~WindowsReplacement() override {
    if (!committed_) Abandon();
  }

  void Write(std::string_view bytes, Where where) override {
    while (!bytes.empty()) {
      DWORD chunk =
          static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
      DWORD written = 0;
      if (!::WriteFile(temp_.get(), bytes.data(), chunk, &written, nullptr)) {
        FailWithLastError(file_, where);
      }
      bytes.remove_prefix(written);
    }
  }

  void Commit(Where where) override {
    if (!flushed_) {
      if (!::FlushFileBuffers(temp_.get())) FailWithLastError(file_, where);
      flushed_ = true;
    }
    if (hadTarget_ && lock_) {
      if (lock_->handle() == INVALID_HANDLE_VALUE) RetakeLock(where);
      // The temporary file is closed once the rename by handle proved
      // missing: later attempts go straight to MoveFileExW.
      if (temp_) {
        DWORD error = RenameByHandle(temp_.get(), path_);
        if (error == ERROR_SUCCESS) return Done();
        if (!RenameByHandleIsMissing(error)) FailRename(error, where);
      }
      // No rename by handle here: the lock must go before the file can be
      // replaced, and a peer may come between the two.
      lock_->Release();
    }
    if (temp_ && !temp_.Close()) FailWithLastError(file_, where);
    bool replacing = hadTarget_ || ifMade_ == IfMadeMeanwhile::kReplace;
    DWORD flags = MOVEFILE_WRITE_THROUGH;
    if (replacing) flags |= MOVEFILE_REPLACE_EXISTING;
    if (!::MoveFileExW(tempPath_.c_str(), path_.c_str(), flags)) {
      DWORD error = ::GetLastError();
      // A file another writer made under the free name meanwhile is theirs.
      if (!replacing &&
          (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS)) {
        Fail(code::kPermissionDenied, file_, where);
      }
      FailRename(error, where);
    }
    Done();
  }

 private:
  // The old file's access control list, and its owner where the system
  // lets this user give one; an access list that cannot be set is
  // reported before anything is renamed, as the old file's readers and
  // writers could otherwise be shut out.
  void CarryAccessOver(HANDLE old, Where where) {
    PACL dacl = nullptr;
    PSID owner = nullptr;
    PSID group = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (::GetSecurityInfo(
            old, SE_FILE_OBJECT,
            DACL_SECURITY_INFORMATION | OWNER_SECURITY_INFORMATION |
                GROUP_SECURITY_INFORMATION,
            &owner, &group, &dacl, nullptr, &descriptor) != ERROR_SUCCESS) {
      return;  // a file system without access lists
    }
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    ::GetSecurityDescriptorControl(descriptor, &control, &revision);
    SECURITY_INFORMATION which =
        DACL_SECURITY_INFORMATION |
        ((control & SE_DACL_PROTECTED) ? PROTECTED_DACL_SECURITY_INFORMATION
                                       : UNPROTECTED_DACL_SECURITY_INFORMATION);
    DWORD error = ::SetSecurityInfo(temp_.get(), SE_FILE_OBJECT, which, nullptr,
                                    nullptr, dacl, nullptr);
    if (error == ERROR_SUCCESS) {
      ::SetSecurityInfo(temp_.get(), SE_FILE_OBJECT,
                        OWNER_SECURITY_INFORMATION | GROUP_SECURITY_INFORMATION,
                        owner, group, nullptr, nullptr);
    }
    ::LocalFree(descriptor);
    if (error != ERROR_SUCCESS) {
      Abandon();
      FailWithError(error, file_, where);
    }
  }

  // The temporary file could not be made. Where the folder refused it, that
  // is the folder's doing, not the file's, and the report says so.
  [[noreturn]] void FailMaking(DWORD error, const std::wstring& folder,
                               Where where) {
    if (error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT) {
      FailWithError(error, file_, where);
    }
    wchar_t user[256];
    DWORD length = sizeof user / sizeof user[0];
    std::string who =
        ::GetUserNameW(user, &length) ? "user " + Narrow(user) : "this user";
    throw Failure::Of(CodeForWin32Error(error), file_, where)
        .Noting(FolderRefusedNote(Narrow(ShownPath(folder)), who,
                                  error == ERROR_WRITE_PROTECT));
  }

  // A rename that was refused after the lock was let go: the lock is taken
  // again first, on the same file, so that a peer that wrote meanwhile is
  // not overwritten (its version is the newer one: "Permission denied.").
  void RetakeLock(Where where) {
    lock_->Lock(0, where);
    std::optional<FileFacts> now;
    if (lock_->handle() != INVALID_HANDLE_VALUE) now = FactsOf(lock_->handle());
    if (!now || !original_ || !now->SameFile(*original_)) {
      Fail(code::kPermissionDenied, file_, where);
    }
  }

  [[noreturn]] void FailRename(DWORD error, Where where) {
    if (IsRefusedByAHandle(error)) FailHeldElsewhere(file_, where);
    FailWithError(error, file_, where);
  }

  void Done() {
    DropTemporaryFile(tempPath_);
    temp_.Reset();
    committed_ = true;
    lock_.reset();  // closing the target releases its lock
  }

  // Removes the temporary file; the target is as it was.
  void Abandon() {
    temp_.Reset();
    if (tempPath_.empty()) return;
    ::DeleteFileW(tempPath_.c_str());
    DropTemporaryFile(tempPath_);
    tempPath_.clear();
  }

  std::unique_ptr<WindowsLock> lock_;
  std::wstring path_;
  FileRef file_;
  std::wstring tempPath_;
  Handle temp_;
  std::optional<FileFacts> original_;  // the file being replaced
  IfMadeMeanwhile ifMade_;
  bool hadTarget_ = false;
  bool flushed_ = false;
  bool committed_ = false;
};

std::unique_ptr<Replacement> WindowsLock::Replace(IfMadeMeanwhile ifMade,
                                                  Where where) {
  return std::make_unique<WindowsReplacement>(
      std::make_unique<WindowsLock>(std::move(*this)), L"", FileRef{}, ifMade,
      where);
}

// A log's line goes in one write to a handle that may only append
// (FILE_APPEND_DATA), so that the lines of runs on several nodes never mix
// on a local file system.
class WindowsAppend : public AppendFile {
 public:
  WindowsAppend(Handle handle, FileRef file)
      : handle_(std::move(handle)), file_(std::move(file)) {}

  void AppendLine(std::string_view line, Where where) override {
    std::string whole = std::string(line) + "\r\n";
    DWORD written = 0;
    if (!::WriteFile(handle_.get(), whole.data(),
                     static_cast<DWORD>(whole.size()), &written, nullptr)) {
      FailWithLastError(file_, where);
    }
    if (written != whole.size()) Fail(code::kDiskFull, file_, where);
  }

 private:
  Handle handle_;
  FileRef file_;
};

bool FolderFlushIsMissing(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_FUNCTION ||
         error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER;
}

// The path the system is given for a DOS name.
std::wstring PathOf(std::string_view name, const DriveMap& drives,
                    Where where) {
  return SystemPath(HostPath(name, drives, where));
}

// A name and the full path it stands for, as messages give it.
FileRef RefOf(std::string_view name, const std::wstring& path) {
  return {std::string(name), Narrow(ShownPath(path))};
}

}  // namespace

// Windows finds names itself, and holds nothing open between operations.
struct HostFileSystem::Held {};

HostFileSystem::HostFileSystem(DriveMap drives) : drives_(std::move(drives)) {}

HostFileSystem::~HostFileSystem() = default;

std::string HostFileSystem::Resolve(std::string_view name, Where where) {
  return Narrow(ShownPath(PathOf(name, drives_, where)));
}

NameFacts HostFileSystem::Identify(std::string_view name) {
  NameFacts facts;
  facts.path = std::string(name);
  const std::optional<std::wstring> host = HostPathIfAny(name, drives_);
  if (!host) return facts;
  const std::wstring path = SystemPath(*host);
  auto idOf = [](const std::optional<FileFacts>& found) {
    return found && found->onDisk
               ? std::optional<FileId>(FileId{found->volume, found->index})
               : std::nullopt;
  };
  facts.path = Narrow(ShownPath(path));
  facts.file = idOf(FactsOfPath(path));
  facts.folder = idOf(FactsOfPath(FolderOf(path)));
  facts.base = Narrow(BaseOf(path));
  return facts;
}

bool HostFileSystem::Exists(std::string_view name, Where where) {
  std::wstring path = PathOf(name, drives_, where);
  std::optional<FileFacts> facts = FactsOfPath(path);
  // Something other than a file has the name too: reading it is refused.
  if (facts) return true;
  DWORD error = ::GetLastError();
  if (IsMissing(error)) return false;
  FailWithError(error, RefOf(name, path), where);
}

std::unique_ptr<InputFile> HostFileSystem::OpenRead(std::string_view name,
                                                    Where where) {
  std::wstring path = PathOf(name, drives_, where);
  FileRef file = RefOf(name, path);
  RefuseIfNotRegular(path, file, where);
  HANDLE opened = ::CreateFileW(path.c_str(), GENERIC_READ, kShareAll, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (opened == INVALID_HANDLE_VALUE) FailWithLastError(file, where);
  auto input = std::make_unique<WindowsInput>(Handle(opened), file);
  if (::GetFileType(opened) != FILE_TYPE_DISK) {
    Fail(code::kPathFileAccess, file, where);
  }
  return input;
}

std::unique_ptr<LockedFile> HostFileSystem::OpenLocked(std::string_view name,
                                                       Where where) {
  std::wstring path = PathOf(name, drives_, where);
  FileRef file = RefOf(name, path);
  return std::make_unique<WindowsLock>(std::move(path), std::move(file), false,
                                       where);
}

std::unique_ptr<FileLock> HostFileSystem::OpenReadLocked(std::string_view name,
                                                         Where where) {
  std::wstring path = PathOf(name, drives_, where);
  FileRef file = RefOf(name, path);
  return std::make_unique<WindowsLock>(std::move(path), std::move(file), true,
                                       where);
}

std::unique_ptr<Replacement> HostFileSystem::Replace(std::string_view name,
                                                     IfMadeMeanwhile ifMade,
                                                     Where where) {
  std::wstring path = PathOf(name, drives_, where);
  FileRef file = RefOf(name, path);
  return std::make_unique<WindowsReplacement>(nullptr, std::move(path),
                                              std::move(file), ifMade, where);
}

std::unique_ptr<Replacement> HostFileSystem::ReplaceCopy(
    std::string_view name, std::string_view original, Where where) {
  std::wstring path = PathOf(name, drives_, where);
  FileRef file = RefOf(name, path);
  std::wstring from = PathOf(original, drives_, where);
  FileRef source = RefOf(original, from);
  RefuseIfNotRegular(from, source, where);
  Handle opened(::CreateFileW(from.c_str(), READ_CONTROL | FILE_READ_ATTRIBUTES,
                              kShareAll, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!opened) FailWithLastError(source, where);
  return std::make_unique<WindowsReplacement>(
      nullptr, std::move(path), std::move(file), IfMadeMeanwhile::kReplace,
      where, opened.get());
}

std::unique_ptr<AppendFile> HostFileSystem::OpenAppend(std::string_view name,
                                                       Where where) {
  std::wstring path = PathOf(name, drives_, where);
  FileRef file = RefOf(name, path);
  RefuseIfNotRegular(path, file, where);
  // A link at the name is opened as itself, and refused.
  Handle opened(::CreateFileW(
      path.c_str(), FILE_APPEND_DATA | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
      kShareAll, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
  if (!opened) FailWithLastError(file, where);
  std::optional<FileFacts> facts = FactsOf(opened.get());
  if (!facts || !facts->IsRegular()) Fail(code::kPathFileAccess, file, where);
  return std::make_unique<WindowsAppend>(std::move(opened), std::move(file));
}

void HostFileSystem::SyncFolders(const std::vector<std::string>& names,
                                 Where where) {
  std::vector<FileFacts> synced;
  for (const std::string& name : names) {
    std::wstring path = PathOf(name, drives_, where);
    Handle folder(::CreateFileW(
        FolderOf(path).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (folder) {
      std::optional<FileFacts> facts = FactsOf(folder.get());
      if (!facts ||
          std::any_of(synced.begin(), synced.end(), [&](const FileFacts& done) {
            return done.SameFile(*facts);
          })) {
        continue;  // flushed already, for an earlier name
      }
      synced.push_back(*facts);
      if (::FlushFileBuffers(folder.get())) continue;
    }
    if (!FolderFlushIsMissing(::GetLastError())) {
      FailFolderNotFlushed(RefOf(name, path), where);
    }
  }
}

void HostFileSystem::Remove(std::string_view name, Where where) {
  std::wstring path = PathOf(name, drives_, where);
  FileRef file = RefOf(name, path);
  if (!::DeleteFileW(path.c_str())) FailWithLastError(file, where);
}

std::unique_ptr<PlayerFiles> HostFileSystem::PlayerFilesKeeping(
    const std::vector<std::string>& keep) {
  return std::make_unique<WalkedPlayerFiles>(drives_, KeepSetOf(*this, keep),
                                             WindowsFolderWalk());
}

}  // namespace mq
