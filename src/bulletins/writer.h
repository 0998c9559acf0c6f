// The bulletins: the score list as display files for the board, written
// after the score file has been saved. The ASCII bulletin goes to
// asciiBulletinPath (none at all when that is empty); with asciiOnly 0 it is
// plain, and the ANSI bulletin follows at ansiBulletinPath when that is set;
// with asciiOnly 1 the one bulletin carries "@X" codes. Each file is written
// by the shared-write rule (doorlib/shared_write.h), one at a time.
//
// Both carry the same 24-odd lines: the title, the posted time, the current
// and the previous period's leader, the column and rule lines, one row a
// list position up to bulletinLimit, and the closing line. A code stands at
// the start of a coloured piece; empty lines and the ends of lines carry
// none (save the closing line's own code).
//
// Rows keep the width of the column line whatever they hold: a name and
// score longer than 40 characters together (36 in the two-column row of
// listType 2) lose the end of the name first, then the end of the score;
// an extra value longer than 11 characters keeps its first 11.
#pragma once

namespace mq {

class DoorLibrary;
class FileChannel;
struct ColourSet;
struct ScoreFile;
struct SplitState;

void WriteBulletins(DoorLibrary& door, FileChannel& channel,
                    const ScoreFile& score, SplitState& split,
                    ColourSet& colours);

}  // namespace mq
