// The report of a failure that nothing absorbed: three lines (the code's
// message, the notice to the SysOp, the error line with the code and the
// source line of the operation that failed); then, when the failure
// concerns a file, a line naming it as given and as resolved, and any notes
// the failure carries about what was already done. They go on the console
// or, with the console not active, straight on the local screen. The run
// then ends with the code as its exit status.
#pragma once

#include "doorlib/failure.h"

namespace mq {

class Door;

// Reports the failure and returns the run's exit status: the code, or 255
// for a code outside 1 to 255.
int ReportFailure(Door& door, bool throughConsole, const Failure& failure);

}  // namespace mq
