// Writing the score file from memory, under the shared-write rule
// (doorlib/shared_write.h): every write replaces the file whole and the
// previous file stays as it was until the new one is complete.
#pragma once

#include <string>

namespace mq {

class DoorLibrary;
class FileChannel;
struct ScoreFile;

// The score file (scoreFileName) open for writing, locked under shareMode 1.
void OpenScoreForWrite(DoorLibrary& door, FileChannel& channel);
// The score file in place, unlocked and closed; expectedError 0.
void CloseScoreAfterWrite(DoorLibrary& door, FileChannel& channel);

// A new score file: lines 1 to 7, entryCount copies of blankRecord (none on
// the create path, where entryCount is 0) and the closing line.
void CreateScoreFile(DoorLibrary& door, FileChannel& channel,
                     const ScoreFile& score, const std::string& blankRecord);

// The whole score file rewritten from memory: lines 1 to 7, entries 1 to
// entryCount, the closing line. The bulletins are published after it.
void SaveScoreFile(DoorLibrary& door, FileChannel& channel,
                   const ScoreFile& score);

}  // namespace mq
