#include "frame/run.h"

#include <exception>
#include <new>

#include "dialogue/help_screen.h"
#include "doorlib/backup.h"
#include "doorlib/door.h"
#include "frame/command_line.h"
#include "frame/create_action.h"
#include "frame/preview_action.h"
#include "frame/purge_action.h"
#include "frame/report.h"
#include "frame/run_context.h"
#include "frame/run_files.h"
#include "frame/run_log.h"
#include "frame/settings.h"
#include "frame/shipped.h"

namespace mq {
namespace {

// The run log opened, before the action can take another identity
// (list_owner.h), once its name is checked against the files known before
// the action begins: the list, its backup and the bulletins the settings
// name (none of them when the settings were refused).
void OpenRunLog(FileSystem& files, const Command& command,
                const Installation* installation, RunLog& log) {
  std::vector<RunFile> known;
  if (!command.scoreFileName.empty()) {
    known.push_back({"the list", command.scoreFileName, false});
    if (installation && installation->backup) {
      known.push_back({"the list's backup",
                       BackupNameOf(files, command.scoreFileName), false});
    }
  }
  if (installation) {
    for (const BulletinFile& added :
         AddedBulletinsOf(installation->addedBulletins)) {
      known.push_back({added.role, added.path, false});
    }
  }
  if (std::optional<std::string> collision = log.Open(files, known)) {
    if (installation) RefuseTheRunLog(files, *log.Given(), *collision);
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
      return RunCreate(run, command.scoreFileName, command.typedName);
    case Action::kPurge:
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
  // A setting refused when the run starts, or once the run needs it
  // (MQUTIL_RUN_AS): one line, and nothing done.
  auto refuse = [&](const SettingRefused& refused) {
    door.ShowLocal("mq38util: " + refused.message);
    log.Add(refused.message);
    return kRefusedStatus;
  };
  Installation installation;
  try {
    installation = ReadInstallation(machine.environment);
  } catch (const SettingRefused& refused) {
    try {
      OpenRunLog(machine.files, command, nullptr, log);
    } catch (const Failure&) {
      // no log, and the refusal says what was wrong
    }
    return refuse(refused);
  }
  auto report = [&](const Failure& failure) {
    log.Failed(failure);
    return ReportFailure(door, installation.consoleActive, failure);
  };
  try {
    OpenRunLog(machine.files, command, &installation, log);
    RunContext run{door,         machine.files, machine.identity,
                   installation, log,           DateOf(door.Now())};
    return Dispatch(run, command);
  } catch (const SettingRefused& refused) {
    return refuse(refused);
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
  RunLog log(
      IsLogged(command.asked) ? RunLogName(machine.environment) : nullptr,
      command.typedName, command.typedAction);
  Door door(machine.console, machine.clock);
  int status = RunCommand(machine, door, command, log);
  log.Write(door, status);
  return status;
}

}  // namespace mq
