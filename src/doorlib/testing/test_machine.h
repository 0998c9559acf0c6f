// The door library on fakes, ready for a test: a fixed date (02-14-2026
// 10:15), scripted answers, a recorded screen, files in memory and pauses
// that return at once.
#pragma once

#include "doorlib/door.h"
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
};

}  // namespace mq::testing
