// DOS names as Windows paths (platform/host_paths.h). The name's
// components are joined with backslashes after where it starts: the
// current folder, the root of the current drive, a drive mapped by
// MQUTIL_DRIVE_X to a folder, or else the real drive X: ("Path not found."
// when there is none). Windows itself finds names without regard to case,
// so nothing is looked up here.
#include "platform/host_paths.h"

#include <windows.h>

#include <vector>

#include "platform/windows/wide_text.h"

namespace mq {

std::wstring HostPath(std::string_view name, const DriveMap& drives,
                      Where where) {
  DosName dos = ParseDosName(name, drives, where);
  std::wstring path;
  switch (dos.start) {
    case DosName::Start::kCurrentFolder:
      break;
    case DosName::Start::kRoot:
      path = L"\\";
      break;
    case DosName::Start::kDrive:
      if (dos.driveFolder) {
        path = Wide(*dos.driveFolder);
        break;
      }
      path = {static_cast<wchar_t>(dos.drive), L':', L'\\'};
      // A letter that names no drive is a path not found, as an unmapped
      // drive is on POSIX.
      if (::GetDriveTypeW(path.c_str()) == DRIVE_NO_ROOT_DIR) {
        Fail(code::kPathNotFound, {std::string(name), std::string(name)},
             where);
      }
      break;
  }
  for (const std::string& component : dos.components) {
    if (!path.empty() && path.back() != L'\\' && path.back() != L'/') {
      path += L'\\';
    }
    path += Wide(component);
  }
  return path;
}

std::wstring FolderOf(const std::wstring& path) {
  size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos) {
    // "X:NAME" lies in drive X's current folder.
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : L".";
  }
  if (separator == 0 || (separator == 2 && path[1] == L':')) {
    return path.substr(0, separator + 1);
  }
  return path.substr(0, separator);
}

std::wstring BaseOf(const std::wstring& path) {
  size_t separator = path.find_last_of(L"\\/:");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring FullPath(const std::wstring& path) {
  DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::vector<wchar_t> full(size);
  DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  return std::wstring(full.data(), length);
}

}  // namespace mq
