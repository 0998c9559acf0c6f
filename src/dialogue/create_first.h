// The create-first message: the score file (or the definition file that
// creating it needs) is not there. Shows three lines built from the score
// file name and waits 4 seconds; a note of the program's own, where one is
// given, follows the three lines on the local screen, before the pause. A
// name shorter than 4 characters cannot be cut and fails ("Unknown
// error.") before any line is shown.
#pragma once

#include <string_view>

#include "doorlib/failure.h"

namespace mq {

class Door;

void ShowCreateFirst(Door& door, std::string_view scoreFileName,
                     std::string_view note = {}, Where where = Where::Here());

}  // namespace mq
