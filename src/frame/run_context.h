// What both actions of a run work with: the door library's operations, the
// files, the installation values and today's date, taken once at the start.
#pragma once

#include <string>

#include "doorlib/door.h"
#include "doorlib/file_system.h"
#include "frame/settings.h"

namespace mq {

struct RunContext {
  Door& door;
  FileSystem& files;
  const Installation& installation;
  std::string today;  // mm-dd-yyyy
  long todayDayNumber;
};

}  // namespace mq
