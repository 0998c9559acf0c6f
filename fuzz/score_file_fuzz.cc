// The score-file reader and the rest of a purge run on what it read.
//
// The input is the score file's bytes. It is loaded as a purge run loads it
// (no definition file, so no blank record); when that succeeds, the run goes
// on as "/PURGE:21" does: the purge and its rewrite, the reload of the kept
// entries, the save and the bulletins at whatever paths the file names.
// A Failure is a refused file and a normal end. Beyond memory errors and
// undefined behaviour, one property is checked: every score file the run
// writes loads again, since the next purge (or a door) has to read it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "bulletins/colours.h"
#include "bulletins/writer.h"
#include "doorlib/file_channel.h"
#include "doorlib/testing/test_door.h"
#include "fuzz_support.h"
#include "scorefile/entry_record.h"
#include "scorefile/load.h"
#include "scorefile/purge.h"
#include "scorefile/save.h"
#include "scorefile/score_file.h"

namespace {

using mq::fuzz::Expect;

constexpr const char* kScoreFileName = "SCORES.SCR";
constexpr int16_t kPurgeDays = 21;

// Player files of the fixtures' entries, so that some purged entries have a
// file to delete.
constexpr const char* kPlayerFiles[] = {"ZORBA.PLR", "OLDTIMER.PLR",
                                        "QUILL.PLR"};

// The score file as it is now, or nullptr once it is gone (an entry may name
// it as its player's file).
const std::string* ScoreFileNow(mq::testing::TestDoor& t) {
  auto it = t.files.files.find(kScoreFileName);
  return it == t.files.files.end() ? nullptr : &it->second;
}

// A door library on fakes as a purge run starts it.
void StartPurgeRun(mq::testing::TestDoor& t) {
  t.door.LibraryInit({});
  t.block.units = "points";
  t.block.scoreFileName = kScoreFileName;
  t.block.purgeDays = kPurgeDays;
}

void ExpectLoadable(const std::string& bytes, const char* when) {
  mq::testing::TestDoor t;
  StartPurgeRun(t);
  t.files.files[kScoreFileName] = bytes;
  mq::FileChannel channel(t.files);
  mq::ScoreFile score;
  int16_t existsFlag = 0;
  try {
    Expect(mq::LoadScoreFile(t.door, channel, score, "", existsFlag) ==
               mq::LoadOutcome::kLoaded,
           when);
  } catch (const mq::Failure& failure) {
    mq::fuzz::UnexpectedFailure(failure, when);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  mq::testing::TestDoor t;
  StartPurgeRun(t);
  t.files.files[kScoreFileName] = mq::fuzz::Bytes(data, size);
  for (const char* name : kPlayerFiles) t.files.files[name] = "player";

  mq::FileChannel channel(t.files);
  mq::ScoreFile score;
  mq::SplitState split;
  mq::ColourSet colours;
  const std::string blankRecord;  // a purge run reads no definition file
  int16_t existsFlag = 0;
  try {
    Expect(mq::LoadScoreFile(t.door, channel, score, blankRecord, existsFlag) ==
               mq::LoadOutcome::kLoaded,
           "a score file that exists loads or fails");
    int16_t keptCount = mq::PurgeEntries(t.door, channel, score, split);
    const std::string* file = ScoreFileNow(t);
    if (file == nullptr) return 0;  // deleted as a purged player's file
    ExpectLoadable(*file, "the purge's rewrite loads again");
    Expect(mq::LoadScoreFile(t.door, channel, score, blankRecord, existsFlag,
                             keptCount) == mq::LoadOutcome::kLoaded,
           "the rewritten score file is there for the reload");
    mq::SaveScoreFile(t.door, channel, score);
    // Checked before the bulletins, which may be told to overwrite it.
    file = ScoreFileNow(t);
    Expect(file != nullptr, "the saved score file is there");
    ExpectLoadable(*file, "the saved score file loads again");
    mq::WriteBulletins(t.door, channel, score, split, colours);
  } catch (const mq::Failure&) {
    // A refused file, or a bulletin that could not be written.
  }
  return 0;
}
