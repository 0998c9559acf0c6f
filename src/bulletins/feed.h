// The list as data, for programs rather than callers (a board's web site, a
// chat bot, a score site): one JSON object in UTF-8, written beside the
// bulletins, in the form docs/bulletin-feed.schema.json describes:
//   version         1
//   title           the page's title (page.h)
//   kind            "high scores" or "ladder"
//   units           the word after a score
//   posted          the posted time, ISO 8601, with its offset from UTC
//                   where the clock gives one
//   columns         the extra columns' names (players.h)
//   leader, previousLeader
//                   the name, score and period dates of the current and
//                   the prior period's leader, or null where the sentence
//                   names no one (an empty name or "No Name")
//   entries         the players the bulletins show (players.h), in order:
//                   each one's rank, name, score and extra values in
//                   column order
// Texts are the list's whole fields, each byte the character a PC screen
// shows for it (code_page.h), so that no escape sequence of any kind comes
// through; a score or extra value that is a number by the reading rule
// (doorlib/numbers.h) and nothing else, blanks around it aside, is a JSON
// number, any other a string. No entry's last-played date is given. Each
// entry stands on a line of its own; lines end in CR LF, as in the
// bulletins.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "bulletins/colours.h"
#include "bulletins/leaders.h"
#include "doorlib/clock.h"
#include "scorefile/list_settings.h"
#include "scorefile/score_file.h"

namespace mq {

class LineWriter;

// The feed, as WriteBulletin (writer.h) takes a bulletin; it has no colours.
void WriteFeed(LineWriter& out, const ScoreFile& list,
               const ListSettings& settings, const ColourSet& colours,
               const LeaderSentences& leaders, const LocalTime& posted);

// The JSON number a score or value stands for, in JSON's own form ("007"
// is 7, "+2" is 2, ".5" is 0.5), or none where it is not a number alone.
std::optional<std::string> JsonNumberOf(std::string_view text);

}  // namespace mq
