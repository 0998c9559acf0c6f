// One whole run of the program: the identity texts, the settings, the
// command line and the one action it chooses. Failures are reported here,
// once, and turned into the exit status:
//   0    a normal end (help screen and create-first message included)
//   2    a setting refused before anything was done
//   130  the operator broke off the dialogue with Ctrl-C
//   N    a reported failure of code N (255 for a code outside 1 to 255)
#pragma once

#include <string>

#include "doorlib/settings.h"

namespace mq {

class DoorLibrary;

inline constexpr int kSettingRefusedStatus = 2;
inline constexpr int kInterruptedStatus = 130;

// commandLine is the text after the program's name, words joined by blanks.
int RunUtility(DoorLibrary& door, const Environment& environment,
               std::string commandLine);

}  // namespace mq
