// A door library on fakes, ready for a test: fixed date (02-14-2026 10:15),
// scripted answers, recorded screen, files in memory, pauses that return.
#pragma once

#include "doorlib/door_library.h"
#include "doorlib/testing/fake_clock.h"
#include "doorlib/testing/fake_console.h"
#include "doorlib/testing/memory_file_system.h"

namespace mq::testing {

struct TestDoor {
  SharedBlock block;
  FakeConsole console;
  FakeClock clock;
  MemoryFileSystem files;
  DoorLibrary door{block, console, clock, files};
};

}  // namespace mq::testing
