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
#include "frame/settings.h"

namespace mq {

int RunUtility(Machine& machine) {
  Installation installation;
  try {
    installation = ReadInstallation(machine.environment);
  } catch (const SettingRefused& refused) {
    machine.console.ShowLocal("mq38util: " + refused.message);
    return kRefusedStatus;
  }
  Door door(machine.console, machine.clock);
  try {
    Command command = ParseCommandLine(machine.commandLine);
    RunContext run{door, machine.files, machine.identity, installation,
                   DateOf(door.Now())};
    switch (command.action) {
      case Action::kHelp:
        ShowHelp(door, installation.definitionFileName);
        if (command.newerWords) {
          ShowNewerWords(door, installation.definitionFileName);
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
      case Action::kPreview:
        return RunPreview(run, command.scoreFileName, command.typedName,
                          command.purgeDays);
      case Action::kRefused:
        door.ShowLocal("mq38util: " + command.refusal + "; nothing was done.");
        return kRefusedStatus;
    }
    return kRefusedStatus;
  } catch (const Failure& failure) {
    return ReportFailure(door, installation.consoleActive, failure);
  } catch (const Interrupted&) {
    return kInterruptedStatus;
  } catch (const std::bad_alloc&) {
    return ReportFailure(door, installation.consoleActive,
                         Failure::Of(code::kOutOfMemory));
  } catch (const std::exception&) {
    return ReportFailure(door, installation.consoleActive,
                         Failure::Of(code::kInternalError));
  }
}

}  // namespace mq
