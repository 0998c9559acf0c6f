// The create-first message: the score file (or the definition file that
// creating it needs) is not there. Shows three lines built from the score
// file name, waits 4 seconds and returns; the run then ends normally.
// A name shorter than 4 characters cannot be cut and fails before any line
// is shown.
#pragma once

namespace mq {

class DoorLibrary;

void ShowCreateFirst(DoorLibrary& door);

}  // namespace mq
