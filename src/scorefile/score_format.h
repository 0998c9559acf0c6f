// The score file's header line and the writing of lines 1 to 7.
//
// Header fields are joined by single commas: the nine numbers in the
// written number form (" 0", " 10", "-1"), then the three dates unchanged,
// so a blank follows every comma before a number and none precedes a date.
#pragma once

#include <string>

#include "scorefile/score_file.h"

namespace mq {

struct SharedBlock;
class FileChannel;

// Line 1, with fields 6 to 8 taken from the shared block.
std::string HeaderLine(const ScoreFileHeader& header, const SharedBlock& block);

// Lines 1 to 7 to the file open for writing on the channel.
void WriteHeaderLines(const ScoreFile& score, const SharedBlock& block,
                      FileChannel& channel);

}  // namespace mq
