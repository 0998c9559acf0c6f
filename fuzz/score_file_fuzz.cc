// The score-file reader and the rest of a purge run on what it read.
//
// The input is the score file's bytes. A whole "SCORES.SCR /PURGE:21" run
// goes over it on fakes (no definition file, so no blank record): the load,
// the purge, the rewrite, the player files and the bulletins at whatever
// paths the file names. A reported failure is a refused file and a normal
// end. Beyond memory errors and undefined behaviour, two properties are
// checked: a run never ends in the report of an exception that is not a
// Failure, and every score file the run writes loads again, since the next
// purge (or a door) has to read it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "doorlib/testing/test_machine.h"
#include "frame/run.h"
#include "fuzz_support.h"
#include "scorefile/load.h"

namespace {

using mq::fuzz::Expect;

constexpr const char* kScoreFileName = "SCORES.SCR";
constexpr int kInternalErrorStatus = 51;

// Player files of the fixtures' entries, so that some purged entries have a
// file to delete.
constexpr const char* kPlayerFiles[] = {"ZORBA.PLR", "OLDTIMER.PLR",
                                        "QUILL.PLR"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mq::testing::TestMachine t;
  t.files.files[kScoreFileName] = mq::fuzz::Bytes(data, size);
  for (const char* name : kPlayerFiles) t.files.files[name] = "player";

  const mq::Environment environment;
  mq::Machine machine =
      t.MachineFor(environment, std::string(kScoreFileName) + " /PURGE:21");
  int status = mq::RunUtility(machine);
  Expect(status != kInternalErrorStatus,
         "only Failures reach the top of a run");
  size_t commits = 0;
  for (const std::string& entry : t.files.log) {
    commits += entry == "commit SCORES.SCR";
  }
  // Not rewritten (refused), or rewritten and then overwritten by a
  // bulletin whose path names the list itself.
  if (commits != 1) return 0;
  auto it = t.files.files.find(kScoreFileName);
  Expect(it != t.files.files.end(), "the saved score file is there");
  try {
    mq::LoadScoreFile(mq::FileText(it->second),
                      {kScoreFileName, kScoreFileName},
                      mq::Date::Of(2026, 2, 14));
  } catch (const mq::Failure& failure) {
    mq::fuzz::UnexpectedFailure(failure, "the saved score file loads again");
  }
  return 0;
}
