// The decoration lines of a new list's bulletins, composed once when the
// score file is created and stored in it: the title, column-heading, rule
// and closing lines.
//
// Title (always 79 characters). The title word is " SCOREBOARD", or for a
// ladder " CHALLENGE LADDER". With N, W and B the lengths of the display
// name, the title word and the bulletin number text:
// - N + W + B at most 47, the numbered layout, all upper-cased:
//     =====[ NAME WORD ]====...====[ BULLETIN # 7 ]=====
//   and an empty closing line;
// - otherwise the centred layout, the name keeping its case: m "=" on each
//   side of "[ " name word " ]", m = 38 - (N + W) / 2 (halves toward zero),
//   the line cut to 79; the closing line is 79 "=". A name too long for it
//   is shortened so that N + W is at most 75, which keeps both brackets.
//
// Column line: the row indent (layout.h), "No. Names", 29 blanks, "Scores",
// then each extra column's name right-aligned in its field. Rule line: the
// same indent and a dash under every column.
#pragma once

#include <string>
#include <string_view>

#include "scorefile/list_settings.h"

namespace mq {

struct BulletinHeadings {
  std::string titleLine;
  std::string columnLine;
  std::string ruleLine;
  std::string closingLine;
};

BulletinHeadings BuildBulletinHeadings(std::string_view displayName,
                                       const ListSettings& settings,
                                       std::string_view bulletinNumberText);

}  // namespace mq
