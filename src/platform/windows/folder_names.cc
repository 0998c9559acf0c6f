// A folder's regular files (FileSystem::RegularFilesIn): its entries read
// with FindFirstFileExW, whose attributes tell a file from a folder or a
// device; no file is opened.
#include <windows.h>

#include "platform/host_file_system.h"
#include "platform/host_paths.h"
#include "platform/windows/system_paths.h"
#include "platform/windows/wide_text.h"

namespace mq {

std::vector<std::string> HostFileSystem::RegularFilesIn(
    std::string_view folder,
    const std::function<bool(std::string_view)>& wanted, size_t most,
    size_t lookAt) {
  std::vector<std::string> found;
  const std::optional<std::wstring> path = HostPathIfAny(folder, drives_);
  if (!path || most == 0 || lookAt == 0) return found;
  WIN32_FIND_DATAW entry{};
  HANDLE search = ::FindFirstFileExW(
      InFolder(SystemPath(*path), L"*").c_str(), FindExInfoBasic, &entry,
      FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
  if (search == INVALID_HANDLE_VALUE) return found;
  constexpr DWORD kNotAFile = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  size_t looked = 0;
  do {
    const std::wstring_view name = entry.cFileName;
    if (name == L"." || name == L"..") continue;
    ++looked;
    std::string narrow = Narrow(name);
    if (!(entry.dwFileAttributes & kNotAFile) && wanted(narrow)) {
      found.push_back(std::move(narrow));
    }
  } while (found.size() < most && looked < lookAt &&
           ::FindNextFileW(search, &entry));
  ::FindClose(search);
  return found;
}

}  // namespace mq
