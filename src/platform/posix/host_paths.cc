// DOS names as POSIX paths (platform/host_paths.h). The name's components
// are joined with slashes after where it starts: the current folder, the
// root, or the folder a drive letter is mapped to by MQUTIL_DRIVE_X
// ("Path not found.", with a note naming the variable, for a letter that
// is not mapped). A UNC name has no path here: "Bad file name specified.",
// with a note saying what to name instead. POSIX tells case apart, so each
// component is found by doorlib/name_finding.h's rule.
#include "platform/host_paths.h"

#include <dirent.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "doorlib/file_notes.h"
#include "doorlib/name_finding.h"
#include "platform/posix/host_paths.h"

namespace mq {

std::string Join(const std::string& base, std::string_view component) {
  if (base.empty()) return std::string(component);
  if (base.back() == '/') return base + std::string(component);
  return base + "/" + std::string(component);
}

std::vector<std::string> NamesLikeIn(DIR* dir, std::string_view component) {
  std::vector<std::string> candidates;
  if (!dir) return candidates;
  while (struct dirent* entry = ::readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, component)) {
      candidates.emplace_back(entry->d_name);
    }
  }
  ::closedir(dir);
  return candidates;
}

namespace {

// The rule's steps over paths: an entry is there when lstat finds it, or
// when the names of its folder, just read, hold it.
class PathSteps : public NameSteps {
 public:
  explicit PathSteps(std::string start) : path(std::move(start)) {}
  bool Enter(const std::string& name) override {
    std::string next = Join(path, name);
    bool listed = std::find(like_.begin(), like_.end(), name) != like_.end();
    like_.clear();
    seen = false;
    if (!listed && ::lstat(next.c_str(), &info) != 0) return false;
    seen = !listed;
    path = std::move(next);
    return true;
  }
  std::vector<std::string> NamesLike(const std::string& name) override {
    like_ = NamesLikeIn(::opendir(path.empty() ? "." : path.c_str()), name);
    return like_;
  }
  void Pass(const std::string& name) override {
    seen = false;
    path = Join(path, name);
  }

  std::string path;
  struct stat info {};  // the last lstat's, where seen
  bool seen = false;

 private:
  std::vector<std::string> like_;  // what NamesLike last found
};

}  // namespace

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

namespace {

// The current folder, as an absolute path; it does not change in a run.
const std::string& CurrentFolder() {
  static const std::string folder = [] {
    char path[PATH_MAX];
    return std::string(::getcwd(path, sizeof path) ? path : "");
  }();
  return folder;
}

}  // namespace

std::string HostPathSeen(std::string_view name, const DriveMap& drives,
                         struct stat& info, bool& seen, Where where) {
  DosName dos = ParseDosName(name, drives, where);
  PathSteps steps(StartFolder(dos, name, where));
  FindComponents(dos.components, steps);
  seen = steps.seen;
  if (seen) info = steps.info;
  return std::move(steps.path);
}

std::string HostPath(std::string_view name, const DriveMap& drives,
                     Where where) {
  struct stat info {};
  bool seen = false;
  return HostPathSeen(name, drives, info, seen, where);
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
