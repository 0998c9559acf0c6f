#include "frame/run.h"

#include <exception>
#include <new>

#include "dialogue/help_screen.h"
#include "doorlib/door.h"
#include "frame/command_line.h"
#include "frame/create_action.h"
#include "frame/preview_action.h"
#include "frame/purge_action.h"
#include "frame/report.h"
#include "frame/run_context.h"
#include "frame/run_log.h"
#include "frame/settings.h"
#include "frame/shipped.h"

namespace mq {
namespace {

// The list's path for the log's line, where it can be resolved; a name that
// cannot be fails in the action's own place.
void ResolveForTheLog(RunContext& run, const std::string& listName) {
  if (!run.log.Name()) return;
  try {
    run.log.Resolved(run.files.Resolve(listName));
  } catch (const Failure&) {
    // the name as typed stays
  }
}

int Dispatch(RunContext& run, const Command& command) {
  Door& door = run.door;
  switch (command.action) {
    case Action::kHelp:
      ShowHelp(door, run.installation.definitionFileName);
      if (command.newerWords) {
        ShowNewerWords(door, run.installation.definitionFileName, ManualName());
      }
      return 0;
    case Action::kVersion:
      door.ShowLine(std::string("mq38util ") + MQ_PACKAGE_VERSION, 7);
      return 0;
    case Action::kCreate:
      ResolveForTheLog(run, command.scoreFileName);
      return RunCreate(run, command.scoreFileName, command.typedName);
    case Action::kPurge:
      ResolveForTheLog(run, command.scoreFileName);
      return RunPurge(run, command.scoreFileName, command.typedName,
                      command.purgeDays);
    case Action::kPreview:  // not logged (IsLogged)
      return RunPreview(run, command.scoreFileName, command.typedName,
                        command.purgeDays);
    case Action::kRefused: {
      std::string refusal = command.refusal + "; nothing was done.";
      door.ShowLocal("mq38util: " + refusal);
      run.log.Add(refusal);
      return kRefusedStatus;
    }
  }
  return kRefusedStatus;
}

// The run's settings, then its action; every failure is reported here,
// once, and ends the log's text.
int RunCommand(Machine& machine, Door& door, const Command& command,
               RunLog& log) {
  Installation installation;
  try {
    installation = ReadInstallation(machine.environment);
  } catch (const SettingRefused& refused) {
    machine.console.ShowLocal("mq38util: " + refused.message);
    log.Add(refused.message);
    return kRefusedStatus;
  }
  auto report = [&](const Failure& failure) {
    log.Failed(failure);
    return ReportFailure(door, installation.consoleActive, failure);
  };
  try {
    RunContext run{door,         machine.files, machine.identity,
                   installation, log,           DateOf(door.Now())};
    return Dispatch(run, command);
  } catch (const Failure& failure) {
    return report(failure);
  } catch (const Interrupted&) {
    log.Add("broken off with Ctrl-C; nothing was written");
    return kInterruptedStatus;
  } catch (const std::bad_alloc&) {
    return report(Failure::Of(code::kOutOfMemory));
  } catch (const std::exception&) {
    return report(Failure::Of(code::kInternalError));
  }
}

}  // namespace

int RunUtility(Machine& machine) {
  Command command = ParseCommandLine(machine.commandLine);
  // Opened before the action can take another identity (list_owner.h).
  RunLog log(
      machine.files,
      IsLogged(command.asked) ? RunLogName(machine.environment) : nullptr,
      command.typedName, command.typedAction);
  Door door(machine.console, machine.clock);
  int status = RunCommand(machine, door, command, log);
  log.Write(door, status);
  return status;
}

}  // namespace mq
