// Loading the score file into memory, without a lock.
//
// Reads the header (which must have exactly twelve fields: otherwise every
// later line would be taken one place off, and the file is refused with
// "Bad record number."), lines 2 to 7, the entry lines and the closing line
// (a file that ends sooner is "Input past end of file."), then:
// - a calendar-month list in whose month nobody has played yet rolls over
//   (period dates of the month, position 1 becomes the prior leader); an
//   entry line shorter than ten characters never counts as played;
// - an every-N-days list whose next reset date has come is reset: position
//   1 becomes the prior leader, positions 1 to 10 the blank record, the
//   entry count 0 and the bulletin limit 10, and a new period starts today;
// - a variable bulletin shows every entry once there are more than nine;
// - the positions after the last entry up to the bulletin limit hold the
//   blank record; the list always reaches position 10;
// - the bulletin paths are trimmed.
// Nothing reaches the disk here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace mq {

class DoorLibrary;
class FileChannel;
struct ScoreFile;

enum class LoadOutcome { kLoaded, kMissing };

// keptCount, given for the reload after a purge, is the number of entry
// lines the purge wrote. existsFlag is set as FileExists sets it.
LoadOutcome LoadScoreFile(DoorLibrary& door, FileChannel& channel,
                          ScoreFile& score, const std::string& blankRecord,
                          int16_t& existsFlag,
                          std::optional<int16_t> keptCount = std::nullopt);

}  // namespace mq
