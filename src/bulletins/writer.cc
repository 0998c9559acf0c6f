#include "bulletins/writer.h"

#include <algorithm>
#include <cstring>

#include "bulletins/layout.h"
#include "doorlib/text.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

size_t Count(long count) { return static_cast<size_t>(std::max(0L, count)); }

// One line built piece by piece in a text the lines of a bulletin reuse,
// then written. A code with nothing after it is dropped if the line ends
// there. Room for the line may be laid out in blanks at once: each piece is
// then copied over it and blanks are stepped over, and the line is cut to
// what was written. A row is written many thousand times a bulletin; its
// room keeps it to plain copies.
class LinePieces {
 public:
  LinePieces(LineWriter& out, std::string& text, const ColourSet& colours,
             size_t room = 0)
      : out_(out), text_(text), colours_(colours) {
    text_.assign(room, ' ');
    at_ = text_.data();
    end_ = text_.data() + text_.size();
  }

  LinePieces& Piece(int colour, std::string_view text) {
    const std::string& code = colours_.codes[static_cast<size_t>(colour)];
    Put(code);
    Put(text);
    trailingCode_ = text.empty() ? code.size() + trailingCode_ : 0;
    return *this;
  }
  LinePieces& Text(std::string_view text) {
    Put(text);
    if (!text.empty()) trailingCode_ = 0;
    return *this;
  }
  LinePieces& Blanks(long count) {
    if (count <= 0) return *this;
    Reserve(Count(count));
    at_ += count;
    trailingCode_ = 0;
    return *this;
  }
  void End() {
    text_.resize(static_cast<size_t>(at_ - text_.data()) - trailingCode_);
    out_.Line(text_);
  }

 private:
  // More blanks at the end when the room laid out falls short.
  void Reserve(size_t size) {
    if (size <= static_cast<size_t>(end_ - at_)) return;
    size_t used = static_cast<size_t>(at_ - text_.data());
    text_.append(used + size - text_.size(), ' ');
    at_ = text_.data() + used;
    end_ = text_.data() + text_.size();
  }
  void Put(std::string_view bytes) {
    if (bytes.empty()) return;  // an empty view may have no data at all
    Reserve(bytes.size());
    std::memcpy(at_, bytes.data(), bytes.size());
    at_ += bytes.size();
  }

  LineWriter& out_;
  std::string& text_;
  const ColourSet& colours_;
  char* at_;
  char* end_;
  size_t trailingCode_ = 0;
};

// The room a row takes at most: four codes, the indent, the rank, the name
// and score and the extra columns, or the two halves of a two-column row.
size_t RowRoom(const ColourSet& colours, const ListSettings& settings) {
  size_t longestCode = 0;
  for (const std::string& code : colours.codes) {
    longestCode = std::max(longestCode, code.size());
  }
  long indent = std::max(0L, IndentFor(settings.extraFieldCount));
  long extras =
      kExtraColumnWidth * std::max(0L, long{settings.extraFieldCount});
  return 4 * longestCode + Count(indent + extras) +
         Count(4 + 2 * kNameAndScoreWidth + 3);
}

// The rank label of a position in four characters: the last two
// characters of its written number form (doorlib/numbers.h), then ". ".
void PutRank(char* label, long position) {
  unsigned long magnitude = position < 0
                                ? 0UL - static_cast<unsigned long>(position)
                                : static_cast<unsigned long>(position);
  char sign = position < 0 ? '-' : ' ';
  label[0] =
      magnitude >= 10 ? static_cast<char>('0' + magnitude / 10 % 10) : sign;
  label[1] = static_cast<char>('0' + magnitude % 10);
  label[2] = '.';
  label[3] = ' ';
}

constexpr long kRestOfLine = 1L << 30;

void TitleLine(LinePieces line, const std::string& title) {
  // The brackets around the name, then those around "BULLETIN #n".
  long open = FindChar(title, '[');
  long close = FindChar(title, ']');
  if (open == 0 || close < open) {  // not a title this program built
    line.Piece(colour::kRun, title).End();
    return;
  }
  line.Piece(colour::kRun, TakeChars(title, 1, open - 1))
      .Piece(colour::kBracket, "[")
      .Piece(colour::kBracketText, TakeChars(title, open + 1, close - open - 1))
      .Piece(colour::kBracket, "]");
  long numberOpen = FindChar(title, '[', close + 1);
  long numberClose = numberOpen == 0 ? 0 : FindChar(title, ']', numberOpen + 1);
  if (numberOpen == 0 || numberClose < numberOpen + 12) {
    line.Piece(colour::kRun, TakeChars(title, close + 1, kRestOfLine)).End();
    return;
  }
  line.Piece(colour::kRun, TakeChars(title, close + 1, numberOpen - close - 1))
      .Piece(colour::kBracket, "[")
      .Piece(colour::kBracketText, TakeChars(title, numberOpen + 1, 10))
      .Piece(colour::kRun, "#")
      .Piece(colour::kNumber,
             TakeChars(title, numberOpen + 12, numberClose - numberOpen - 12))
      .Piece(colour::kBracket, "]")
      .Piece(colour::kRun, TakeChars(title, numberClose + 1, kRestOfLine))
      .End();
}

// Name and score in width characters, the score right-aligned; what does
// not fit comes off the end of the name, then off the end of the score.
void NameAndScore(LinePieces& line, std::string_view name,
                  std::string_view score, long width) {
  std::string_view shownScore = LeftChars(score, width);
  long room = width - static_cast<long>(shownScore.size());
  std::string_view shownName = LeftChars(name, room);
  line.Piece(colour::kName, shownName)
      .Blanks(room - static_cast<long>(shownName.size()))
      .Piece(colour::kBracket, shownScore);
}

void Row(LinePieces line, long position, const EntryRecord& entry,
         const ListSettings& settings) {
  char label[4];
  PutRank(label, position);
  std::string_view rank(label, sizeof label);
  bool twoColumn = settings.listType == ListType::kTwoColumn;
  if (twoColumn) {
    line.Piece(colour::kLeader, rank);
  } else {
    line.Piece(colour::kLeader, "")
        .Blanks(IndentFor(settings.extraFieldCount))
        .Text(rank);
  }
  NameAndScore(line, entry.Name(), entry.Score(),
               twoColumn ? kTwoColumnNameAndScoreWidth : kNameAndScoreWidth);
  if (twoColumn) {
    // The right-hand half has room for a second entry; none is supplied.
    line.Blanks(3)
        .Piece(colour::kName, "")
        .Blanks(kTwoColumnNameAndScoreWidth)
        .End();
    return;
  }
  for (int column = 1; column <= settings.extraFieldCount; ++column) {
    std::string_view value = LeftChars(entry.Extra(column), kExtraColumnWidth);
    line.Blanks(kExtraColumnWidth - static_cast<long>(value.size()))
        .Text(value);
  }
  line.End();
}

}  // namespace

std::string RankLabel(long position) {
  char label[4];
  PutRank(label, position);
  return std::string(label, sizeof label);
}

std::vector<BulletinFile> BulletinsOf(const ScoreFile& list,
                                      const ListSettings& settings) {
  std::vector<BulletinFile> bulletins;
  if (list.asciiBulletinPath.empty()) return bulletins;
  bulletins.push_back({list.asciiBulletinPath,
                       settings.asciiOnly == 0 ? PlainColours() : AtColours(),
                       "the ASCII bulletin"});
  if (settings.asciiOnly == 0 && !list.ansiBulletinPath.empty()) {
    bulletins.push_back(
        {list.ansiBulletinPath, AnsiColours(), "the ANSI bulletin"});
  }
  return bulletins;
}

void WriteBulletin(LineWriter& out, const ScoreFile& list,
                   const ListSettings& settings, const ColourSet& colours,
                   const LeaderSentences& leaders, std::string_view posted) {
  std::string text;
  auto line = [&] { return LinePieces(out, text, colours); };
  out.Line("");
  TitleLine(line(), list.titleLine);
  line()
      .Piece(colour::kBracket,
             std::string(26, ' ') + "[Posted " + std::string(posted) + "]")
      .End();
  out.Line("");
  line().Piece(colour::kLeader, leaders.currentLeaderLine).End();
  line().Piece(colour::kLeader, leaders.currentLeaderScoreLine).End();
  out.Line("");
  line().Piece(colour::kRun, leaders.priorLeaderLine).End();
  line().Piece(colour::kRun, leaders.priorLeaderScoreLine).End();
  out.Line("");
  line().Piece(colour::kNumber, list.columnLine).End();
  line().Piece(colour::kBracketText, list.ruleLine).End();
  size_t rowRoom = RowRoom(colours, settings);
  for (long position = 1; position <= list.header.bulletinLimit; ++position) {
    Row(LinePieces(out, text, colours, rowRoom), position, list.At(position),
        settings);
  }
  out.Line("");
  // The last line always opens with its code, even with nothing after it.
  out.Line(colours.codes[colour::kRun] + list.closingLine + colours.end);
}

}  // namespace mq
