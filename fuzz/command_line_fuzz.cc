// The command line: SplitCommandLine and ParseCommandLine, then whole runs
// of RunUtility with the input as the text after the program's name.
//
// The split is checked against a plain reading of its rule (words are the
// runs of characters other than the blank, the first six kept), and the
// action against what it promises (a purge or a preview of 1 to 32767 days
// names its file).
// Each input then runs three times on fakes: with no files, with the purge
// fixture's score file (one player with his own file) and with that and the
// create fixture's definition file. The console has no answers, so a
// dialogue ends in "Input past end of file." like piped input that ran out.
// A run must end in one of its exit statuses, never in the internal-error
// report of an exception that is not a Failure; a command line that names no
// action ends with status 2 and one line on standard error, shows nothing
// else and touches no file; a preview changes no file.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "doorlib/testing/test_machine.h"
#include "doorlib/text.h"
#include "frame/command_line.h"
#include "frame/run.h"
#include "fuzz_fixtures.h"
#include "fuzz_support.h"

namespace {

using mq::fuzz::Expect;

constexpr int kInternalErrorStatus = 51;

std::vector<std::string> BlankSeparatedWords(std::string_view line) {
  std::vector<std::string> words;
  size_t at = 0;
  while ((at = line.find_first_not_of(' ', at)) != std::string_view::npos) {
    size_t end = line.find(' ', at);
    words.emplace_back(line.substr(at, end - at));
    at = end;
  }
  return words;
}

mq::Command CheckedCommand(std::string_view typed) {
  // The run trims and upper-cases the line before splitting it.
  std::string line(typed);
  mq::TrimText(line);
  mq::UpperText(line);
  mq::CommandWords words = mq::SplitCommandLine(line);
  std::vector<std::string> expected = BlankSeparatedWords(line);
  expected.resize(6);
  for (size_t slot = 1; slot <= 6; ++slot) {
    Expect(words[slot] == expected[slot - 1],
           "the words are the blank-separated runs, the first six kept");
  }
  mq::Command command = mq::ParseCommandLine(typed);
  if (command.action == mq::Action::kPurge ||
      command.action == mq::Action::kPreview) {
    const std::string_view word =
        command.action == mq::Action::kPurge ? "/PURGE:" : "/PREVIEW:";
    Expect(command.purgeDays >= 1 && command.purgeDays <= 32767,
           "a purge or a preview is of 1 to 32767 days");
    Expect(words[2].compare(0, word.size(), word) == 0 && !words[1].empty(),
           "a purge or a preview names its file and says its word");
  } else {
    Expect(command.purgeDays == 0,
           "only a purge and a preview have a day count");
  }
  return command;
}

void CheckRun(const std::string& commandLine, mq::Action action,
              bool withScoreFile, bool withDefinition) {
  mq::testing::TestMachine t;
  if (withScoreFile) {
    t.files.files["SCORES.SCR"] =
        mq::fuzz::FixtureBytes(mq::fuzz::kScoreFixture);
    t.files.files["OLDTIMER.PLR"] = "player";
  }
  if (withDefinition) {
    t.files.files["MQ38UTIL"] =
        mq::fuzz::FixtureBytes(mq::fuzz::kDefinitionFixture);
  }
  const auto filesBefore = t.files.files;
  const mq::Environment environment;
  mq::Machine machine = t.MachineFor(environment, commandLine);
  int status = mq::RunUtility(machine);
  Expect(status != kInternalErrorStatus,
         "only Failures reach the top of a run");
  Expect(status >= 0 && status <= 255, "the exit status is 0 to 255");
  if (action == mq::Action::kRefused) {
    Expect(status == 2, "a refused command line ends at 2");
    Expect(t.console.screen.empty(),
           "a refused command line shows nothing on standard output");
    Expect(
        std::count(t.console.local.begin(), t.console.local.end(), '\n') == 1,
        "a refused command line says so in one line");
    Expect(t.files.log.empty() && t.files.files == filesBefore,
           "a refused command line touches no file");
  } else if (action == mq::Action::kPreview) {
    Expect(t.files.files == filesBefore, "a preview changes no file");
  } else if (action == mq::Action::kVersion) {
    Expect(status == 0 && !t.console.screen.empty(),
           "the version is shown and the run ends at 0");
  } else if (action == mq::Action::kHelp) {
    Expect(status == 0 && !t.console.screen.empty(),
           "the help screen is shown and the run ends at 0");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(mq::fuzz::Bytes(data, size));
  const mq::Action action = CheckedCommand(input).action;

  CheckRun(input, action, false, false);
  CheckRun(input, action, true, false);
  CheckRun(input, action, true, true);
  return 0;
}
