// DOS names as Windows paths (platform/host_paths.h), and the form the
// layer hands them to the system in (platform/windows/system_paths.h). The
// name's components are joined with backslashes after where it starts: the
// current folder, the root of the current drive, a drive mapped by
// MQUTIL_DRIVE_X to a folder, the real drive X: ("Path not found." when
// there is none), or a server's share (a UNC name, \\SERVER\SHARE\NAME).
// Windows itself finds names without regard to case, so nothing is looked
// up here.
#include "platform/host_paths.h"

#include <windows.h>

#include <vector>

#include "platform/windows/system_paths.h"
#include "platform/windows/wide_text.h"

namespace mq {
namespace {

bool IsSeparator(const std::wstring& path, size_t at) {
  return at < path.size() && (path[at] == L'\\' || path[at] == L'/');
}

// \\?\X or \\.\X: a name the system takes as it is (\\?\) or a device's
// (\\.\), a drive's among them.
bool IsLocalForm(const std::wstring& path) {
  return IsSeparator(path, 0) && IsSeparator(path, 1) && path.size() >= 4 &&
         (path[2] == L'?' || path[2] == L'.') && IsSeparator(path, 3);
}

// \\?\UNC\SERVER\SHARE\NAME, in any case.
bool IsUncForm(const std::wstring& path) {
  return IsLocalForm(path) && path.size() >= 8 &&
         (path[4] == L'U' || path[4] == L'u') &&
         (path[5] == L'N' || path[5] == L'n') &&
         (path[6] == L'C' || path[6] == L'c') && IsSeparator(path, 7);
}

// The end of count components from at, each with the separator after it.
size_t AfterComponents(const std::wstring& path, size_t at, int count) {
  for (int i = 0; i < count && at < path.size(); ++i) {
    size_t separator = path.find_first_of(L"\\/", at);
    at = separator == std::wstring::npos ? path.size() : separator + 1;
  }
  return at;
}

// How much of a path is its root, separator included: "\", "C:\",
// "\\SERVER\SHARE\", "\\?\C:\", "\\?\UNC\SERVER\SHARE\"; "C:" for drive C's
// current folder; none for a relative path.
size_t RootLength(const std::wstring& path) {
  if (IsUncForm(path)) return AfterComponents(path, 8, 2);
  if (IsLocalForm(path)) return AfterComponents(path, 4, 1);
  if (IsSeparator(path, 0) && IsSeparator(path, 1)) {
    return AfterComponents(path, 2, 2);
  }
  if (path.size() >= 2 && path[1] == L':') return IsSeparator(path, 2) ? 3 : 2;
  return IsSeparator(path, 0) ? 1 : 0;
}

}  // namespace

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
    case DosName::Start::kUnc:
      path = L"\\\\";  // the server and the share are its first components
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
  size_t root = RootLength(path);
  size_t separator = path.find_last_of(L"\\/");
  if (separator == std::wstring::npos || separator < root) {
    // A name in a root, or "X:NAME" in drive X's current folder.
    return root > 0 ? path.substr(0, root) : L".";
  }
  return path.substr(0, separator);
}

std::wstring BaseOf(const std::wstring& path) {
  size_t separator = path.find_last_of(L"\\/:");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

std::wstring FullPath(const std::wstring& path) {
  // With no buffer the call returns the size including the final null; the second call returns the
  // length without it. A result that no longer fits, or a failure, gives the path back unchanged.
  DWORD size = ::GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  std::vector<wchar_t> full(size);
  DWORD length = ::GetFullPathNameW(path.c_str(), size, full.data(), nullptr);
  if (length == 0 || length >= size) return path;
  return std::wstring(full.data(), length);
}

std::wstring SystemPath(const std::wstring& path) {
  std::wstring full = FullPath(path);
  if (!IsSeparator(full, 0) || !IsSeparator(full, 1)) {
    bool onDrive = full.size() >= 3 && full[1] == L':' && IsSeparator(full, 2);
    return onDrive ? L"\\\\?\\" + full : full;
  }
  if (IsLocalForm(full)) return full;  // \\?\ or \\.\ already
  return L"\\\\?\\UNC\\" + full.substr(2);
}

std::wstring ShownPath(const std::wstring& path) {
  if (!IsLocalForm(path) || path[2] != L'?') return path;
  if (IsUncForm(path)) return L"\\\\" + path.substr(8);
  return path.substr(4);
}

std::wstring NtPath(const std::wstring& path) {
  if (IsLocalForm(path)) return L"\\??\\" + path.substr(4);
  return L"\\??\\" + FullPath(path);
}

std::wstring InFolder(const std::wstring& folder, const std::wstring& name) {
  if (folder.empty() || IsSeparator(folder, folder.size() - 1)) {
    return folder + name;
  }
  return folder + L"\\" + name;
}

}  // namespace mq
