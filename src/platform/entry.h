// The platform's entry: collects the arguments and the environment, builds
// the real console, clock and file system, and hands them to run. Each
// platform (posix/, windows/) has its own.
#pragma once

#include <functional>

#include "doorlib/machine.h"

namespace mq {

int PlatformMain(int argc, char** argv,
                 const std::function<int(Machine&)>& run);

}  // namespace mq
