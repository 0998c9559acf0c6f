// The create-first message: the score file (or the definition file that
// creating it needs) is not there. Shows three lines built from the score
// file name and waits 4 seconds. A name shorter than 4 characters cannot be
// cut and fails ("Unknown error.") before any line is shown.
#pragma once

#include <string_view>

#include "doorlib/failure.h"

namespace mq {

class Door;

void ShowCreateFirst(Door& door, std::string_view scoreFileName,
                     Where where = Where::Here());

}  // namespace mq
