/*
 * Composes the title, column, rule and closing lines of a new list's bulletins. The combined
 * length of name, title word and number decides between two title layouts; the column and rule
 * lines then share one indent and field width, so that they line up with the rows.
 */
#include "bulletins/headings.h"

#include <algorithm>

#include "bulletins/layout.h"
#include "doorlib/numbers.h"
#include "doorlib/text.h"

namespace mq {
namespace {

// A negative count gives an empty run; cast to size_t unchecked, it would ask for a huge string.
std::string Run(long count, char c) {
  return std::string(static_cast<size_t>(std::max(0L, count)), c);
}

}  // namespace

BulletinHeadings BuildBulletinHeadings(std::string_view displayName,
                                       const ListSettings& settings,
                                       std::string_view bulletinNumberText) {
  BulletinHeadings headings;
  std::string titleWord = settings.listType == ListType::kLadder
                              ? KindWord(ListType::kLadder)
                              : " SCOREBOARD";
  UpperText(titleWord);
  std::string name(displayName);
  long nameLength = static_cast<long>(name.size());
  long wordLength = static_cast<long>(titleWord.size());
  long numberLength = static_cast<long>(bulletinNumberText.size());
  if (nameLength + wordLength + numberLength <= 47) {
    // The fixed pieces take 28 characters, and the text and the run together 51, which makes 79.
    // At the limit of 47 the run still has 4 "=".
    headings.titleLine =
        "=====[ " + name + titleWord + " ]" +
        Run(51 - (nameLength + wordLength + numberLength), '=') +
        "[ BULLETIN #" + std::string(bulletinNumberText) + " ]=====";
    UpperText(headings.titleLine);
  } else {
    constexpr long kLongestCentred = 75;
    if (nameLength + wordLength > kLongestCentred) {
      name.resize(
          static_cast<size_t>(std::max(0L, kLongestCentred - wordLength)));
    }
    long length = static_cast<long>(name.size()) + wordLength;
    // For a length of 51, 12.5 rounds to 12 and the line is 12 + 2 + 51 + 2 + 12 = 79. An even
    // length such as 50 gives 13 a side and 80 in all, hence the cut below.
    long run = static_cast<long>(RoundHalf(38.0f - length * 0.5f));
    headings.titleLine =
        Run(run, '=') + "[ " + name + titleWord + " ]" + Run(run, '=');
    headings.titleLine.resize(std::min<size_t>(headings.titleLine.size(), 79));
    headings.closingLine = Run(79, '=');
  }

  std::string indent = Run(IndentFor(settings.extraFieldCount), ' ');
  headings.columnLine = indent + "No. Names" + Run(29, ' ') + "Scores";
  for (int16_t column = 0; column < settings.extraFieldCount; ++column) {
    // Cutting to the field width first keeps the padding from going negative: "Kills" gets 6
    // blanks, a name of 11 or more none.
    std::string_view columnName = LeftChars(
        settings.columns[static_cast<size_t>(column)].name, kExtraColumnWidth);
    headings.columnLine +=
        Run(kExtraColumnWidth - static_cast<long>(columnName.size()), ' ');
    headings.columnLine += columnName;
  }
  headings.ruleLine =
      indent + Run(44 + kExtraColumnWidth * settings.extraFieldCount, '-');
  return headings;
}

}  // namespace mq
