// The help screen: the four ways to call the program, each explained. Reads
// no key and writes no file.
#pragma once

namespace mq {

class DoorLibrary;

void ShowHelp(DoorLibrary& door);

}  // namespace mq
