#include "frame/startup.h"

#include <exception>
#include <new>

#include "bulletins/colours.h"
#include "bulletins/headings.h"
#include "bulletins/writer.h"
#include "dialogue/create_dialogue.h"
#include "dialogue/create_first.h"
#include "dialogue/help_screen.h"
#include "doorlib/door_library.h"
#include "doorlib/file_channel.h"
#include "doorlib/text.h"
#include "frame/command_line.h"
#include "frame/report.h"
#include "scorefile/definition.h"
#include "scorefile/entry_record.h"
#include "scorefile/load.h"
#include "scorefile/purge.h"
#include "scorefile/save.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

void SetIdentity(SharedBlock& block) {
  block.programTitle = "Marquil Utility";
  block.programVersion = "v3.8";
  block.programShortName = "MQ38Util";
  block.authorCredit = "The mq38util developers";
  block.startSettingA = 1;
  block.startSettingB = -1;
  block.startSettingC = 0;
}

// The state of one run beyond the shared block. Destroying it (a failure
// on the way up) closes the channel, which leaves any file being written as
// it was.
struct Run {
  explicit Run(DoorLibrary& door)
      : door(door), block(door.block()), channel(door.files()) {}

  DoorLibrary& door;
  SharedBlock& block;
  CommandWords args;
  int16_t existsFlag = 0;
  FileChannel channel;
  ScoreFile score;
  Templates templates;
  SplitState split;
  ColourSet colours;
};

// The dialogue asks; then the headings are built and the new file written.
void Create(Run& run) {
  CreateAnswers answers = CreateDialogue(run.door, run.score, run.templates);
  if (!answers.confirmed) return;
  BuildBulletinHeadings(run.block, run.templates, answers.bulletinNumberText,
                        run.score);
  CreateScoreFile(run.door, run.channel, run.score, run.templates.blankRecord);
}

// Load, purge, load the shortened list again, save it and publish it.
void Purge(Run& run) {
  const std::string& blank = run.templates.blankRecord;
  if (LoadScoreFile(run.door, run.channel, run.score, blank, run.existsFlag) ==
      LoadOutcome::kMissing) {
    ShowCreateFirst(run.door);
    return;
  }
  int16_t keptCount = PurgeEntries(run.door, run.channel, run.score, run.split);
  if (LoadScoreFile(run.door, run.channel, run.score, blank, run.existsFlag,
                    keptCount) == LoadOutcome::kMissing) {
    ShowCreateFirst(run.door);
    return;
  }
  SaveScoreFile(run.door, run.channel, run.score);
  WriteBulletins(run.door, run.channel, run.score, run.split, run.colours);
}

// Follows the start-up order: the create option's definition file is read
// before the units get their default and before anything is asked.
void Dispatch(Run& run) {
  SharedBlock& block = run.block;
  DoorLibrary& door = run.door;
  Command command = ChooseAction(block.commandLine, run.args);
  if (command.action == Action::kHelp) {
    ShowHelp(door);
    return;
  }
  if (command.action == Action::kCreate) {
    block.createRequested = -1;
    block.scoreFileName = run.args[1];
    door.FileExists(block.definitionFileName + '\0', run.existsFlag);
    if (run.existsFlag == 0) {
      ShowCreateFirst(door);
      return;
    }
    ReadDefinition(door, run.channel, run.templates);
    block.kindWord = block.listType == 3 ? " challenge ladder" : " high score";
  }
  if (block.units.empty()) block.units = "points";
  if (command.action == Action::kPurge) {
    block.purgeDays = command.purgeDays;
    block.scoreFileName = run.args[1];
  }
  TrimText(block.scoreFileName);
  if (block.createRequested == -1) Create(run);
  if (block.purgeDays != 0) Purge(run);
}

}  // namespace

int RunUtility(DoorLibrary& door, const Environment& environment,
               std::string commandLine) {
  SharedBlock& block = door.block();
  SetIdentity(block);
  try {
    door.LibraryInit(environment);
  } catch (const SettingRefused& refused) {
    door.ShowLocal("mq38util: " + refused.message);
    return kSettingRefusedStatus;
  }
  try {
    Run run(door);
    block.commandLine = std::move(commandLine);
    TrimText(block.commandLine);
    UpperText(block.commandLine);
    run.args = SplitCommandLine(block.commandLine);
    Dispatch(run);
    return 0;
  } catch (const Failure& failure) {
    return ReportFailure(door, failure);
  } catch (const Interrupted&) {
    return kInterruptedStatus;
  } catch (const std::bad_alloc&) {
    return ReportFailure(door, Failure{7, 0});  // out of memory
  } catch (const std::exception&) {
    return ReportFailure(door, Failure{51, 0});  // an internal error
  }
}

}  // namespace mq
