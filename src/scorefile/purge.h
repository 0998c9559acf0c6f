// The purge: every entry at least purgeDays days old, and every empty slot
// ("No Name"), leaves the list; the rest keep their order and exact text.
//
// The file is rewritten with the kept entries under a header that already
// counts them, so that the file is consistent at every moment a door may
// read it. An entry's age is today's day number minus that of its
// lastPlayed date; a date too far off for 16 bits (letters read as the year
// 0, say) counts as the oldest age, or for a date far ahead the newest.
//
// The file of each removed player is deleted once the shortened list is in
// place, so a failed rewrite never costs a listed player his file. The
// player file is outside input naming a path, so it is deleted only when the
// record is well formed (exactly nine commas), only a regular file, and only
// inside the current folder's tree or a mapped drive, and never when it is
// the score file itself or one of its bulletins; a missing file is passed
// over, one that cannot be deleted is left and the purge goes on.
#pragma once

#include <cstdint>

namespace mq {

class DoorLibrary;
class FileChannel;
struct ScoreFile;
struct SplitState;

// Shows the purge message and rewrites the file; returns the kept count,
// for the reload that follows.
int16_t PurgeEntries(DoorLibrary& door, FileChannel& channel, ScoreFile& score,
                     SplitState& split);

}  // namespace mq
