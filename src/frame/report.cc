#include "frame/report.h"

#include <string>

#include "doorlib/door_library.h"
#include "doorlib/numbers.h"

namespace mq {

void ShowMessage(DoorLibrary& door) {
  SharedBlock& block = door.block();
  if (block.consoleActive == 1) {
    door.ShowLine();
  } else {
    door.ShowLocal(block.pendingText);
    block.pendingText.clear();
  }
}

int ReportFailure(DoorLibrary& door, const Failure& failure) {
  SharedBlock& block = door.block();
  if (block.consoleActive == 1) door.EndOpenLine();
  block.pendingText = std::string(FailureMessage(failure.code));
  ShowMessage(door);
  block.pendingText =
      "Please notify SysOp: Program failure in Main Module of " +
      block.programTitle + ".";
  ShowMessage(door);
  block.pendingText = "Error #" + NumberText(failure.code) + " in line" +
                      NumberText(static_cast<long>(failure.line)) + ".";
  ShowMessage(door);
  block.expectedError = failure.code;
  block.retryCount = -1;
  return door.FatalExit();
}

}  // namespace mq
