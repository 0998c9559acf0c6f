#include "bulletins/writer.h"

#include <algorithm>
#include <string>

#include "bulletins/colours.h"
#include "doorlib/door_library.h"
#include "doorlib/file_channel.h"
#include "doorlib/shared_write.h"
#include "doorlib/text.h"
#include "scorefile/entry_record.h"
#include "scorefile/score_file.h"

namespace mq {
namespace {

constexpr int kNameColour = 10;
constexpr int kBracketTextColour = 11;  // also the rule line
constexpr int kNumberColour = 12;       // also the column line
constexpr int kRunColour = 13;          // also the prior leader, closing
constexpr int kLeaderColour = 14;       // also the rank
constexpr int kBracketColour = 15;      // also the posted line, the score

size_t Count(long count) { return static_cast<size_t>(std::max(0L, count)); }

// One bulletin line built piece by piece, in a buffer kept from line to line.
class Line {
 public:
  Line(const ColourSet& colours, std::string& buffer)
      : colours_(colours), text_(buffer) {
    text_.clear();
  }

  Line& Piece(int colour, std::string_view text) {
    const std::string& code = colours_.colourCode[static_cast<size_t>(colour)];
    text_ += code;
    text_ += text;
    // A code with nothing after it is dropped if the line ends there.
    trailingCode_ = text.empty() ? code.size() + trailingCode_ : 0;
    return *this;
  }
  Line& Text(std::string_view text) {
    text_ += text;
    if (!text.empty()) trailingCode_ = 0;
    return *this;
  }
  Line& Blanks(long count) {
    text_.append(Count(count), ' ');
    if (count > 0) trailingCode_ = 0;
    return *this;
  }
  std::string_view End() {
    text_.resize(text_.size() - trailingCode_);
    return text_;
  }

 private:
  const ColourSet& colours_;
  std::string& text_;
  size_t trailingCode_ = 0;
};

std::string_view TitleLine(const std::string& title, const ColourSet& colours,
                           std::string& buffer) {
  Line line(colours, buffer);
  long p1 = FindChar(title, '[');
  long p2 = FindChar(title, ']');
  if (p1 == 0 || p2 < p1) {  // not a title this program built
    return line.Piece(kRunColour, title).End();
  }
  line.Piece(kRunColour, TakeChars(title, 1, p1 - 1))
      .Piece(kBracketColour, "[")
      .Piece(kBracketTextColour, TakeChars(title, p1 + 1, p2 - p1 - 1))
      .Piece(kBracketColour, "]");
  long p3 = FindChar(title, '[', p2 + 1);
  long p4 = p3 == 0 ? 0 : FindChar(title, ']', p3 + 1);
  if (p3 == 0 || p4 < p3 + 12) {
    return line.Piece(kRunColour, TakeChars(title, p2 + 1, 1L << 30)).End();
  }
  return line.Piece(kRunColour, TakeChars(title, p2 + 1, p3 - p2 - 1))
      .Piece(kBracketColour, "[")
      .Piece(kBracketTextColour, TakeChars(title, p3 + 1, 10))
      .Piece(kRunColour, "#")
      .Piece(kNumberColour, TakeChars(title, p3 + 12, p4 - p3 - 12))
      .Piece(kBracketColour, "]")
      .Piece(kRunColour, TakeChars(title, p4 + 1, 1L << 30))
      .End();
}

// Name and score in width characters, the score right-aligned; what does
// not fit comes off the end of the name, then off the end of the score.
void NameAndScore(Line& line, const std::string& name, const std::string& score,
                  long width) {
  std::string_view shownScore = LeftChars(score, width);
  long room = width - static_cast<long>(shownScore.size());
  std::string_view shownName = LeftChars(name, room);
  line.Piece(kNameColour, shownName)
      .Blanks(room - static_cast<long>(shownName.size()))
      .Piece(kBracketColour, shownScore);
}

std::string_view RowLine(const SharedBlock& block, const SplitState& split,
                         const ColourSet& colours, std::string& buffer) {
  Line line(colours, buffer);
  if (block.listType == 2) {
    line.Piece(kLeaderColour, split.rankLabel);
    NameAndScore(line, split.splitName, split.splitScore, 36);
    // The right-hand half has room for a second entry; none is supplied.
    line.Blanks(3).Piece(kNameColour, "").Blanks(36);
    return line.End();
  }
  long extras = std::clamp<long>(block.extraFieldCount, 0, 3);
  line.Piece(kLeaderColour, "").Blanks(18 - 6 * extras).Text(split.rankLabel);
  NameAndScore(line, split.splitName, split.splitScore, 40);
  const std::string* values[] = {&block.splitExtra1, &block.splitExtra2,
                                 &block.splitExtra3};
  for (long k = 0; k < extras; ++k) {
    std::string_view value = LeftChars(*values[k], 11);
    line.Blanks(11 - static_cast<long>(value.size())).Text(value);
  }
  return line.End();
}

void WriteBody(DoorLibrary& door, FileChannel& channel, const ScoreFile& score,
               SplitState& split, const ColourSet& colours) {
  SharedBlock& block = door.block();
  std::string buffer;
  auto piece = [&](int colour, std::string_view text) {
    return Line(colours, buffer).Piece(colour, text).End();
  };
  SplitLeaders(block, split, score);
  channel.WriteLine("");
  channel.WriteLine(TitleLine(score.titleLine, colours, buffer));
  door.UpdateTimeText();
  std::string posted = std::string(26, ' ') + "[Posted " + door.SystemDate() +
                       " at " + block.timeText + "]";
  channel.WriteLine(piece(kBracketColour, posted));
  channel.WriteLine("");
  channel.WriteLine(piece(kLeaderColour, split.currentLeaderLine));
  channel.WriteLine(piece(kLeaderColour, split.currentLeaderScoreLine));
  channel.WriteLine("");
  channel.WriteLine(piece(kRunColour, split.priorLeaderLine));
  channel.WriteLine(piece(kRunColour, split.priorLeaderScoreLine));
  channel.WriteLine("");
  channel.WriteLine(piece(kNumberColour, score.columnLine));
  channel.WriteLine(piece(kBracketTextColour, score.ruleLine));
  // A wider counter than the positions': a 16-bit one could never pass
  // the largest limit, 32767.
  for (int position = 1; position <= score.header.bulletinLimit; ++position) {
    SplitEntry(block, split, score, static_cast<int16_t>(position));
    channel.WriteLine(RowLine(block, split, colours, buffer));
  }
  channel.WriteLine("");
  // The last line always opens with its code, even with nothing after it.
  channel.WriteLine(colours.colourCode[kRunColour] + score.closingLine);
}

}  // namespace

void WriteBulletins(DoorLibrary& door, FileChannel& channel,
                    const ScoreFile& score, SplitState& split,
                    ColourSet& colours) {
  SharedBlock& block = door.block();
  if (score.asciiBulletinPath.empty()) return;
  SetPlainColours(colours);
  SetAtColours(colours, block.asciiOnly);
  OpenForSharedWrite(door, channel, score.asciiBulletinPath);
  WriteBody(door, channel, score, split, colours);
  if (block.asciiOnly == 0 && !score.ansiBulletinPath.empty()) {
    SetAnsiColours(colours, block.escapeText);
    CloseAfterSharedWrite(door, channel);
    OpenForSharedWrite(door, channel, score.ansiBulletinPath);
    WriteBody(door, channel, score, split, colours);
  }
  CloseAfterSharedWrite(door, channel);
}

}  // namespace mq
