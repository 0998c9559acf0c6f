#include "bulletins/writer.h"

#include <algorithm>

#include "bulletins/layout.h"
#include "doorlib/numbers.h"
#include "doorlib/text.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

size_t Count(long count) { return static_cast<size_t>(std::max(0L, count)); }

// One line built piece by piece at the end of the writer's buffer. A code
// with nothing after it is dropped if the line ends there.
class Pieces {
 public:
  Pieces(LineWriter& out, const ColourSet& colours)
      : out_(out), text_(out.Text()), colours_(colours) {}

  Pieces& Piece(int colour, std::string_view text) {
    const std::string& code = colours_.codes[static_cast<size_t>(colour)];
    text_ += code;
    text_ += text;
    trailingCode_ = text.empty() ? code.size() + trailingCode_ : 0;
    return *this;
  }
  Pieces& Text(std::string_view text) {
    text_ += text;
    if (!text.empty()) trailingCode_ = 0;
    return *this;
  }
  Pieces& Blanks(long count) {
    text_.append(Count(count), ' ');
    if (count > 0) trailingCode_ = 0;
    return *this;
  }
  void End() {
    text_.resize(text_.size() - trailingCode_);
    out_.EndLine();
  }

 private:
  LineWriter& out_;
  std::string& text_;
  const ColourSet& colours_;
  size_t trailingCode_ = 0;
};

constexpr long kRestOfLine = 1L << 30;

void TitleLine(Pieces line, const std::string& title) {
  long p1 = FindChar(title, '[');
  long p2 = FindChar(title, ']');
  if (p1 == 0 || p2 < p1) {  // not a title this program built
    line.Piece(colour::kRun, title).End();
    return;
  }
  line.Piece(colour::kRun, TakeChars(title, 1, p1 - 1))
      .Piece(colour::kBracket, "[")
      .Piece(colour::kBracketText, TakeChars(title, p1 + 1, p2 - p1 - 1))
      .Piece(colour::kBracket, "]");
  long p3 = FindChar(title, '[', p2 + 1);
  long p4 = p3 == 0 ? 0 : FindChar(title, ']', p3 + 1);
  if (p3 == 0 || p4 < p3 + 12) {
    line.Piece(colour::kRun, TakeChars(title, p2 + 1, kRestOfLine)).End();
    return;
  }
  line.Piece(colour::kRun, TakeChars(title, p2 + 1, p3 - p2 - 1))
      .Piece(colour::kBracket, "[")
      .Piece(colour::kBracketText, TakeChars(title, p3 + 1, 10))
      .Piece(colour::kRun, "#")
      .Piece(colour::kNumber, TakeChars(title, p3 + 12, p4 - p3 - 12))
      .Piece(colour::kBracket, "]")
      .Piece(colour::kRun, TakeChars(title, p4 + 1, kRestOfLine))
      .End();
}

// Name and score in width characters, the score right-aligned; what does
// not fit comes off the end of the name, then off the end of the score.
void NameAndScore(Pieces& line, std::string_view name, std::string_view score,
                  long width) {
  std::string_view shownScore = LeftChars(score, width);
  long room = width - static_cast<long>(shownScore.size());
  std::string_view shownName = LeftChars(name, room);
  line.Piece(colour::kName, shownName)
      .Blanks(room - static_cast<long>(shownName.size()))
      .Piece(colour::kBracket, shownScore);
}

void Row(Pieces line, long position, const EntryRecord& entry,
         const ListSettings& settings) {
  std::string rank = RankLabel(position);
  if (settings.listType == ListType::kTwoColumn) {
    line.Piece(colour::kLeader, rank);
    NameAndScore(line, entry.Name(), entry.Score(),
                 kTwoColumnNameAndScoreWidth);
    // The right-hand half has room for a second entry; none is supplied.
    line.Blanks(3)
        .Piece(colour::kName, "")
        .Blanks(kTwoColumnNameAndScoreWidth)
        .End();
    return;
  }
  line.Piece(colour::kLeader, "")
      .Blanks(IndentFor(settings.extraFieldCount))
      .Text(rank);
  NameAndScore(line, entry.Name(), entry.Score(), kNameAndScoreWidth);
  for (int column = 1; column <= settings.extraFieldCount; ++column) {
    std::string_view value = LeftChars(entry.Extra(column), kExtraColumnWidth);
    line.Blanks(kExtraColumnWidth - static_cast<long>(value.size()))
        .Text(value);
  }
  line.End();
}

}  // namespace

std::string RankLabel(long position) {
  std::string label(RightChars(NumberText(position), 2));
  return label + ". ";
}

std::vector<BulletinFile> BulletinsOf(const ScoreFile& list,
                                      const ListSettings& settings) {
  std::vector<BulletinFile> bulletins;
  if (list.asciiBulletinPath.empty()) return bulletins;
  bulletins.push_back({list.asciiBulletinPath,
                       settings.asciiOnly == 0 ? PlainColours() : AtColours()});
  if (settings.asciiOnly == 0 && !list.ansiBulletinPath.empty()) {
    bulletins.push_back({list.ansiBulletinPath, AnsiColours()});
  }
  return bulletins;
}

void WriteBulletin(LineWriter& out, const ScoreFile& list,
                   const ListSettings& settings, const ColourSet& colours,
                   const LeaderSentences& leaders, std::string_view posted) {
  auto line = [&] { return Pieces(out, colours); };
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
  for (long position = 1; position <= list.header.bulletinLimit; ++position) {
    Row(line(), position, list.At(position), settings);
  }
  out.Line("");
  // The last line always opens with its code, even with nothing after it.
  out.Line(colours.codes[colour::kRun] + list.closingLine + colours.end);
}

}  // namespace mq
