// DOS names as POSIX paths (platform/host_paths.h). The name's components
// are joined with slashes after where it starts: the current folder, the
// root, or the folder a drive letter is mapped to by MQUTIL_DRIVE_X
// ("Path not found.", with a note naming the variable, for a letter that
// is not mapped). A UNC name has no path here: "Bad file name specified.",
// with a note saying what to name instead. POSIX tells case apart, so each
// component that does not exist as given is looked up in its folder ignoring
// case (MatchingName); a component not found so, and every one after it, stays
// as given.
#include "platform/host_paths.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "doorlib/file_notes.h"

namespace mq {
namespace {

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

std::string Join(const std::string& base, std::string_view component) {
  if (base.empty()) return std::string(component);
  if (base.back() == '/') return base + std::string(component);
  return base + "/" + std::string(component);
}

// The entry of a folder that component stands for in any case.
std::optional<std::string> MatchInFolder(const std::string& folder,
                                         std::string_view component) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return std::nullopt;
  std::vector<std::string> candidates;
  while (struct dirent* entry = ::readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, component)) {
      candidates.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  return MatchingName(component, candidates);
}

// The folder a DOS name starts in: "" for the current folder.
std::string StartFolder(const DosName& dos, std::string_view name,
                        Where where) {
  switch (dos.start) {
    case DosName::Start::kCurrentFolder:
      return "";
    case DosName::Start::kRoot:
      return "/";
    case DosName::Start::kUnc:
      // Never the root: \\SERVER\SHARE\X as /SERVER/SHARE/X is another file.
      throw Failure::Of(code::kBadFileName,
                        {std::string(name), std::string(name)}, where)
          .Noting(UncNameNote());
    case DosName::Start::kDrive:
      break;
  }
  if (!dos.driveFolder) {
    // A drive letter stands for a folder only through its variable.
    throw Failure::Of(code::kPathNotFound,
                      {std::string(name), std::string(name)}, where)
        .Noting(UnmappedDriveNote(dos.drive));
  }
  return *dos.driveFolder;
}

// The current folder, as an absolute path; it does not change in a run.
const std::string& CurrentFolder() {
  static const std::string folder = [] {
    char path[PATH_MAX];
    return std::string(::getcwd(path, sizeof path) ? path : "");
  }();
  return folder;
}

}  // namespace

std::string HostPath(std::string_view name, const DriveMap& drives,
                     Where where) {
  DosName dos = ParseDosName(name, drives, where);
  std::string base = StartFolder(dos, name, where);
  bool resolving = true;
  for (const std::string& component : dos.components) {
    std::string exact = Join(base, component);
    if (resolving && !PathExists(exact) && component != "." &&
        component != "..") {
      if (auto match = MatchInFolder(base, component)) {
        base = Join(base, *match);
        continue;
      }
      resolving = false;
    }
    base = std::move(exact);
  }
  return base;
}

std::string FolderOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string FullPath(const std::string& path) {
  if (path.front() == '/' || CurrentFolder().empty()) return path;
  return path == "." ? CurrentFolder() : Join(CurrentFolder(), path);
}

}  // namespace mq
