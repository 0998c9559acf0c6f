// The door library on fakes, ready for a test: a fixed date (02-14-2026
// 10:15), scripted answers, a recorded screen, files in memory, a run that
// is not the superuser's and pauses that return at once.
#pragma once

#include <string>

#include "doorlib/door.h"
#include "doorlib/machine.h"
#include "doorlib/testing/fake_clock.h"
#include "doorlib/testing/fake_console.h"
#include "doorlib/testing/fake_identity.h"
#include "doorlib/testing/memory_file_system.h"

namespace mq::testing {

struct TestMachine {
  FakeConsole console;
  FakeClock clock;
  MemoryFileSystem files;
  FakeIdentity identity;
  Door door{console, clock};

  // The whole machine a run is given, on these fakes.
  Machine MachineFor(const Environment& environment, std::string commandLine) {
    return {console,  clock,       files,
            identity, environment, std::move(commandLine)};
  }
};

}  // namespace mq::testing
