// The Windows file layer (platform/host_file_system.h), keeping the
// promises of doorlib/file_system.h with the protocols of doorlib/ over
// its primitives:
// - a name is the path host_paths.cc makes of it, handed to the system as
//   its SystemPath (whole, in the \\?\ form: no MAX_PATH limit, a UNC
//   name as the share it names) and shown in messages without the \\?\;
//   Windows finds names without regard to case itself;
// - only a regular file is read or replaced: a folder, a device or a pipe
//   in its place is refused before it is opened, and a handle that is not
//   a disk file's after;
// - the lock (lock.h), the replacement and the append (replacement.h), the
//   attributes and access list a new file keeps (file_access.h);
// - a folder is flushed with FlushFileBuffers on the folder opened for
//   writing; errors 1, 5, 50 and 87, from the open or the flush, say that
//   the system does not flush folders (or not for this user).
#include <windows.h>

#include <utility>

#include "doorlib/folder_flush.h"
#include "doorlib/player_files.h"
#include "platform/file_input.h"
#include "platform/host_file_system.h"
#include "platform/host_paths.h"
#include "platform/windows/errors.h"
#include "platform/windows/handle.h"
#include "platform/windows/lock.h"
#include "platform/windows/player_files.h"
#include "platform/windows/replacement.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide_text.h"

namespace mq {

// Windows finds names itself, and holds nothing open between operations.
struct HostFileSystem::Held {};

namespace {

bool FolderFlushIsMissing(DWORD error) {
  return error == ERROR_ACCESS_DENIED || error == ERROR_INVALID_FUNCTION ||
         error == ERROR_NOT_SUPPORTED || error == ERROR_INVALID_PARAMETER;
}

// The folder of a name, opened to be flushed.
class OpenFolderToFlush : public FolderToFlush {
 public:
  OpenFolderToFlush(const std::wstring& folder, FileRef file)
      : FolderToFlush(std::move(file)),
        handle_(::CreateFileW(folder.c_str(), GENERIC_READ | GENERIC_WRITE,
                              kShareAll, nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr)),
        error_(handle_ ? ERROR_SUCCESS : ::GetLastError()) {}
  std::optional<FileId> Identity() override {
    std::optional<FileFacts> facts;
    if (handle_) facts = FactsOf(handle_.get());
    if (!facts) return std::nullopt;
    return FileId{facts->volume, facts->index};
  }
  FlushOutcome Flush() override {
    if (handle_ && ::FlushFileBuffers(handle_.get())) {
      return FlushOutcome::kFlushed;
    }
    DWORD error = handle_ ? ::GetLastError() : error_;
    return FolderFlushIsMissing(error) ? FlushOutcome::kNotFlushedHere
                                       : FlushOutcome::kFailed;
  }

 private:
  Handle handle_;
  DWORD error_;
};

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
  auto input =
      std::make_unique<WindowsInput>(Handle(opened), file, OpenedOf(opened));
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
  return WindowsReplacement::Unlocked(std::move(path), std::move(file), ifMade,
                                      where);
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
  return WindowsReplacement::CopyOf(std::move(opened), std::move(path),
                                    std::move(file), where);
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
  FlushEachFolderOnce(
      names,
      [&](const std::string& name, Where at) {
        std::wstring path = PathOf(name, drives_, at);
        return std::make_unique<OpenFolderToFlush>(FolderOf(path),
                                                   RefOf(name, path));
      },
      where);
}

// Windows holds no folder between operations and follows reparse points
// itself: a write's check looks at the folder and the name, and at the
// read-only attribute; who may write is the system's to tell at the write.
void HostFileSystem::CheckWrite(std::string_view name, WriteCheck check,
                                bool linkReplaced, Where where) {
  if (check == WriteCheck::kLinksOnTheWay) return;
  std::wstring path = PathOf(name, drives_, where);
  FileRef file = RefOf(name, path);
  const std::wstring folder = FolderOf(path);
  if (!NameTaken(folder)) FailMaking(ERROR_PATH_NOT_FOUND, folder, file, where);
  DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return;
  const bool link = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
  if (!(linkReplaced && link)) RefuseIfNotRegular(path, file, where);
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    Fail(code::kPermissionDenied, file, where);
  }
}

// Only a regular file is removed: a folder is "Path/File access error.",
// as on POSIX, not the refusal Windows gives it.
void HostFileSystem::Remove(std::string_view name, Where where) {
  std::wstring path = PathOf(name, drives_, where);
  FileRef file = RefOf(name, path);
  RefuseIfNotRegular(path, file, where);
  if (!::DeleteFileW(path.c_str())) FailWithLastError(file, where);
}

std::unique_ptr<PlayerFiles> HostFileSystem::PlayerFilesKeeping(
    const std::vector<std::string>& keep) {
  return std::make_unique<WalkedPlayerFiles>(drives_, KeepSetOf(*this, keep),
                                             WindowsFolderWalk());
}

}  // namespace mq
