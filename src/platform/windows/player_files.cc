#include "platform/windows/player_files.h"

// clang-format off
#include <windows.h>
#include <winternl.h>
// clang-format on

#include <map>
#include <string>
#include <vector>

#include "platform/host_paths.h"
#include "platform/windows/handle.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide_text.h"

namespace mq {
namespace {

// Opens a name inside a held folder, never following a reparse point;
// GetLastError tells why not when the handle is empty.
Handle OpenIn(HANDLE folder, const std::wstring& name, ACCESS_MASK access,
              ULONG share, ULONG options) {
  // The string borrows the characters of name, and its lengths count bytes, not characters:
  // "IN.PLR" is 6 characters and 12 bytes.
  UNICODE_STRING text{};
  text.Buffer = const_cast<wchar_t*>(name.c_str());
  text.Length = static_cast<USHORT>(name.size() * sizeof(wchar_t));
  text.MaximumLength = text.Length;
  OBJECT_ATTRIBUTES attributes{};
  InitializeObjectAttributes(&attributes, &text, OBJ_CASE_INSENSITIVE, folder,
                             nullptr);
  IO_STATUS_BLOCK status{};
  HANDLE opened = nullptr;
  // Synchronous, non-alertable I/O requires SYNCHRONIZE access, so it is added to whatever the
  // caller asks for.
  NTSTATUS result =
      ::NtCreateFile(&opened, access | SYNCHRONIZE, &attributes, &status,
                     nullptr, 0, share, FILE_OPEN,
                     options | FILE_SYNCHRONOUS_IO_NONALERT |
                         FILE_OPEN_REPARSE_POINT | FILE_OPEN_FOR_BACKUP_INTENT,
                     nullptr, 0);
  // Failures are the negative NTSTATUS values; they are translated so that callers can compare
  // ordinary Win32 codes.
  if (result < 0) {
    ::SetLastError(::RtlNtStatusToDosError(result));
    return Handle();
  }
  return Handle(opened);
}

// ERROR_DIRECTORY counts as missing because it is what comes back when a component on the way is a
// file, not a folder: nothing can lie beneath it.
bool IsMissing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ||
         error == ERROR_DIRECTORY;
}

// The name of an open file as it is on disk (its case may differ from the
// name it was opened by). The system gives its whole path, which may be
// far longer than MAX_PATH: a buffer too small is made as large as it
// says it needs.
std::string NameOnDisk(HANDLE file) {
  std::vector<unsigned char> buffer(sizeof(FILE_NAME_INFO) +
                                    MAX_PATH * 2 * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
  while (!::GetFileInformationByHandleEx(file, FileNameInfo, info,
                                         static_cast<DWORD>(buffer.size()))) {
    size_t needed = sizeof(FILE_NAME_INFO) + info->FileNameLength;
    if (::GetLastError() != ERROR_MORE_DATA || needed <= buffer.size()) {
      return "";
    }
    buffer.resize(needed);
    info = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
  }
  std::wstring path(info->FileName, info->FileNameLength / sizeof(wchar_t));
  return Narrow(BaseOf(path));
}

FileId IdOf(const FileFacts& facts) { return {facts.volume, facts.index}; }

class WindowsWalk : public FolderWalk {
 public:
  std::optional<Removal> Start(const PlayerFileWay& way) override {
    std::wstring start = way.driveFolder ? Wide(*way.driveFolder) : L".";
    key_ = UpperCased(start);
    return Reach(Top(start));
  }

  std::optional<Removal> Enter(const std::string& name) override {
    key_ += L"\\" + UpperCased(Wide(name));
    return Reach(Child(Wide(name)));
  }

  FoundEntry Look(const std::string& name) override {
    FoundEntry found;
    // Where nothing has the name, the folder and the name still tell one
    // of the run's own files that is not there yet.
    found.folder = IdOf(folder_->facts);
    found.onDisk = name;
    std::wstring last = Wide(name);
    file_ = OpenIn(folder_->handle.get(), last, DELETE | FILE_READ_ATTRIBUTES,
                   kShareAll, 0);
    Handle looked;
    if (!file_) {
      DWORD error = ::GetLastError();
      if (IsMissing(error) || error == ERROR_FILENAME_EXCED_RANGE) {
        found.missing =
            IsMissing(error) ? Removal::kNotFound : Removal::kNameTooLong;
        return found;
      }
      // A folder held open here (one walked through before) cannot be
      // opened for deletion; it is no player file either way.
      looked = OpenIn(folder_->handle.get(), last, FILE_READ_ATTRIBUTES,
                      kShareAll, 0);
    }
    HANDLE handle = file_ ? file_.get() : looked.get();
    std::optional<FileFacts> facts;
    if (handle != INVALID_HANDLE_VALUE) facts = FactsOf(handle);
    if (!facts || (!file_ && facts->IsRegular())) {
      found.missing = Removal::kRefusedBySystem;
      return found;
    }
    found.onDisk = NameOnDisk(handle);
    found.regular = facts->IsRegular();
    readOnly_ = facts->attributes & FILE_ATTRIBUTE_READONLY;
    found.file = IdOf(*facts);
    return found;
  }

  Removal Unlink() override {
    FILE_DISPOSITION_INFO dispose{};
    dispose.DeleteFile = TRUE;
    bool deleted = ::SetFileInformationByHandle(
        file_.get(), FileDispositionInfo, &dispose, sizeof dispose);
    file_.Reset();
    return deleted ? Removal::kRemoved : Removal::kRefusedBySystem;
  }

  // The file is open for deletion already (Look), so only its read-only
  // attribute would stand in the way.
  Removal CheckUnlink() override {
    file_.Reset();
    return readOnly_ ? Removal::kRefusedBySystem : Removal::kRemoved;
  }

 private:
  struct Folder {
    Handle handle;
    FileFacts facts;
    bool reparsePoint = false;
  };

  // The folder a walk starts in, opened once and held; nullptr when it is
  // no folder to walk on.
  Folder* Top(const std::wstring& path) {
    auto it = folders_.find(key_);
    if (it != folders_.end()) return &it->second;
    // The starting folder is the sysop's to choose, a link or not.
    Handle handle(
        ::CreateFileW(SystemPath(path).c_str(),
                      FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                      OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    std::optional<FileFacts> facts;
    if (handle) facts = FactsOf(handle.get());
    if (!facts || !facts->IsFolder()) {
      refused_ = Removal::kOutsideTree;
      return nullptr;
    }
    Folder& folder = folders_[key_];
    folder.handle = std::move(handle);
    folder.facts = *facts;
    return &folder;
  }

  // The folder component names in the folder reached, opened once and held;
  // nullptr, with the reason, when there is none to walk on.
  Folder* Child(const std::wstring& component) {
    auto it = folders_.find(key_);
    if (it == folders_.end()) {
      Handle handle =
          OpenIn(folder_->handle.get(), component,
                 FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
                 FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_DIRECTORY_FILE);
      std::optional<FileFacts> facts;
      if (handle) facts = FactsOf(handle.get());
      if (!facts) {
        refused_ = !handle && IsMissing(::GetLastError())
                       ? Removal::kNotFound
                       : Removal::kRefusedBySystem;
        return nullptr;
      }
      Folder folder;
      folder.handle = std::move(handle);
      folder.facts = *facts;
      folder.reparsePoint = facts->IsReparsePoint();
      it = folders_.emplace(key_, std::move(folder)).first;
    }
    if (it->second.reparsePoint) {
      refused_ = Removal::kOutsideTree;
      return nullptr;
    }
    return &it->second;
  }

  std::optional<Removal> Reach(Folder* folder) {
    folder_ = folder;
    if (!folder_) return refused_;
    return std::nullopt;
  }

  std::map<std::wstring, Folder> folders_;  // by path, upper-cased
  std::wstring key_;          // the path of the folder reached, upper-cased
  Folder* folder_ = nullptr;  // the folder reached
  Removal refused_ = Removal::kRemoved;  // why Top or Child found none
  Handle file_;                          // the entry Look opened
  bool readOnly_ = false;                // and whether it is read-only
};

}  // namespace

std::unique_ptr<FolderWalk> WindowsFolderWalk() {
  return std::make_unique<WindowsWalk>();
}

}  // namespace mq
