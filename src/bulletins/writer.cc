#include "bulletins/writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <stdexcept>

#include "bulletins/feed.h"
#include "bulletins/layout.h"
#include "bulletins/page.h"
#include "doorlib/door.h"
#include "doorlib/text.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

size_t Count(long count) { return static_cast<size_t>(std::max(0L, count)); }

// Text of at most kRoom bytes that is always copied whole: a copy whose
// size the compiler knows is a few stores, one of any size a call. The
// bytes past size are written over by what follows, or lie past the line's
// end, inside the room the line was given.
template <size_t kRoom>
struct Stored {
  std::array<char, kRoom> bytes{};
  size_t size = 0;

  Stored& Add(std::string_view text) {
    if (text.size() > kRoom - size) {
      throw std::length_error("a bulletin code longer than its room");
    }
    std::copy(text.begin(), text.end(), bytes.begin() + size);
    size += text.size();
    return *this;
  }
  Stored& Blanks(long count) { return Add(std::string(Count(count), ' ')); }
  char* Put(char* at) const {
    std::memcpy(at, bytes.data(), kRoom);
    return at + size;
  }
};

constexpr std::array<char, kNameAndScoreWidth> kBlanks = [] {
  std::array<char, kNameAndScoreWidth> blanks{};
  blanks.fill(' ');
  return blanks;
}();

// kCount blanks at `at`, of which those the line needs are then stepped
// over: the most a name or an extra column's value may need.
template <size_t kCount>
void PutBlanks(char* at) {
  static_assert(kCount <= kBlanks.size());
  std::memcpy(at, kBlanks.data(), kCount);
}
constexpr size_t kExtraBlanks = 16;

// The code of a piece after the start of a line: the close of the piece
// before it comes first.
std::string LaterCode(const ColourSet& colours, int colour) {
  return colours.close + colours.codes[static_cast<size_t>(colour)];
}

// How a bulletin's rows take their codes and the list's text: AsIs for a
// set whose codes only change the colour, are short and take the list's
// bytes as they are (the plain, "@X" and ANSI bulletins), AnySet for every
// other.
struct AsIs {
  static constexpr size_t kCodeRoom = 16;
  static constexpr bool kCloses = false;

  static bool Takes(const ColourSet& colours) {
    return !colours.listText && colours.close.empty() &&
           std::all_of(colours.codes.begin(), colours.codes.end(),
                       [](const std::string& code) {
                         return code.size() <= kCodeRoom;
                       });
  }
  size_t MostBytesPerByte() const { return 1; }
  char* operator()(char* at, std::string_view text) const {
    const char* from = text.data();
    size_t size = text.size();
    // The texts of a row are mostly short: copies of a known size, which
    // may overlap, take them without a call. None reads past the text.
    if (size >= 8 && size <= 16) {
      std::memcpy(at, from, 8);
      std::memcpy(at + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
      std::memcpy(at, from, 4);
      std::memcpy(at + size - 4, from + size - 4, 4);
    } else if (size > 0 && size < 4) {
      at[0] = from[0];
      at[size / 2] = from[size / 2];
      at[size - 1] = from[size - 1];
    } else if (size > 16) {
      std::memcpy(at, from, size);
    }
    return at + size;
  }
};

struct AnySet {
  static constexpr size_t kCodeRoom = kLongestCode;
  static constexpr bool kCloses = true;

  const ListTextForm* form;  // none: the list's bytes as they are
  size_t MostBytesPerByte() const { return form ? form->mostBytesPerByte : 1; }
  char* operator()(char* at, std::string_view text) const {
    if (form) return form->write(at, text);
    // An empty view may have no data at all.
    if (!text.empty()) std::memcpy(at, text.data(), text.size());
    return at + text.size();
  }
};

// One line built piece by piece: each coloured piece opens with its code,
// and the codes with nothing after them are dropped at the line's end.
template <class Form>
class LinePieces {
 public:
  LinePieces(const ColourSet& colours, Form form)
      : colours_(colours), form_(form) {}

  LinePieces& Piece(int colour, std::string_view text) {
    size_t before = line_.size();
    line_ += coded_ ? LaterCode(colours_, colour)
                    : colours_.codes[static_cast<size_t>(colour)];
    coded_ = true;
    if (text.empty()) {
      trailingCode_ += line_.size() - before;
      return *this;
    }
    size_t at = line_.size();
    line_.resize(at + text.size() * form_.MostBytesPerByte());
    char* end = form_(line_.data() + at, text);
    line_.resize(static_cast<size_t>(end - line_.data()));
    trailingCode_ = 0;
    open_ = true;
    return *this;
  }
  // A piece whose code stays even with nothing after it.
  LinePieces& KeptPiece(int colour, std::string_view text) {
    Piece(colour, text);
    trailingCode_ = 0;
    open_ = true;
    return *this;
  }
  void End(LineWriter& out, std::string_view after = {}) {
    line_.resize(line_.size() - trailingCode_);
    if (open_) line_ += colours_.close;
    line_ += after;
    out.Line(line_);
  }

 private:
  const ColourSet& colours_;
  Form form_;
  std::string line_;
  bool coded_ = false;       // a code has been written
  bool open_ = false;        // a code stays, to be closed at the end
  size_t trailingCode_ = 0;  // bytes of codes with nothing after them
};

constexpr long kRestOfLine = 1L << 30;

template <class Form>
void TitleLine(LineWriter& out, LinePieces<Form> line,
               const std::string& title) {
  // The brackets around the name, then those around "BULLETIN #n".
  long open = FindChar(title, '[');
  long close = FindChar(title, ']');
  if (open == 0 || close < open) {  // not a title this program built
    line.Piece(colour::kRun, title).End(out);
    return;
  }
  line.Piece(colour::kRun, TakeChars(title, 1, open - 1))
      .Piece(colour::kBracket, "[")
      .Piece(colour::kBracketText, TakeChars(title, open + 1, close - open - 1))
      .Piece(colour::kBracket, "]");
  long numberOpen = FindChar(title, '[', close + 1);
  long numberClose = numberOpen == 0 ? 0 : FindChar(title, ']', numberOpen + 1);
  if (numberOpen == 0 || numberClose < numberOpen + 12) {
    line.Piece(colour::kRun, TakeChars(title, close + 1, kRestOfLine)).End(out);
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
      .End(out);
}

// The rank label's two characters before ". ", counted from position 1 on
// rather than formed from each position: the last two characters of the
// position's written number form.
class CountedRank {
 public:
  char tens = ' ';
  char ones = '1';

  void Next() {
    if (ones != '9') {
      ++ones;
      return;
    }
    ones = '0';
    tens = tens == ' ' ? '1' : tens == '9' ? '0' : static_cast<char>(tens + 1);
  }
};

// The rows of one bulletin, each written straight into the writer's
// buffer. What every row has in common is laid out once: the codes, the
// indent, the right-hand half of a two-column row, the close at the end. A
// row copies those whole and adds its rank, its texts and their blanks.
//   row:         rank's code, indent, rank, name's code, name, blanks,
//                score's code, score, each extra column: blanks, value
//   two-column:  rank's code, rank, name's code, name, blanks, score's
//                code, score, 3 blanks, name's code, 36 blanks
template <class Form>
class Rows {
 public:
  Rows(const ColourSet& colours, const RowShape& shape, Form form)
      : shape_(shape), form_(form) {
    head_.Add(colours.codes[colour::kLeader]).Blanks(shape.indent);
    rankAt_ = head_.size;
    head_.Add("  . ").Add(LaterCode(colours, colour::kName));
    scoreCode_.Add(LaterCode(colours, colour::kBracket));
    twoColumnTail_.Blanks(kTwoColumnGap)
        .Add(LaterCode(colours, colour::kName))
        .Blanks(kTwoColumnNameAndScoreWidth)
        .Add(colours.close);
    close_.Add(colours.close);
    size_t listBytes =
        Count(shape.nameAndScore + kExtraColumnWidth * shape.extraColumns) *
        form.MostBytesPerByte();
    room_ = sizeof head_.bytes + kNameAndScoreWidth + sizeof scoreCode_.bytes +
            kExtraBlanks * Count(shape.extraColumns) + listBytes +
            sizeof twoColumnTail_.bytes;
  }

  // The rows of the next count list positions from the records at
  // records, records + step and so on; a step of 0 repeats one record.
  void Write(LineWriter& out, const EntryRecord* records, long count,
             long step) {
    if (shape_.twoColumn) return WriteRows<0, true>(out, records, count, step);
    switch (shape_.extraColumns) {
      case 0:
        return WriteRows<0, false>(out, records, count, step);
      case 1:
        return WriteRows<1, false>(out, records, count, step);
      case 2:
        return WriteRows<2, false>(out, records, count, step);
      default:
        return WriteRows<3, false>(out, records, count, step);
    }
  }

 private:
  // One row shape's rows, its column count known to the compiler. What the
  // rows share is held in locals, which the bytes written cannot change,
  // rather than read again after every copy.
  template <int kExtraColumns, bool kTwoColumn>
  void WriteRows(LineWriter& out, const EntryRecord* records, long count,
                 long step) {
    constexpr long kWidth =
        kTwoColumn ? kTwoColumnNameAndScoreWidth : kNameAndScoreWidth;
    const size_t room = room_;
    const size_t scoreCode = scoreCode_.size;
    char* const rank = head_.bytes.data() + rankAt_;
    CountedRank counted = rank_;
    for (long i = 0; i < count; ++i, records += step) {
      const EntryRecord& entry = *records;
      rank[0] = counted.tens;
      rank[1] = counted.ones;
      counted.Next();
      char* at = head_.Put(out.Room(room));
      NameAndScore shown =
          NameAndScore::Cut(entry.Name(), entry.Score(), kWidth);
      at = form_(at, shown.name);
      PutBlanks<kNameAndScoreWidth>(at);
      at = scoreCode_.Put(at + shown.blanks);
      // A row that ends with its score loses the score's code when the
      // score is empty.
      if (kExtraColumns == 0 && !kTwoColumn && shown.score.empty()) {
        at -= scoreCode;
      }
      at = form_(at, shown.score);
      if constexpr (kExtraColumns >= 1) at = Extra(at, entry.Extra(1));
      if constexpr (kExtraColumns >= 2) at = Extra(at, entry.Extra(2));
      if constexpr (kExtraColumns >= 3) at = Extra(at, entry.Extra(3));
      if constexpr (kTwoColumn) {
        at = twoColumnTail_.Put(at);
      } else if constexpr (Form::kCloses) {
        at = close_.Put(at);
      }
      out.EndLine(at);
    }
    rank_ = counted;
  }

  char* Extra(char* at, std::string_view value) const {
    std::string_view shown = ExtraShown(value);
    PutBlanks<kExtraBlanks>(at);
    return form_(at + kExtraColumnWidth - static_cast<long>(shown.size()),
                 shown);
  }

  static constexpr size_t kCodeRoom = Form::kCodeRoom;
  static constexpr size_t kHeadRoom = 2 * kCodeRoom + 24;
  static constexpr size_t kTailRoom = 2 * kCodeRoom + 40;

  RowShape shape_;
  Form form_;
  Stored<kHeadRoom> head_;
  size_t rankAt_;
  Stored<kCodeRoom> scoreCode_;
  Stored<kCodeRoom> close_;  // the end of a row
  Stored<kTailRoom> twoColumnTail_;
  CountedRank rank_;
  size_t room_;
};

template <class Form>
void WriteLines(LineWriter& out, const ScoreFile& list,
                const ListSettings& settings, const ColourSet& colours,
                const LeaderSentences& leaders, const LocalTime& posted,
                Form form) {
  auto line = [&] { return LinePieces<Form>(colours, form); };
  out.Line("");
  TitleLine(out, line(), list.titleLine);
  line()
      .Piece(colour::kBracket,
             std::string(26, ' ') + "[Posted " + PostedText(posted) + "]")
      .End(out);
  out.Line("");
  line().Piece(colour::kLeader, leaders.currentLeaderLine).End(out);
  line().Piece(colour::kLeader, leaders.currentLeaderScoreLine).End(out);
  out.Line("");
  line().Piece(colour::kRun, leaders.priorLeaderLine).End(out);
  line().Piece(colour::kRun, leaders.priorLeaderScoreLine).End(out);
  out.Line("");
  line().Piece(colour::kNumber, list.columnLine).End(out);
  line().Piece(colour::kBracketText, list.ruleLine).End(out);
  Rows<Form> rows(colours, RowShape::Of(settings), form);
  long limit = list.header.bulletinLimit;
  long listed = std::clamp(static_cast<long>(list.entries.size()), 0L,
                           std::max(limit, 0L));
  rows.Write(out, list.entries.data(), listed, 1);
  const EntryRecord filler;  // the empty text
  rows.Write(out, &filler, limit - listed, 0);
  out.Line("");
  // The last line always opens with its code, even with nothing after it.
  line().KeptPiece(colour::kRun, list.closingLine).End(out, colours.end);
}

}  // namespace

std::string RankLabel(long position) {
  // The last two characters of the written number form
  // (doorlib/numbers.h).
  unsigned long magnitude = position < 0
                                ? 0UL - static_cast<unsigned long>(position)
                                : static_cast<unsigned long>(position);
  char sign = position < 0 ? '-' : ' ';
  return {magnitude >= 10 ? static_cast<char>('0' + magnitude / 10 % 10) : sign,
          static_cast<char>('0' + magnitude % 10), '.', ' '};
}

std::vector<BulletinFile> BulletinsOf(const ScoreFile& list,
                                      const ListSettings& settings,
                                      const AddedBulletins& added) {
  std::vector<BulletinFile> bulletins;
  if (list.asciiBulletinPath.empty()) return bulletins;
  bulletins.push_back({list.asciiBulletinPath,
                       settings.asciiOnly == 0 ? PlainColours() : AtColours(),
                       "the ASCII bulletin"});
  if (settings.asciiOnly == 0 && !list.ansiBulletinPath.empty()) {
    bulletins.push_back(
        {list.ansiBulletinPath, AnsiColours(), "the ANSI bulletin"});
  }
  for (BulletinFile& bulletin : AddedBulletinsOf(added)) {
    bulletins.push_back(std::move(bulletin));
  }
  return bulletins;
}

std::vector<BulletinFile> AddedBulletinsOf(const AddedBulletins& added) {
  std::vector<BulletinFile> bulletins;
  if (!added.utf8AnsiPath.empty()) {
    bulletins.push_back(
        {added.utf8AnsiPath, Utf8AnsiColours(), "the UTF-8 ANSI bulletin"});
  }
  if (!added.htmlPath.empty()) {
    bulletins.push_back(
        {added.htmlPath, HtmlColours(), "the HTML bulletin", WritePage});
  }
  if (!added.jsonPath.empty()) {
    bulletins.push_back(
        {added.jsonPath, PlainColours(), "the JSON bulletin", WriteFeed});
  }
  return bulletins;
}

std::string PostedText(const LocalTime& posted) {
  return DateOf(posted).Text() + " at " + TimeText(posted);
}

void WriteBulletin(LineWriter& out, const ScoreFile& list,
                   const ListSettings& settings, const ColourSet& colours,
                   const LeaderSentences& leaders, const LocalTime& posted) {
  if (AsIs::Takes(colours)) {
    WriteLines(out, list, settings, colours, leaders, posted, AsIs{});
  } else {
    WriteLines(out, list, settings, colours, leaders, posted,
               AnySet{colours.listText});
  }
}

}  // namespace mq
