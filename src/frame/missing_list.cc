#include "frame/missing_list.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "doorlib/dos_names.h"
#include "doorlib/text.h"
#include "frame/run_context.h"

namespace mq {
namespace {

constexpr size_t kScoreFilesShown = 5;
constexpr size_t kEntriesLookedAt = 4096;

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Whether the name is there; nullopt where that cannot be told (a root, a
// drive or a share alone, a folder that cannot be searched).
std::optional<bool> ThereOrNot(FileSystem& files, const std::string& name) {
  try {
    return files.Exists(name);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// The first folder on the way to the name that is missing, as written in
// the name; empty where none is.
std::string FirstMissingFolder(FileSystem& files, const std::string& name) {
  for (size_t at = 1; at < name.size(); ++at) {
    if (!IsSeparator(name[at]) || IsSeparator(name[at - 1])) continue;
    std::string folder = name.substr(0, at);
    if (ThereOrNot(files, folder) == false) return folder;
  }
  return {};
}

bool IsScoreFileName(std::string_view name) {
  return name.size() > 4 &&
         SameIgnoringCase(name.substr(name.size() - 4), ".SCR");
}

// "Score files here: A.SCR, B.SCR." for the folder of the name, or nothing
// where it holds none.
std::string ScoreFilesBeside(FileSystem& files, const std::string& name) {
  std::vector<std::string> found =
      files.RegularFilesIn(FolderPartOf(name) + ".", IsScoreFileName,
                           kScoreFilesShown + 1, kEntriesLookedAt);
  if (found.empty()) return {};
  std::sort(found.begin(), found.end());
  std::string line = "Score files here: ";
  for (size_t i = 0; i < std::min(found.size(), kScoreFilesShown); ++i) {
    line += (i == 0 ? "" : ", ") + VisibleText(found[i]);
  }
  return line + (found.size() > kScoreFilesShown ? ", and more." : ".");
}

}  // namespace

FileRef SayListIsMissing(RunContext& run, const ListFile& list) {
  FileSystem& files = run.files;
  const std::string& scoreFileName = list.name;
  const std::string& typedName = list.typed;
  const std::string folder = FirstMissingFolder(files, scoreFileName);
  // From the start of the first part that matched nothing, the letters as
  // typed, where that part is missing in them too (not a twin in another
  // case) and the typed name shows as it was typed.
  const size_t missingFrom =
      FolderPartOf(folder.empty() ? scoreFileName : folder).size();
  std::string shown = scoreFileName;
  if (typedName.size() == scoreFileName.size()) {
    std::string typed =
        scoreFileName.substr(0, missingFrom) + typedName.substr(missingFrom);
    const size_t end = folder.empty() ? typed.size() : folder.size();
    if (ThereOrNot(files, typed.substr(0, end)) == false) shown = typed;
  }
  FileRef missing{scoreFileName, files.Resolve(shown)};
  run.log.Resolved(missing.resolved);
  std::string line =
      "mq38util: " + typedName + " (" + missing.resolved + ") does not exist";
  if (!folder.empty()) {
    line +=
        ": there is no folder " + files.Resolve(shown.substr(0, folder.size()));
  }
  run.door.ShowLocal(line + "; nothing was done.");
  if (folder.empty()) {
    std::string beside = ScoreFilesBeside(files, scoreFileName);
    if (!beside.empty()) run.door.ShowLocal("mq38util: " + beside);
  }
  return missing;
}

}  // namespace mq
