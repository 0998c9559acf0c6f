// A folder's regular files (FileSystem::RegularFilesIn): its entries read
// with readdir, and each name the caller picks looked at with fstatat
// through the folder (links followed); no file is opened.
#include <dirent.h>
#include <sys/stat.h>

#include "platform/host_file_system.h"
#include "platform/host_paths.h"

namespace mq {

std::vector<std::string> HostFileSystem::RegularFilesIn(
    std::string_view folder,
    const std::function<bool(std::string_view)>& wanted, size_t most,
    size_t lookAt) {
  std::vector<std::string> found;
  const std::optional<std::string> path = HostPathIfAny(folder, drives_);
  if (!path) return found;
  DIR* dir = ::opendir(path->c_str());
  if (!dir) return found;
  for (size_t looked = 0; found.size() < most && looked < lookAt;) {
    const struct dirent* entry = ::readdir(dir);
    if (!entry) break;
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    ++looked;
    struct stat info {};
    if (wanted(name) && ::fstatat(::dirfd(dir), entry->d_name, &info, 0) == 0 &&
        S_ISREG(info.st_mode)) {
      found.emplace_back(name);
    }
  }
  ::closedir(dir);
  return found;
}

}  // namespace mq
