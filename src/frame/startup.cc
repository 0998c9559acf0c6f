#include "frame/startup.h"

#include <new>

#include "dialogue/create_first.h"
#include "dialogue/help_screen.h"
#include "doorlib/door_library.h"
#include "doorlib/text.h"
#include "frame/command_line.h"
#include "frame/report.h"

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

// The state of one run beyond the shared block.
struct Run {
  DoorLibrary& door;
  SharedBlock& block;
  CommandWords args;
  int16_t existsFlag = 0;
};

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
  }
  if (block.units.empty()) block.units = "points";
  if (command.action == Action::kPurge) {
    block.purgeDays = command.purgeDays;
    block.scoreFileName = run.args[1];
  }
  TrimText(block.scoreFileName);
  if (block.purgeDays != 0) {
    door.FileExists(block.scoreFileName + '\0', run.existsFlag);
    if (run.existsFlag == 0) {
      ShowCreateFirst(door);
      return;
    }
  }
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
    Run run{door, block, {}, 0};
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
  }
}

}  // namespace mq
