// One whole run of the program on the door library's fakes, for the frame's
// tests: the environment and command line a test gives, the fakes' screen,
// files and log to look at after.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "doorlib/testing/fixture.h"
#include "doorlib/testing/test_machine.h"
#include "frame/run.h"

namespace mq::testing {

struct TestRun {
  TestMachine t;
  Environment environment;

  // A run over the example list and Old Timer's saved game, with its extra
  // column and the settings given.
  static TestRun OverTheExample(Environment settings) {
    TestRun r;
    r.environment = std::move(settings);
    r.environment.emplace("MQUTIL_EXTRA_FIELDS", "1");
    r.t.files.files["SCORES.SCR"] = Fixture("purge/SCORES.SCR");
    r.t.files.files["OLDTIMER.PLR"] = "saved game";
    return r;
  }

  int Run(const std::string& commandLine) {
    Machine machine = t.MachineFor(environment, commandLine);
    return RunUtility(machine);
  }
  // How often the fake's log has the entry.
  size_t Logged(const std::string& entry) const {
    return static_cast<size_t>(
        std::count(t.files.log.begin(), t.files.log.end(), entry));
  }
  // Where the fake's log first has the entry (its size where it has none),
  // to tell that one step came before another.
  size_t At(const std::string& entry) const {
    return static_cast<size_t>(
        std::find(t.files.log.begin(), t.files.log.end(), entry) -
        t.files.log.begin());
  }
};

// A score file's text: the header line, the bulletin names, fixed heading
// lines and the entries.
inline std::string ListText(
    const std::string& header, const std::vector<std::string>& entries,
    const std::string& bulletins = "SCORES.ASC\r\n\r\n") {
  std::string text =
      header + "\r\n" + bulletins + "prior\r\ntitle\r\ncolumns\r\nrule\r\n";
  for (const std::string& entry : entries) text += entry + "\r\n";
  return text + "\r\n";
}

}  // namespace mq::testing
