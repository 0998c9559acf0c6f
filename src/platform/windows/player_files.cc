/*
 * Deletes player files by walking to them through folder handles. The constructor records which
 * files and names must be kept. Remove then refuses names by their text alone where it can, gets
 * the starting folder from Top and each further one from Child, and checks and deletes the last
 * component through one handle. Folder handles stay in folders_ for the life of the object, so
 * later deletions reuse them.
 */
#include "platform/windows/player_files.h"

// clang-format off
#include <windows.h>
#include <winternl.h>
// clang-format on

#include "doorlib/temporary_names.h"
#include "platform/windows/host_paths.h"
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
// name it was opened by).
std::wstring NameOnDisk(HANDLE file) {
  std::vector<unsigned char> buffer(sizeof(FILE_NAME_INFO) +
                                    MAX_PATH * 2 * sizeof(wchar_t));
  auto* info = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
  if (!::GetFileInformationByHandleEx(file, FileNameInfo, info,
                                      static_cast<DWORD>(buffer.size()))) {
    return L"";
  }
  // FileNameLength is in bytes and the name need not end in a null, so the length is passed
  // explicitly.
  std::wstring path(info->FileName, info->FileNameLength / sizeof(wchar_t));
  return BaseOf(path);
}

}  // namespace

// Each name is kept in two ways: by the identity of its file, which also covers that file under
// another name, and by its folder and upper-cased name, which works even when the file does not
// exist yet. The drive map is held by reference and must outlive this object.
WindowsPlayerFiles::WindowsPlayerFiles(const DriveMap& drives,
                                       const std::vector<std::string>& keep)
    : drives_(drives) {
  for (const std::string& name : keep) {
    try {
      std::wstring path = HostPath(name, drives_);
      if (auto file = FactsOfPath(path)) keptFiles_.push_back(*file);
      if (auto folder = FactsOfPath(FolderOf(path))) {
        keptNames_.emplace_back(*folder, UpperCased(BaseOf(path)));
      }
    } catch (const Failure&) {
      // A name that stands for no file keeps nothing.
    }
  }
}

// Returns the held starting folder, opening it on first use. A failure stores nothing, so the next
// call tries again.
WindowsPlayerFiles::Folder* WindowsPlayerFiles::Top(const std::wstring& path,
                                                    Removal& refused) {
  std::wstring key = UpperCased(path);
  auto it = folders_.find(key);
  if (it != folders_.end()) return &it->second;
  // The starting folder is the sysop's to choose, a link or not.
  Handle handle(::CreateFileW(
      path.c_str(), FILE_TRAVERSE | FILE_READ_ATTRIBUTES | SYNCHRONIZE,
      FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
      FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  std::optional<FileFacts> facts;
  if (handle) facts = FactsOf(handle.get());
  if (!facts || !facts->IsFolder()) {
    refused = Removal::kOutsideTree;
    return nullptr;
  }
  // Map entries do not move when others are added, so the pointer returned stays good while Child
  // adds more folders.
  Folder& folder = folders_[key];
  folder.handle = std::move(handle);
  folder.facts = *facts;
  return &folder;
}

// The key is the whole path so far, not just the component, so folders of the same name under
// different parents stay apart.
WindowsPlayerFiles::Folder* WindowsPlayerFiles::Child(
    Folder& parent, const std::wstring& key, const std::wstring& component,
    Removal& refused) {
  auto it = folders_.find(key);
  if (it == folders_.end()) {
    Handle handle = OpenIn(
        parent.handle.get(), component, FILE_TRAVERSE | FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE, FILE_DIRECTORY_FILE);
    if (!handle) {
      refused = IsMissing(::GetLastError()) ? Removal::kNotFound
                                            : Removal::kRefusedBySystem;
      return nullptr;
    }
    std::optional<FileFacts> facts = FactsOf(handle.get());
    if (!facts) {
      refused = Removal::kRefusedBySystem;
      return nullptr;
    }
    Folder folder;
    folder.handle = std::move(handle);
    folder.facts = *facts;
    // OpenIn opens a reparse point itself, not its target. It is stored with this mark so that
    // later walks through it are refused without opening it again.
    folder.reparsePoint = facts->IsReparsePoint();
    it = folders_.emplace(key, std::move(folder)).first;
  }
  if (it->second.reparsePoint) {
    refused = Removal::kOutsideTree;
    return nullptr;
  }
  return &it->second;
}

bool WindowsPlayerFiles::Kept(const FileFacts& file, const FileFacts& folder,
                              const std::wstring& name) const {
  for (const FileFacts& kept : keptFiles_) {
    if (kept.SameFile(file)) return true;
  }
  for (const auto& [keptFolder, keptName] : keptNames_) {
    if (keptFolder.SameFile(folder) && keptName == UpperCased(name)) {
      return true;
    }
  }
  return false;
}

Removal WindowsPlayerFiles::Remove(std::string_view name) {
  std::optional<DosName> dos;
  try {
    dos = ParseDosName(name, drives_, Where::Here());
  } catch (const Failure&) {
    return Removal::kOutsideTree;
  }
  std::wstring start = L".";
  if (dos->start == DosName::Start::kRoot) return Removal::kOutsideTree;
  if (dos->start == DosName::Start::kDrive) {
    if (!dos->driveFolder) return Removal::kOutsideTree;
    start = Wide(*dos->driveFolder);
  }
  std::vector<std::wstring> components;
  for (const std::string& component : dos->components) {
    // Refused even where the path would come back inside, as in SUB\..\X.PLR; the walk only ever
    // goes down.
    if (component == "..") return Removal::kOutsideTree;
    if (component != ".") components.push_back(Wide(component));
  }
  if (components.empty()) return Removal::kNotRegular;  // the folder itself
  // The whole path is built just to measure it; the opening below goes folder by folder.
  std::wstring whole = FullPath(start);
  for (const std::wstring& component : components) {
    if (component.size() > kLongestName) return Removal::kNameTooLong;
    whole += L"\\" + component;
  }
  // MAX_PATH (260) includes the final null, so 259 characters is the longest path let through.
  if (whole.size() >= MAX_PATH) return Removal::kNameTooLong;

  // The starting value is never returned: Top and Child set a reason whenever they return nullptr.
  Removal refused = Removal::kRemoved;
  Folder* folder = Top(start, refused);
  std::wstring key = UpperCased(start);
  // Stops before the last component, which is the file. For SUB\DEEP\IN.PLR from the current
  // folder it holds ".\SUB" and then ".\SUB\DEEP".
  for (size_t i = 0; folder && i + 1 < components.size(); ++i) {
    key += L"\\" + UpperCased(components[i]);
    folder = Child(*folder, key, components[i], refused);
  }
  if (!folder) return refused;

  const std::wstring& last = components.back();
  // DELETE access is asked for now so that the file checked and the file deleted are the same,
  // even if the name changes hands in between.
  Handle file = OpenIn(folder->handle.get(), last,
                       DELETE | FILE_READ_ATTRIBUTES, kShareAll, 0);
  if (!file) {
    DWORD error = ::GetLastError();
    if (IsMissing(error)) return Removal::kNotFound;
    if (error == ERROR_FILENAME_EXCED_RANGE) return Removal::kNameTooLong;
    // A folder held open here (one walked through before) cannot be opened
    // for deletion; it is no player file either way.
    Handle looked =
        OpenIn(folder->handle.get(), last, FILE_READ_ATTRIBUTES, kShareAll, 0);
    std::optional<FileFacts> facts;
    if (looked) facts = FactsOf(looked.get());
    if (facts && !facts->IsRegular()) return Removal::kNotRegular;
    return Removal::kRefusedBySystem;
  }
  std::optional<FileFacts> facts = FactsOf(file.get());
  if (!facts) return Removal::kRefusedBySystem;
  if (!facts->IsRegular()) return Removal::kNotRegular;
  std::wstring onDisk = NameOnDisk(file.get());
  // The name as given and the name on disk are both compared, as they may differ.
  if (Kept(*facts, folder->facts, last) ||
      (!onDisk.empty() && Kept(*facts, folder->facts, onDisk))) {
    return Removal::kListOrBulletin;
  }
  if (IsTemporaryName(Narrow(last)) || IsTemporaryName(Narrow(onDisk))) {
    return Removal::kTemporary;
  }
  // This marks the file for deletion; it goes once its handles are closed, ours on return.
  FILE_DISPOSITION_INFO dispose{};
  dispose.DeleteFile = TRUE;
  if (!::SetFileInformationByHandle(file.get(), FileDispositionInfo, &dispose,
                                    sizeof dispose)) {
    return Removal::kRefusedBySystem;
  }
  return Removal::kRemoved;
}

}  // namespace mq
