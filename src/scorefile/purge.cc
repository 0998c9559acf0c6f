#include "scorefile/purge.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calendar/period_dates.h"
#include "doorlib/door_library.h"
#include "doorlib/file_channel.h"
#include "doorlib/numbers.h"
#include "doorlib/text.h"
#include "scorefile/definition.h"
#include "scorefile/entry_record.h"
#include "scorefile/save.h"
#include "scorefile/score_file.h"
#include "scorefile/score_format.h"

namespace mq {
namespace {

// Days since the entry was last played, held to 16 bits.
int16_t EntryAge(DoorLibrary& door, const std::string& lastPlayed) {
  SharedBlock& block = door.block();
  SetDateNumbers(block, lastPlayed);
  door.DateToDayNumber();
  double age = RoundHalf(block.todayDayNumber - block.dayNumber);
  return static_cast<int16_t>(std::clamp(age, -32768.0, 32767.0));
}

}  // namespace

int16_t PurgeEntries(DoorLibrary& door, FileChannel& channel, ScoreFile& score,
                     SplitState& split) {
  SharedBlock& block = door.block();
  block.displayCode = 12;
  block.displaySwitch = 1;
  block.displayFlag = 1;
  block.textColour = 7;
  block.pendingText = "Purging " + block.scoreFileName +
                      " of all entries over" + NumberText(block.purgeDays) +
                      " days old.";
  door.ShowLine();

  // Which entries stay, worked out before the file is touched.
  std::vector<int16_t> kept;
  std::vector<std::string> playerFiles;
  // A wider counter than the positions': a 16-bit one could never pass
  // the largest count, 32767.
  for (int position = 1; position <= score.header.entryCount; ++position) {
    SplitEntry(block, split, score, static_cast<int16_t>(position));
    const std::string& record = score.entries.at(static_cast<size_t>(position));
    if (block.purgeDays <= EntryAge(door, block.splitDate)) {
      RecordFields own = SplitFields(record);
      if (!own.field[9].empty() && own.commas == 9) {
        playerFiles.emplace_back(own.field[9]);
      }
    } else if (split.splitName != kPlaceholderName) {
      kept.push_back(static_cast<int16_t>(position));
    }
  }
  int16_t keptCount = static_cast<int16_t>(kept.size());

  // The reload that follows replaces the whole list in memory.
  score.header.entryCount = keptCount;
  OpenScoreForWrite(door, channel);
  WriteHeaderLines(score, block, channel);
  for (int16_t position : kept) {
    channel.WriteLine(score.entries[static_cast<size_t>(position)]);
  }
  channel.WriteLine(score.closingLine);
  CloseScoreAfterWrite(door, channel);

  // A player file that names the list itself or one of its bulletins (a
  // mangled entry) is not his to lose.
  FileSystem& files = door.files();
  for (const std::string& name : playerFiles) {
    bool listsOwn = false;
    for (const std::string* own :
         {&block.scoreFileName, &score.asciiBulletinPath,
          &score.ansiBulletinPath}) {
      listsOwn = listsOwn || (!own->empty() && files.SameFile(name, *own));
    }
    if (!listsOwn) files.RemoveContained(name);
  }
  return keptCount;
}

}  // namespace mq
