#include "frame/create_action.h"

#include "bulletins/headings.h"
#include "dialogue/create_dialogue.h"
#include "dialogue/create_first.h"
#include "doorlib/shared_write.h"
#include "frame/run_context.h"
#include "scorefile/definition.h"
#include "scorefile/score_format.h"

namespace mq {

void RunCreate(RunContext& run, const std::string& scoreFileName) {
  const Installation& installation = run.installation;
  const std::string& definitionName = installation.definitionFileName;
  if (!run.files.Exists(definitionName)) {
    ShowCreateFirst(run.door, scoreFileName);
    return;
  }
  Definition definition = ReadDefinition(run.files, definitionName, run.today);
  run.files.Remove(definitionName);
  ListSettings settings = SettingsForCreate(installation, definition);

  CreateAnswers answers = CreateDialogue(
      run.door, {settings.listType, installation.doorName, settings.asciiOnly},
      run.today);
  if (!answers.confirmed) return;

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

  std::unique_ptr<LockedFile> lock;
  if (installation.shareMode) {
    lock = LockForWriting(run.door, run.files, scoreFileName);
  }
  ReplaceFile(run.door, run.files, scoreFileName, std::move(lock),
              [&](LineWriter& out) { WriteScoreFile(out, file, settings); });
  run.files.SyncFolders({scoreFileName});
}

}  // namespace mq
