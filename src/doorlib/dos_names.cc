#include "doorlib/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "doorlib/failure.h"

namespace mq {
namespace {

char Upper(char c) {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Upper(a[i]) != Upper(b[i])) return false;
  }
  return true;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

// The one entry of directory whose name matches component in any case.
std::optional<std::string> MatchInDirectory(const std::string& directory,
                                            std::string_view component) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (!dir) return std::nullopt;
  std::optional<std::string> match;
  int matches = 0;
  while (struct dirent* entry = ::readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, component)) {
      match = entry->d_name;
      ++matches;
    }
  }
  ::closedir(dir);
  if (matches != 1) return std::nullopt;
  return match;
}

std::string Join(const std::string& base, std::string_view component) {
  if (base.empty()) return std::string(component);
  if (base.back() == '/') return base + std::string(component);
  return base + "/" + std::string(component);
}

}  // namespace

DriveMap::DriveMap(const Environment& environment) {
  for (int i = 0; i < 26; ++i) {
    std::string variable = "MQUTIL_DRIVE_";
    variable += static_cast<char>('A' + i);
    auto it = environment.find(variable);
    if (it != environment.end()) directories_[i] = it->second;
  }
}

std::optional<std::string> DriveMap::Directory(char letter) const {
  letter = Upper(letter);
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  const std::string& directory = directories_[letter - 'A'];
  if (directory.empty()) return std::nullopt;
  return directory;
}

std::string ResolveDosName(std::string_view name, const DriveMap& drives) {
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    Fail(code::kBadFileName);
  }
  std::string path(name);
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  std::string base;  // empty: the current directory
  std::string_view rest = path;
  if (rest.size() >= 2 && rest[1] == ':' && Upper(rest[0]) >= 'A' &&
      Upper(rest[0]) <= 'Z') {
    auto directory = drives.Directory(rest[0]);
    if (!directory) Fail(code::kPathNotFound);
    base = *directory;
    rest.remove_prefix(2);
  } else if (!rest.empty() && rest.front() == '/') {
    base = "/";
  }
  std::vector<std::string_view> components;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view component = rest.substr(0, slash);
    if (!component.empty()) components.push_back(component);
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  if (components.empty()) Fail(code::kBadFileName);
  bool resolving = true;
  for (std::string_view component : components) {
    std::string exact = Join(base, component);
    if (resolving && !PathExists(exact) && component != "." &&
        component != "..") {
      if (auto match = MatchInDirectory(base, component)) {
        base = Join(base, *match);
        continue;
      }
      resolving = false;
    }
    base = std::move(exact);
  }
  return base;
}

}  // namespace mq
