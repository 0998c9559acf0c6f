/*
 * Both writers produce the file whole and in one fixed order: open under the shared-write rule,
 * header lines, one line for each counted entry, closing line, close. An exception on the way
 * skips the close, so the new file is then not put in place by it.
 */
#include "scorefile/save.h"

#include "doorlib/door_library.h"
#include "doorlib/file_channel.h"
#include "doorlib/shared_write.h"
#include "scorefile/score_file.h"
#include "scorefile/score_format.h"

namespace mq {

void OpenScoreForWrite(DoorLibrary& door, FileChannel& channel) {
  OpenForSharedWrite(door, channel, door.block().scoreFileName);
}

void CloseScoreAfterWrite(DoorLibrary& door, FileChannel& channel) {
  CloseAfterSharedWrite(door, channel);
}

void CreateScoreFile(DoorLibrary& door, FileChannel& channel,
                     const ScoreFile& score, const std::string& blankRecord) {
  OpenScoreForWrite(door, channel);
  WriteHeaderLines(score, door.block(), channel);
  for (int16_t i = 0; i < score.header.entryCount; ++i) {
    channel.WriteLine(blankRecord);
  }
  channel.WriteLine(score.closingLine);
  CloseScoreAfterWrite(door, channel);
}

void SaveScoreFile(DoorLibrary& door, FileChannel& channel,
                   const ScoreFile& score) {
  OpenScoreForWrite(door, channel);
  WriteHeaderLines(score, door.block(), channel);
  // Positions start at 1, so element 0 is passed over, and at() throws when entryCount goes beyond
  // the last element.
  for (int position = 1; position <= score.header.entryCount; ++position) {
    channel.WriteLine(score.entries.at(static_cast<size_t>(position)));
  }
  channel.WriteLine(score.closingLine);
  CloseScoreAfterWrite(door, channel);
}

}  // namespace mq
