// What a run is given by the platform it runs on: the console, the clock,
// the files, who it runs as, the environment and the command line (the
// words after the program's name, joined by blanks).
#pragma once

#include <string>

#include "doorlib/clock.h"
#include "doorlib/console.h"
#include "doorlib/environment.h"
#include "doorlib/file_system.h"
#include "doorlib/process_identity.h"

namespace mq {

struct Machine {
  Console& console;
  Clock& clock;
  FileSystem& files;
  ProcessIdentity& identity;
  const Environment& environment;
  std::string commandLine;
};

}  // namespace mq
