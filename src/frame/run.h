// One whole run of the program: the settings, the command line and the one
// action it chooses. Failures are reported here, once, and turned into the
// exit status:
//   0    the work is done (the help screen, the version, a create declined)
//   2    a setting or the command line refused; nothing was done
//   53   the list (or, to create one, the definition file) does not exist:
//        the create-first message was shown, nothing was done
//   130  the operator broke off the dialogue with Ctrl-C
//   N    a reported failure of code N (255 for a code outside 1 to 255)
#pragma once

#include "doorlib/machine.h"

namespace mq {

inline constexpr int kRefusedStatus = 2;
inline constexpr int kInterruptedStatus = 130;

int RunUtility(Machine& machine);

}  // namespace mq
