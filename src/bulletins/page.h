// The bulletin as one web page for a board's web front end: an HTML5 file
// that stands alone (no script, nothing loaded but the data: URLs of its
// font and of an empty icon), to be put in the front end's folder of
// static pages. Its title is the name in the list's title line.
//
// Its drawing is the bulletin's lines in the HTML colour set (colours.h),
// each colour of the PC palette a class c0 to c15: 80 columns of the
// page's own font (page_font.h), in which every code page 437 character
// has one width, on a black page; where the window is narrower it
// scrolls sideways in its own box, and the page does not. A screen reader
// is kept from the drawing, and reads the list after it instead: the
// title, the posted time (<time>), the leader sentences and a table of the
// players (players.h) with their ranks, names, scores and extra values
// under the columns' names. On a window wide enough for the drawing the
// list is hidden from the eye alone; on a narrower one it shows under the
// drawing. Lines end in CR LF, as in the other bulletins.
#pragma once

#include <string>
#include <string_view>

#include "bulletins/colours.h"
#include "bulletins/leaders.h"
#include "doorlib/clock.h"
#include "scorefile/list_settings.h"
#include "scorefile/score_file.h"

namespace mq {

class LineWriter;

// The page of one bulletin, as WriteBulletin (writer.h) takes it; colours
// is the HTML set.
void WritePage(LineWriter& out, const ScoreFile& list,
               const ListSettings& settings, const ColourSet& colours,
               const LeaderSentences& leaders, const LocalTime& posted);

// The page's title: the text inside the title line's first brackets,
// blanks trimmed; without brackets, the line without its "=" runs.
std::string PageTitle(std::string_view titleLine);

}  // namespace mq
