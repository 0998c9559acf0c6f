// One whole run of the program: the settings, the command line and the one
// action it chooses. Failures are reported here, once, and turned into the
// exit status:
//   0    a normal end (help screen and create-first message included)
//   2    a setting refused before anything was done
//   130  the operator broke off the dialogue with Ctrl-C
//   N    a reported failure of code N (255 for a code outside 1 to 255)
#pragma once

#include "doorlib/machine.h"

namespace mq {

inline constexpr int kSettingRefusedStatus = 2;
inline constexpr int kInterruptedStatus = 130;

int RunUtility(Machine& machine);

}  // namespace mq
