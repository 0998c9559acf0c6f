/*
 * Turns a Failure into lines for the operator and an exit status; each line goes through
 * ShowReportLine, which throughConsole steers.
 */
#include "frame/report.h"

#include <string>

#include "dialogue/identity.h"
#include "doorlib/door.h"
#include "doorlib/numbers.h"

namespace mq {

int ReportFailure(Door& door, bool throughConsole, const Failure& failure) {
  door.ShowReportLine(FailureMessage(failure.code), throughConsole);
  door.ShowReportLine(
      "Please notify SysOp: Program failure in Main Module "
      "of " +
          std::string(kProgramTitle) + ".",
      throughConsole);
  door.ShowReportLine("Error #" + NumberText(failure.code) + " in line" +
                          NumberText(static_cast<long>(failure.where.line)) +
                          ".",
                      throughConsole);
  if (!failure.file.given.empty()) {
    door.ShowReportLine("The file: " + NamedFile(failure.file) + ".",
                        throughConsole);
  }
  for (const std::string& note : failure.notes) {
    door.ShowReportLine(note, throughConsole);
  }
  // Code 53 is returned as it is; 0, -1 and 300 become 255.
  return failure.code >= 1 && failure.code <= 255 ? failure.code : 255;
}

}  // namespace mq
