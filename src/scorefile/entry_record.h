// Entry records: one player of a score list, one text line of ten fields
// joined by commas, with no quoting:
//   score, playerName, extra1, extra2, extra3, entryNumber, reserved1,
//   reserved2, playerFile, lastPlayed (mm-dd-yyyy, always last)
// The name "No Name" marks an empty slot.
//
// SplitEntry takes the record at a list position apart into the split
// variables the bulletins and the purge read; for position 1 it also builds
// the four centred leader sentences. SplitLeaders first takes the score and
// name of priorLeaderRecord, then splits position 1. Fields are found by
// comma positions, as the door finds them: a record with missing commas (an
// empty filler slot, a name holding a comma) still splits. A field whose
// closing comma is missing is the empty text (its number 0); the search for
// the next comma after a failed one starts at the beginning again, so later
// fields repeat earlier ones ("a,b,c,d" gives field 9 "a" and the date
// "b,c,d"). No record ends the run.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace mq {

struct SharedBlock;
struct ScoreFile;

// The ten fields of a record as its comma positions give them; they point
// into the record.
struct RecordFields {
  std::array<std::string_view, 11> field;  // 1 to 10; slot 0 unused
  int commas = 0;                          // a well-formed record has nine
};

RecordFields SplitFields(std::string_view record);

// The split variables that belong to this program (the others live in the
// shared block).
struct SplitState {
  std::string splitScore;
  std::string splitName;
  std::string rankLabel;  // " 1. " ... "99. "
  std::string currentLeaderLine;
  std::string currentLeaderScoreLine;
  std::string priorLeaderLine;
  std::string priorLeaderScoreLine;
  std::string priorLeaderScore;
  std::string priorLeaderName;
};

void SplitEntry(SharedBlock& block, SplitState& split, const ScoreFile& score,
                int16_t position);

void SplitLeaders(SharedBlock& block, SplitState& split,
                  const ScoreFile& score);

// text preceded by (80 - its length) / 2 blanks, halves toward zero; a text
// of 80 characters or more gets none.
std::string CentredLine(const std::string& text);

}  // namespace mq
