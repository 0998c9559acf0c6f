// The bulletins: the score list as display files for the board, written
// after the score file is in place.
//
// Which files: the ASCII bulletin at asciiBulletinPath (none at all when
// that is empty), plain with asciiOnly 0 and with "@X" codes otherwise; then,
// with asciiOnly 0 and ansiBulletinPath set, the ANSI bulletin. Whenever
// the ASCII bulletin is written, whatever asciiOnly and ansiBulletinPath
// say, so are the bulletins the run's settings name: the ANSI bulletin in
// UTF-8, the web page (page.h) and the list as JSON (feed.h).
//
// Each holds the same lines: an empty line, the title, the posted line, the
// current and the previous period's leader (leaders.h), the column and rule
// lines, one row a list position up to bulletinLimit, an empty line and the
// closing line. A code stands at the start of a coloured piece; empty lines
// and the ends of lines carry none, save the closing line, which always
// opens with its code; in the ANSI bulletin it ends with a reset of the
// colours, so that a caller's terminal does not stay coloured after it.
//
// Rows keep the width of the column line whatever they hold (layout.h): a
// name and score longer than their room lose the end of the name first,
// then the end of the score; an extra value longer than its field keeps its
// first 11 characters. Widths count the list's characters, whatever form a
// colour set gives them (colours.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bulletins/colours.h"
#include "bulletins/leaders.h"
#include "doorlib/clock.h"
#include "scorefile/list_settings.h"
#include "scorefile/score_file.h"

namespace mq {

class LineWriter;

// One bulletin; posted is the time of the posted line.
void WriteBulletin(LineWriter& out, const ScoreFile& list,
                   const ListSettings& settings, const ColourSet& colours,
                   const LeaderSentences& leaders, const LocalTime& posted);

// The posted line's date and time: "02-14-2026 at 10:15".
std::string PostedText(const LocalTime& posted);

struct BulletinFile {
  std::string path;
  ColourSet colours;
  const char* role;  // which bulletin it is, for messages
  // What the file holds: the bulletin's lines, or the page around them.
  decltype(&WriteBulletin) write = WriteBulletin;
};

// The bulletins the run's settings add to those the list names; an empty
// name adds none.
struct AddedBulletins {
  std::string utf8AnsiPath;
  std::string htmlPath;
  std::string jsonPath;
};

// The bulletins a run publishes, in the order they are written: the
// list's own, then the added ones, which are written only beside a plain
// bulletin.
std::vector<BulletinFile> BulletinsOf(const ScoreFile& list,
                                      const ListSettings& settings,
                                      const AddedBulletins& added = {});
// The added bulletins alone, each that has a name.
std::vector<BulletinFile> AddedBulletinsOf(const AddedBulletins& added);

// The rank of a list position: the last two characters of its written
// number form, then ". " (" 7. ", "10. ").
std::string RankLabel(long position);

}  // namespace mq
