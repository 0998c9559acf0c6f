// The reporting half of the error handler: a failure that nothing absorbed
// is reported in three lines (the code's message, the notice to the SysOp,
// the error line with the code and source line), and the run ends with the
// code as its exit status.
#pragma once

#include "doorlib/failure.h"

namespace mq {

class DoorLibrary;

// pendingText as one line: through ShowLine when consoleActive is 1,
// otherwise straight to the local screen. Leaves pendingText empty.
void ShowMessage(DoorLibrary& door);

// Reports the failure and returns the run's exit status.
int ReportFailure(DoorLibrary& door, const Failure& failure);

}  // namespace mq
