// The bulletin as one web page for a board's web front end: an HTML5 file
// that stands alone (no script, nothing loaded from elsewhere), to be put
// in the front end's folder of static pages. Its title is the name in the
// list's title line; the bulletin's lines, in the HTML colour set
// (colours.h), fill a block of 80 monospace columns on a black page, each
// colour of the PC palette a class c0 to c15. Lines end in CR LF, as in
// the other bulletins.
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
