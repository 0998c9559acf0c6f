// The decoration lines of a new list's bulletins, composed once when the
// score file is created and stored in it: the title, column-heading, rule
// and closing lines. priorLeaderRecord becomes the blank record.
//
// Title (always 79 characters). The title word is " SCOREBOARD", or for a
// ladder (listType 3) kindWord, upper-cased. With N, W and B the lengths of
// the display name, the title word and the bulletin number text:
// - N + W + B at most 47, the numbered layout, all upper-cased:
//     =====[ NAME WORD ]====...====[ BULLETIN # 7 ]=====
//   and an empty closing line;
// - otherwise the centred layout, the name keeping its case: m "=" on each
//   side of "[ " name word " ]", m = 38 - (N + W) / 2 (halves toward zero),
//   the line cut to 79; the closing line is 79 "=". A name too long for it
//   is shortened so that N + W is at most 75, which keeps both brackets.
//
// Column line: an indent of 18 - 6n blanks (n extra columns, taken as 0 to
// 3), "No. Names", 29 blanks, "Scores", then each extra column name right-
// aligned in 11 characters (a longer name is cut to its first 11), 62 + 5n
// characters in all. Rule line: the same indent and 44 + 11n "-".
#pragma once

#include <string>

namespace mq {

struct SharedBlock;
struct ScoreFile;
struct Templates;

void BuildBulletinHeadings(const SharedBlock& block, const Templates& templates,
                           const std::string& bulletinNumberText,
                           ScoreFile& score);

}  // namespace mq
