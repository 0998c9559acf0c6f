#include "frame/create_action.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "bulletins/headings.h"
#include "dialogue/create_dialogue.h"
#include "dialogue/create_first.h"
#include "doorlib/numbers.h"
#include "doorlib/output_names.h"
#include "doorlib/palette.h"
#include "doorlib/shared_write.h"
#include "doorlib/text.h"
#include "doorlib/text_file.h"
#include "frame/list_owner.h"
#include "frame/run_context.h"
#include "frame/run_files.h"
#include "frame/shipped.h"
#include "scorefile/definition.h"
#include "scorefile/score_format.h"

namespace mq {
namespace {

// The count of entries in a list's header, read leniently: the number its
// third field begins with (0 for a header without one, and for a number
// past the range of long). nullopt when the header cannot be read at all.
std::optional<long> EntriesHeld(FileSystem& files, const std::string& name) {
  try {
    auto header = ReadFirstLine(*files.OpenRead(name), kLongestScoreFileLine);
    if (!header) return std::nullopt;
    std::vector<std::string_view> fields = HeaderFields(*header);
    return fields.size() < 3 ? 0 : WholePartOf(fields[2]).value_or(0);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// Before a list with entries is replaced, the operator is told (and where
// its backup will be kept), and asked with "no" as the answer ENTER gives.
bool WarnIfEntriesWouldGo(RunContext& run, const ListFile& list) {
  const std::string& scoreFileName = list.name;
  try {
    if (!run.files.Exists(scoreFileName)) return false;
  } catch (const Failure&) {
    // A name that cannot even be looked at is warned of like a list that
    // cannot be read.
  }
  std::optional<long> held = EntriesHeld(run.files, scoreFileName);
  if (held && *held <= 0) return false;
  run.door.ShowLine(held ? scoreFileName + " holds " + std::to_string(*held) +
                               " entries; a new list will replace it."
                         : scoreFileName +
                               " is there but cannot be read; a new list "
                               "will replace it.",
                    kWarningColour);
  if (list.backup) {
    run.door.ShowLine("The old list will be kept as " + *list.backup + ".",
                      kWarningColour);
  }
  return true;
}

// The list, its backup, the run log and the bulletin names given for it
// (an empty one left out).
std::vector<RunFile> RunFilesOf(RunContext& run, const ListFile& list,
                                std::string_view asciiBulletin,
                                std::string_view ansiBulletin) {
  std::vector<RunFile> bulletins;
  if (!asciiBulletin.empty()) {
    bulletins.push_back({"the ASCII bulletin", std::string(asciiBulletin)});
  }
  if (!ansiBulletin.empty()) {
    bulletins.push_back({"the ANSI bulletin", std::string(ansiBulletin)});
  }
  return RunFilesWithTheList(run, list, std::move(bulletins));
}

// The new list from the answers, with the headings of its bulletins.
ScoreFile NewList(const Definition& definition, const CreateAnswers& answers,
                  const ListSettings& settings) {
  ScoreFile file;
  file.header = answers.header;
  file.asciiBulletinPath = answers.asciiBulletinPath;
  file.ansiBulletinPath = answers.ansiBulletinPath;
  file.priorLeaderRecord = definition.blankRecord;
  BulletinHeadings headings = BuildBulletinHeadings(
      definition.displayName, settings, answers.bulletinNumberText);
  file.titleLine = headings.titleLine;
  file.columnLine = headings.columnLine;
  file.ruleLine = headings.ruleLine;
  file.closingLine = headings.closingLine;
  return file;
}

// The settings the new list was given, one a line, so that an answer that
// went to the wrong question (an ENTER too many) shows at once.
void ShowSettingsWritten(Door& door, const CreateAnswers& answers,
                         const ListSettings& settings) {
  auto show = [&](std::string label, const std::string& value) {
    label += ":";
    label.resize(std::max<size_t>(label.size(), 16), ' ');
    door.ShowLine("  " + label + value, kMessageColour);
  };
  const ScoreFileHeader& header = answers.header;
  show("Kind",
       std::string(settings.listType == ListType::kLadder ? "challenge ladder"
                                                          : "high score list") +
           (header.uniqueNames == 1 ? ", each name once"
                                    : ", a name may appear more than once"));
  show("File limit", Counted(header.fileLimit, "name", "names"));
  show("Positions", header.fixedBulletin == 1
                        ? std::to_string(header.bulletinLimit) + ", fixed"
                        : "variable, one for each entry and at least 10");
  show("Reset", header.resetDays == 0
                    ? "monthly"
                    : "every " + std::to_string(header.resetDays) +
                          " days, next on " +
                          header.period.nextResetDate.Text());
  const std::string& plain = answers.asciiBulletinPath;
  const std::string& ansi = answers.ansiBulletinPath;
  if (settings.asciiOnly == 1) {
    show("@X bulletin", plain.empty() ? "none" : plain);
  } else {
    show("Plain bulletin", plain.empty() ? "none" : plain);
    show("ANSI bulletin", ansi.empty() ? "none"
                          : plain.empty()
                              ? ansi + " (not written without a plain bulletin)"
                              : ansi);
  }
  if (!plain.empty() || !ansi.empty()) {
    show("Bulletin #", std::to_string(answers.bulletinNumber));
  }
}

}  // namespace

int RunCreate(RunContext& run, const std::string& scoreFileName,
              const std::string& typedName) {
  const Installation& installation = run.installation;
  const std::string& definitionName = installation.definitionFileName;
  const ListFile list = ListNamed(run, scoreFileName, typedName);
  ActAsListOwner(run, list);
  if (list.backup) RefuseOtherUsersLinks(run, {{*list.backup, true}});
  if (!run.files.Exists(definitionName)) {
    const FileRef missing{definitionName, run.files.Resolve(definitionName)};
    // Said before the create-first message's pause, not after it.
    run.door.ShowLocal("mq38util: the definition file " + definitionName +
                       " (" + missing.resolved +
                       "), which the door writes, does not exist; " +
                       typedName + " was not created.");
    ShowCreateFirst(run.door, list.name,
                    "mq38util: a definition file comes from the door, which "
                    "writes " +
                        definitionName +
                        " for a create; a sample is shipped in " +
                        std::string(SamplesFolder()) + ".");
    run.log.Failed(Failure::Of(code::kFileNotFound, missing));
    return code::kFileNotFound;
  }
  Definition definition = ReadDefinition(run.files, definitionName, run.today);
  ListSettings settings = SettingsForCreate(installation, definition);

  DialogueSettings dialogue{
      settings.listType, installation.doorName, settings.asciiOnly,
      WarnIfEntriesWouldGo(run, list),
      [&](std::string_view name, std::string_view asciiBulletin) {
        return CollisionOf(run.files, name,
                           RunFilesOf(run, list, asciiBulletin, ""));
      }};
  CreateAnswers answers = CreateDialogue(run.door, dialogue, run.today);
  if (!answers.confirmed) {
    run.files.Remove(definitionName);
    run.log.Add("declined at the first question");
    return 0;
  }
  RefuseCollidingRunFiles(run, RunFilesOf(run, list, answers.asciiBulletinPath,
                                          answers.ansiBulletinPath));
  ScoreFile file = NewList(definition, answers, settings);

  std::unique_ptr<LockedFile> lock = LockIfShared(run, list.name);
  std::optional<std::string> backup = KeepListBackup(run, list, lock.get());
  // A list another writer made meanwhile holds entries: it stays.
  ReplaceFile(run.door, run.files, list.name, std::move(lock),
              IfMadeMeanwhile::kGiveWay,
              [&](LineWriter& out) { WriteScoreFile(out, file, settings); });
  run.files.SyncFolders({list.name});
  run.files.Remove(definitionName);
  run.door.ShowLine("Created " + list.ref.resolved + ".", kMessageColour);
  ShowSettingsWritten(run.door, answers, settings);
  run.log.Add("created");
  if (backup) run.log.Add("backup " + *backup);
  return 0;
}

}  // namespace mq
