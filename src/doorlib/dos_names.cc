/*
 * Takes DOS names apart by their text alone, without looking at the disk. ParseDosName settles
 * where a name starts, asking the DriveMap for a drive's folder, and then splits the rest into
 * components. The DriveMap is filled once from the environment and only read afterwards.
 * MatchingName chooses among names its caller has already collected.
 */
#include "doorlib/dos_names.h"

#include "doorlib/text.h"

namespace mq {
namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

}  // namespace

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  // The loop indexes b by a's length, so unequal lengths must be ruled out first.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  }
  return true;
}

std::string FolderPartOf(std::string_view name) {
  size_t separator = name.find_last_of("\\/");
  if (separator != std::string_view::npos) {
    return std::string(name.substr(0, separator + 1));
  }
  // "D:X" gives "D:", while "1:X" gives an empty folder part, since 1 is no drive letter.
  char first = name.empty() ? '\0' : UpperAscii(name[0]);
  bool drive =
      name.size() >= 2 && name[1] == ':' && first >= 'A' && first <= 'Z';
  return drive ? std::string(name.substr(0, 2)) : std::string();
}

std::optional<std::string> MatchingName(
    std::string_view component, const std::vector<std::string>& candidates) {
  for (const std::string& candidate : candidates) {
    if (candidate == component) return candidate;
  }
  // The exact name has been looked for by now, so two or more candidates are ambiguous.
  if (candidates.size() != 1) return std::nullopt;
  return candidates.front();
}

std::string DriveVariable(char letter) {
  return "MQUTIL_DRIVE_" + std::string(1, letter);
}

DriveMap::DriveMap(const Environment& environment) {
  for (int i = 0; i < 26; ++i) {
    std::string variable = DriveVariable(static_cast<char>('A' + i));
    if (const std::string* folder = SettingOf(environment, variable)) {
      // A folder left empty here is what Folder reports as unmapped.
      folders_[static_cast<size_t>(i)] = *folder;
    }
  }
}

std::optional<std::string> DriveMap::Folder(char letter) const {
  letter = UpperAscii(letter);
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  const std::string& folder = folders_[static_cast<size_t>(letter - 'A')];
  if (folder.empty()) return std::nullopt;
  return folder;
}

DosName ParseDosName(std::string_view name, const DriveMap& drives,
                     Where where) {
  // The name goes into the failure only when there is one: most names
  // parse, and copying each twice would cost a run two allocations a name.
  auto refuse = [&] {
    // With the same text as given and resolved, NamedFile shows the name once.
    Fail(code::kBadFileName, FileRef{std::string(name), std::string(name)},
         where);
  };
  // refuse throws, so the reads of rest[0] below have a byte to look at.
  if (name.empty() || name.find('\0') != std::string_view::npos) refuse();
  DosName parsed;
  std::string_view rest = name;
  char first = UpperAscii(rest[0]);
  if (rest.size() >= 2 && rest[1] == ':' && first >= 'A' && first <= 'Z') {
    parsed.start = DosName::Start::kDrive;
    parsed.drive = first;
    parsed.driveFolder = drives.Folder(first);
    rest.remove_prefix(2);
  } else if (IsSeparator(rest[0])) {
    // The separators stay in rest; the loop below drops them as empty components.
    bool unc = rest.size() >= 2 && IsSeparator(rest[1]);
    parsed.start = unc ? DosName::Start::kUnc : DosName::Start::kRoot;
  }
  while (!rest.empty()) {
    size_t separator = rest.find_first_of("\\/");
    std::string_view component = rest.substr(0, separator);
    if (!component.empty()) parsed.components.emplace_back(component);
    // Leaving here matters: npos + 1 wraps to 0, so remove_prefix would take nothing and the loop
    // would never end.
    if (separator == std::string_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
  size_t fewest = parsed.start == DosName::Start::kUnc ? 3 : 1;
  if (parsed.components.size() < fewest) refuse();
  return parsed;
}

}  // namespace mq
