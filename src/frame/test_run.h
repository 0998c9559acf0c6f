// One whole run of the program on the door library's fakes, for the frame's
// tests: the environment and command line a test gives, the fakes' screen,
// files and log to look at after.
#pragma once

#include <algorithm>
#include <string>

#include "doorlib/testing/test_machine.h"
#include "frame/run.h"

namespace mq::testing {

struct TestRun {
  TestMachine t;
  Environment environment;

  int Run(const std::string& commandLine) {
    Machine machine = t.MachineFor(environment, commandLine);
    return RunUtility(machine);
  }
  // How often the fake's log has the entry.
  size_t Logged(const std::string& entry) const {
    return static_cast<size_t>(
        std::count(t.files.log.begin(), t.files.log.end(), entry));
  }
};

}  // namespace mq::testing
