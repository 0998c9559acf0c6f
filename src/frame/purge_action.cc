#include "frame/purge_action.h"

#include <memory>

#include "bulletins/leaders.h"
#include "bulletins/writer.h"
#include "dialogue/create_first.h"
#include "doorlib/numbers.h"
#include "doorlib/shared_write.h"
#include "doorlib/text_file.h"
#include "frame/run_context.h"
#include "scorefile/load.h"
#include "scorefile/purge.h"
#include "scorefile/score_format.h"

namespace mq {
namespace {

constexpr int kMessageColour = 7;

void DeletePlayerFiles(FileSystem& files, const std::string& scoreFileName,
                       const PurgeResult& purged) {
  if (purged.playerFiles.empty()) return;
  // The list and its bulletins are never a player's to lose, whatever a
  // mangled entry names.
  std::vector<std::string> keep = {scoreFileName};
  for (const std::string* path :
       {&purged.list.asciiBulletinPath, &purged.list.ansiBulletinPath}) {
    if (!path->empty()) keep.push_back(*path);
  }
  std::unique_ptr<PlayerFiles> players = files.PlayerFilesKeeping(keep);
  for (const std::string& name : purged.playerFiles) players->Remove(name);
}

void WriteBulletins(RunContext& run, const PurgeResult& purged,
                    const ListSettings& settings) {
  const ScoreFile& list = purged.list;
  LeaderSentences leaders = LeaderSentencesOf(list, settings);
  std::vector<std::string> written;
  for (const BulletinFile& bulletin : BulletinsOf(list, settings)) {
    std::unique_ptr<LockedFile> lock;
    if (run.installation.shareMode) {
      lock = LockForWriting(run.door, run.files, bulletin.path);
    }
    LocalTime now = run.door.Now();
    std::string posted = DateText(now) + " at " + TimeText(now);
    ReplaceFile(run.door, run.files, bulletin.path, std::move(lock),
                [&](LineWriter& out) {
                  WriteBulletin(out, list, settings, bulletin.colours, leaders,
                                posted);
                });
    written.push_back(bulletin.path);
  }
  if (!written.empty()) run.files.SyncFolders(written);
}

}  // namespace

void RunPurge(RunContext& run, const std::string& scoreFileName,
              int16_t purgeDays) {
  Door& door = run.door;
  FileSystem& files = run.files;
  if (!files.Exists(scoreFileName)) {
    ShowCreateFirst(door, scoreFileName);
    return;
  }
  door.ShowLine("Purging " + scoreFileName + " of all entries over" +
                    NumberText(purgeDays) + " days old.",
                kMessageColour);

  std::unique_ptr<LockedFile> lock;
  std::shared_ptr<std::string> text;
  if (run.installation.shareMode) {
    lock = LockForWriting(door, files, scoreFileName);
    text = std::make_shared<std::string>(
        ReadAll(*lock->Read(), kLongestScoreFileLine));
  } else {
    text = std::make_shared<std::string>(
        ReadAll(*files.OpenRead(scoreFileName), kLongestScoreFileLine));
  }
  LoadedList loaded = LoadScoreFile(std::move(text), run.today);
  ListSettings settings = SettingsForPurge(run.installation, loaded.file);
  PurgeResult purged =
      PurgeEntries(std::move(loaded.file), purgeDays, run.todayDayNumber);

  ReplaceFile(
      door, files, scoreFileName, std::move(lock),
      [&](LineWriter& out) { WriteScoreFile(out, purged.list, settings); });
  files.SyncFolders({scoreFileName});
  DeletePlayerFiles(files, scoreFileName, purged);
  WriteBulletins(run, purged, settings);
}

}  // namespace mq
