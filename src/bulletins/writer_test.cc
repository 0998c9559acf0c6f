/*
 * Checks which bulletins are chosen and, byte for byte, what each holds. A test takes the example
 * list, changes the fields it cares about, and only then asks for the output, since the leader
 * sentences and the rows are worked out at that moment. The text goes through the real line writer
 * into a file system in memory and comes back whole or cut into lines. Twelve lines stand above
 * the rows and two below, so position 1 is at index 12 and a bulletin has 14 lines plus its limit.
 */
#include "bulletins/writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>

#include "bulletins/feed.h"
#include "bulletins/headings.h"
#include "bulletins/page.h"
#include "doorlib/testing/fixture.h"
#include "doorlib/testing/memory_file_system.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

// The example list: Comet Rally, bulletin 7, one extra column, ten
// positions, written on 02-14-2026 at 10:15.
struct Publication {
  ScoreFile list;
  ListSettings settings;
  // The last value is the offset from UTC in minutes: the 60 comes out as "+01:00" in the page's
  // time element.
  LocalTime posted{2026, 2, 14, 10, 15, 0, 60};

  // Builds the heading lines from the settings once. A test that changes extraFieldCount or
  // listType afterwards gets other rows under the same title, column and rule lines, unless it
  // sets those itself.
  Publication() {
    // The settings are filled before the headings are built from them; the extra column's name
    // would come too late for the column line otherwise.
    settings.extraFieldCount = 1;
    settings.columns[0].name = "Kills";
    BulletinHeadings headings =
        BuildBulletinHeadings("Comet Rally", settings, " 7");
    list.titleLine = headings.titleLine;
    list.columnLine = headings.columnLine;
    list.ruleLine = headings.ruleLine;
    list.closingLine = headings.closingLine;
    list.header.bulletinLimit = 10;
    // The prior period's two dates reach the output in the previous leader's sentence: "for
    // 01-01-2026 to 01-31-2026".
    list.header.period.priorPeriodStart = HeaderDate::Read("01-01-2026");
    list.header.period.priorPeriodEnd = HeaderDate::Read("01-31-2026");
    list.header.period.nextResetDate = HeaderDate::Read("02-28-2026");
    list.asciiBulletinPath = "COMET.ASC";
    list.ansiBulletinPath = "COMET.ANS";
    // A record is score, name, three extra values, then further fields with the date last. All
    // three extra places are present even when the list shows fewer.
    std::string blank = "0,No Name,0,,,0,,,,01-20-2026";
    list.priorLeaderRecord = blank;
    // Two real entries and eight blank ones fill the limit of ten exactly, so no row of the
    // example is an empty position.
    std::vector<std::string> entries(10, blank);
    entries[0] = "730,Zorba,212,,,0,,,,02-13-2026";
    entries[1] = "415,Lady Quill,97,,,0,,,,02-10-2026";
    list.SetEntries(entries);
  }
  // Each bulletin BulletinsOf names, by path.
  std::map<std::string, std::string> Write(const AddedBulletins& added = {}) {
    // The map sorts by path and so loses the order of writing; the tests of that order read
    // BulletinsOf directly.
    std::map<std::string, std::string> written;
    LeaderSentences leaders = LeaderSentencesOf(list, settings);
    for (const BulletinFile& bulletin : BulletinsOf(list, settings, added)) {
      written[bulletin.path] = Text(bulletin.colours, leaders, bulletin.write);
    }
    return written;
  }
  std::string Text(const ColourSet& colours) {
    return Text(colours, LeaderSentencesOf(list, settings));
  }
  // Runs one writer on a file in memory and returns the file's bytes. The leaders are a parameter
  // so that a test can pass sentences the list itself would not give.
  std::string Text(const ColourSet& colours, const LeaderSentences& leaders,
                   decltype(&WriteBulletin) write = WriteBulletin) {
    testing::MemoryFileSystem files;
    auto replacement =
        files.Replace("B", IfMadeMeanwhile::kGiveWay, Where::Here());
    LineWriter out(*replacement);
    write(out, list, settings, colours, leaders, posted);
    // The flush comes before the commit, so that the whole text is in the replacement when it
    // takes the file's place.
    out.Flush();
    replacement->Commit();
    return files.files["B"];
  }
  // Cuts the file at its CR LF pairs and leaves them out. It counts on the last line ending with
  // one too; the loop then stops at the end of the file and adds no empty line after it.
  std::vector<std::string> Lines(
      const ColourSet& colours,
      decltype(&WriteBulletin) write = WriteBulletin) {
    std::vector<std::string> lines;
    std::string file = Text(colours, LeaderSentencesOf(list, settings), write);
    for (size_t at = 0; at < file.size();) {
      size_t end = file.find("\r\n", at);
      lines.push_back(file.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
};

TEST(WriteBulletin, TheExampleBulletinInEveryForm) {
  Publication p;
  std::map<std::string, std::string> written =
      p.Write({"COMET.UTF8ANS", "comet.html", "comet.json"});
  // The UTF-8 bulletin has no fixture of its own here: it is held against the ANSI text below,
  // which this loop has already checked.
  for (const char* name :
       {"COMET.ASC", "COMET.ANS", "comet.html", "comet.json"}) {
    EXPECT_EQ(written[name], testing::Fixture(std::string("bulletins/") + name))
        << name;
  }
  // The example's text is ASCII alone.
  EXPECT_EQ(written["COMET.UTF8ANS"], written["COMET.ANS"]);
}

// The first case has an ANSI path and asciiOnly 0 and still expects nothing, because without an
// ASCII path no bulletin is written. Paths are compared as a vector, so their order counts as
// well.
TEST(BulletinsOf, WhichFilesAreWrittenAndInWhichCodes) {
  struct Case {
    const char* ascii;
    const char* ansi;
    int16_t asciiOnly;
    std::vector<std::string> written;
  } cases[] = {
      {"", "COMET.ANS", 0, {}},
      {"COMET.ASC", "", 0, {"COMET.ASC"}},
      {"COMET.ASC", "COMET.ANS", 1, {"COMET.ASC"}},
      {"COMET.ASC", "COMET.ANS", 0, {"COMET.ASC", "COMET.ANS"}},
  };
  for (const Case& c : cases) {
    Publication p;
    p.list.asciiBulletinPath = c.ascii;
    p.list.ansiBulletinPath = c.ansi;
    p.settings.asciiOnly = c.asciiOnly;
    std::vector<BulletinFile> bulletins = BulletinsOf(p.list, p.settings);
    std::vector<std::string> paths;
    for (const BulletinFile& b : bulletins) paths.push_back(b.path);
    EXPECT_EQ(paths, c.written) << c.ascii << "|" << c.ansi;
    // The first case gives an empty vector, which has no element 0. In the others element 0 is the
    // ASCII bulletin, the one whose codes depend on asciiOnly.
    if (!bulletins.empty()) {
      EXPECT_EQ(bulletins[0].colours,
                c.asciiOnly ? AtColours() : PlainColours());
    }
  }
}

// The second case turns the ANSI bulletin off in both ways, by asciiOnly and by an empty path, and
// still expects all three added ones. The later cases leave one name set at a time: an empty name
// drops its own bulletin and no other.
TEST(BulletinsOf, TheAddedBulletinsGoWithTheAsciiBulletinWhateverElse) {
  const AddedBulletins added{"COMET.UTF8ANS", "comet.html", "comet.json"};
  struct Case {
    const char* ascii;
    const char* ansi;
    int16_t asciiOnly;
    AddedBulletins added;
    std::vector<std::string> written;
  } cases[] = {
      {"", "COMET.ANS", 0, added, {}},
      {"COMET.ASC",
       "",
       1,
       added,
       {"COMET.ASC", "COMET.UTF8ANS", "comet.html", "comet.json"}},
      {"COMET.ASC",
       "COMET.ANS",
       0,
       {"", "comet.html", ""},
       {"COMET.ASC", "COMET.ANS", "comet.html"}},
      {"COMET.ASC",
       "COMET.ANS",
       0,
       {"COMET.UTF8ANS", "", ""},
       {"COMET.ASC", "COMET.ANS", "COMET.UTF8ANS"}},
      {"COMET.ASC",
       "COMET.ANS",
       0,
       {"", "", "comet.json"},
       {"COMET.ASC", "COMET.ANS", "comet.json"}},
  };
  for (const Case& c : cases) {
    Publication p;
    p.list.asciiBulletinPath = c.ascii;
    p.list.ansiBulletinPath = c.ansi;
    p.settings.asciiOnly = c.asciiOnly;
    std::vector<std::string> paths;
    for (const BulletinFile& b : BulletinsOf(p.list, p.settings, c.added)) {
      paths.push_back(b.path);
      // Entries are recognised by path, since an added bulletin's place shifts with what comes
      // before it: "comet.html" is third in one case and in another.
      if (b.path == "COMET.UTF8ANS") {
        EXPECT_EQ(b.colours, Utf8AnsiColours());
      }
      if (b.path == "comet.html") {
        EXPECT_EQ(b.colours, HtmlColours());
        // The page and the feed differ from the other bulletins in their writer, so the function
        // pointer is checked along with the path.
        EXPECT_EQ(b.write, &WritePage);
      }
      if (b.path == "comet.json") {
        EXPECT_EQ(b.write, &WriteFeed);
      }
    }
    EXPECT_EQ(paths, c.written) << c.ascii << "|" << c.ansi;
  }
}

TEST(WriteBulletin, AtCodesAndNeverAClearScreen) {
  Publication p;
  std::vector<std::string> lines = p.Lines(AtColours());
  // Thirteen characters are a four-character code, five "=" and the next code: the colour changes
  // where the run of "=" meets the bracket.
  EXPECT_EQ(lines[1].substr(0, 13), "@X0D=====@X0F");
  EXPECT_EQ(lines[0], "");
  // The example's closing line is empty, yet its code is there; the empty first line has none.
  EXPECT_EQ(lines.back(), "@X0D");
  EXPECT_EQ(p.Text(AtColours()).find("@CLS@"), std::string::npos);
}

// The title is cut by its characters and not by fixed places: the runs of "=", the brackets and
// the words between them each get their colour, however long the runs are.
TEST(WriteBulletin, ACentredTitleAndItsClosingLine) {
  Publication p;
  p.list.titleLine = std::string(14, '=') + "[ Tales CHALLENGE LADDER ]" +
                     std::string(13, '=');
  p.list.closingLine = std::string(79, '=');
  std::vector<std::string> ansi = p.Lines(AnsiColours());
  const std::string m = "\x1b[0;1;35m", w = "\x1b[0;1;37m", c = "\x1b[0;1;36m";
  EXPECT_EQ(ansi[1], m + std::string(14, '=') + w + "[" + c +
                         " Tales CHALLENGE LADDER " + w + "]" + m +
                         std::string(13, '='));
  EXPECT_EQ(ansi[ansi.size() - 2], "");
  EXPECT_EQ(ansi.back(), m + std::string(79, '=') + "\x1b[0m");
}

// With three extras a row is 4 for the rank, 40 shared by name and score, and 3 times 11 for the
// extras, 77 in all. In the first record 30 + 15 is 5 too many, so the name drops to 25. In the
// second the score alone is 50: the name goes entirely and the score keeps 40.
TEST(WriteBulletin, RowsKeepTheirWidthWhateverTheyHold) {
  Publication p;
  p.settings.extraFieldCount = 3;
  p.list.columnLine = std::string(77, 'c');
  p.list.SetEntries({std::string(15, '9') + "," + std::string(30, 'N') +
                         ",twelve chars,x,,0,,,,02-13-2026",
                     std::string(50, 'S') + ",Name,,,,0,,,,02-13-2026"});
  std::vector<std::string> rows = p.Lines(PlainColours());
  EXPECT_EQ(rows[12], " 1. " + std::string(25, 'N') + std::string(15, '9') +
                          "twelve char" + std::string(10, ' ') + "x" +
                          std::string(11, ' '));
  EXPECT_EQ(rows[13], " 2. " + std::string(40, 'S') + std::string(33, ' '));
  EXPECT_EQ(rows[14], " 3. " + std::string(73, ' '));  // an empty position
  for (int i = 12; i < 22; ++i) EXPECT_EQ(rows[i].size(), 77u) << i;
}

// Here name and score share 36 places, 5 + 28 + 3 for Zorba. Three blanks and a right-hand column
// of 36 blanks follow, which makes 4 + 36 + 3 + 36 = 79.
TEST(WriteBulletin, TheTwoColumnRow) {
  Publication p;
  p.settings.listType = ListType::kTwoColumn;
  std::vector<std::string> plain = p.Lines(PlainColours());
  EXPECT_EQ(plain[12],
            " 1. Zorba" + std::string(28, ' ') + "730" + std::string(39, ' '));
  EXPECT_EQ(plain[21].substr(0, 4), "10. ");
  for (int i = 12; i < 22; ++i) EXPECT_EQ(plain[i].size(), 79u);
  std::vector<std::string> ansi = p.Lines(AnsiColours());
  // The three blanks between the columns belong to the score's piece, and the blank right-hand
  // column still opens with a code of its own.
  EXPECT_EQ(ansi[12], "\x1b[0;1;33m 1. \x1b[0;1;32mZorba" +
                          std::string(28, ' ') + "\x1b[0;1;37m730   " +
                          "\x1b[0;1;32m" + std::string(36, ' '));
}

// The indent shrinks by 6 for each extra column: 18, 12, 6, 0. The name is six characters, so with
// the one-digit score 33 blanks fill the 40 places, or 29 the 36 of a two-column row. That shape
// shows no extra values, even with extraFieldCount at 3.
TEST(WriteBulletin, EveryRowShapeInPlainAndAnsi) {
  const std::string b = "\x1b[0;1;37m", g = "\x1b[0;1;32m", y = "\x1b[0;1;33m";
  auto blanks = [](size_t n) { return std::string(n, ' '); };
  const std::string name = "N \x84\xff b";  // blanks and 8-bit bytes
  struct Case {
    int16_t extras;
    ListType type;
    const char* entry;
    std::string plain;
    // Left empty where only the plain row is compared.
    std::string ansi;
  } cases[] = {
      {0, ListType::kHighScore, "9,N \x84\xff b,x,yy,zzz,0,,,,02-13-2026",
       blanks(18) + " 1. " + name + blanks(33) + "9",
       y + blanks(18) + " 1. " + g + name + blanks(33) + b + "9"},
      {1, ListType::kHighScore, "9,N \x84\xff b,x,yy,zzz,0,,,,02-13-2026",
       blanks(12) + " 1. " + name + blanks(33) + "9" + blanks(10) + "x",
       y + blanks(12) + " 1. " + g + name + blanks(33) + b + "9" + blanks(10) +
           "x"},
      {2, ListType::kLadder, "9,N \x84\xff b,x,yy,zzz,0,,,,02-13-2026",
       blanks(6) + " 1. " + name + blanks(33) + "9" + blanks(10) + "x" +
           blanks(9) + "yy",
       ""},
      {3, ListType::kHighScore, "9,N \x84\xff b,x,yy,zzz,0,,,,02-13-2026",
       " 1. " + name + blanks(33) + "9" + blanks(10) + "x" + blanks(9) + "yy" +
           blanks(8) + "zzz",
       ""},
      {3, ListType::kTwoColumn, "9,N \x84\xff b,x,yy,zzz,0,,,,02-13-2026",
       " 1. " + name + blanks(29) + "9" + blanks(39),
       y + " 1. " + g + name + blanks(29) + b + "9   " + g + blanks(36)},
      // An empty score that ends its row takes its code with it.
      {0, ListType::kHighScore, ",N \x84\xff b,x,,,0,,,,02-13-2026",
       blanks(18) + " 1. " + name + blanks(34),
       y + blanks(18) + " 1. " + g + name + blanks(34)},
      {1, ListType::kHighScore, ",N \x84\xff b,,,,0,,,,02-13-2026",
       blanks(12) + " 1. " + name + blanks(45),
       y + blanks(12) + " 1. " + g + name + blanks(34) + b + blanks(11)},
  };
  for (const Case& c : cases) {
    Publication p;
    p.settings.extraFieldCount = c.extras;
    p.settings.listType = c.type;
    p.list.SetEntries({c.entry});
    p.list.header.bulletinLimit = 1;
    EXPECT_EQ(p.Lines(PlainColours())[12], c.plain) << c.extras << c.entry;
    if (!c.ansi.empty()) {
      EXPECT_EQ(p.Lines(AnsiColours())[12], c.ansi) << c.extras << c.entry;
    }
  }
}

// 32767 is the largest value a 16-bit limit can hold, so a row counter of that width could not
// step past it to end the loop. Positions beyond the ten entries are still written, as empty rows.
TEST(WriteBulletin, TheLargestBulletinLimitEndsAndEveryRankIsItsLabel) {
  Publication p;
  p.list.header.bulletinLimit = 32767;
  std::vector<std::string> lines = p.Lines(PlainColours());
  ASSERT_EQ(lines.size(), 14u + 32767u);
  // Position 32767 keeps its last two digits. The rank starts at column 12, the indent for one
  // extra column.
  EXPECT_EQ(lines[12 + 32766].substr(12, 4), "67. ");
  for (long position = 1; position <= 32767; ++position) {
    // Position 1 is at index 12, hence 11 + position.
    ASSERT_EQ(lines[static_cast<size_t>(11 + position)].substr(12, 4),
              RankLabel(position));
  }
}

// A colour set that closes its pieces, as markup closes its elements, and
// writes each 8-bit byte of the list's text as [HH].
char* HexBytes(char* at, std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (char c : text) {
    // Where char is signed, 0x84 is negative and would pass the test for ASCII; the cast prevents
    // that.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      *at++ = c;
      continue;
    }
    // The high half of the byte comes first: 0x84 gives "[84]".
    for (char put : {'[', kHex[byte >> 4], kHex[byte & 15], ']'}) *at++ = put;
  }
  return at;
}
// The 4 is the most bytes HexBytes makes of one: two brackets and two digits. Copied, further
// down, makes one of one and has a 1.
constexpr ListTextForm kHexBytes{HexBytes, 4};

// Each colour's code shows its own number, "<0>" to "<F>", so an expected line reads as a list of
// pieces. The set keeps a pointer to kHexBytes, which works after the return because that constant
// lives as long as the program.
ColourSet ClosingSet() {
  ColourSet set;
  for (size_t colour = 0; colour < 16; ++colour) {
    set.codes[colour] = std::string("<") + "0123456789ABCDEF"[colour] + ">";
  }
  set.close = "</>";
  set.end = "!";
  set.listText = &kHexBytes;
  return set;
}

// Padding goes by the list's characters and not by the bytes written: "Zo[84]rba" counts as 6, and
// 6 + 31 + 3 fill the 40 places. Each piece is closed before the next opens, an empty line has
// neither code nor close, and the end mark comes after the last close.
TEST(WriteBulletin, ASetThatClosesItsPiecesAndGivesTheListsTextAForm) {
  auto blanks = [](size_t n) { return std::string(n, ' '); };
  struct Case {
    int16_t extras;
    ListType type;
    size_t line;
    std::string expected;
  } cases[] = {
      {1, ListType::kHighScore, 1,
       "<D>==</><F>[</><B> X[84] </><F>]</><D>==</>"},
      {1, ListType::kHighScore, 2,
       "<F>" + blanks(26) + "[Posted 02-14-2026 at 10:15]</>"},
      {1, ListType::kHighScore, 4, ""},  // an empty leader sentence
      {1, ListType::kHighScore, 7, "<D>[CD]</>"},
      {1, ListType::kHighScore, 12,
       "<E>" + blanks(12) + " 1. </><A>Zo[84]rba" + blanks(31) + "</><F>730" +
           blanks(8) + "212</>"},
      {0, ListType::kHighScore, 13,
       "<E>" + blanks(18) + " 2. </><A>Lady Quill" + blanks(30) + "</>"},
      {0, ListType::kTwoColumn, 12,
       "<E> 1. </><A>Zo[84]rba" + blanks(27) + "</><F>730   </><A>" +
           blanks(36) + "</>"},
      {0, ListType::kHighScore, 23, "<D>=[CD]=</>!"},
  };
  for (const Case& c : cases) {
    Publication p;
    p.settings.extraFieldCount = c.extras;
    p.settings.listType = c.type;
    p.list.titleLine = "==[ X\x84 ]==";
    p.list.closingLine = "=\xcd=";
    std::vector<std::string> entries(10, "0,No Name,0,,,0,,,,01-20-2026");
    entries[0] = "730,Zo\x84rba,212,,,0,,,,02-13-2026";
    entries[1] = ",Lady Quill,97,,,0,,,,02-10-2026";
    p.list.SetEntries(entries);
    LeaderSentences leaders = LeaderSentencesOf(p.list, p.settings);
    // The sentences are replaced after they have been worked out from the list, to get an empty
    // one and one with an 8-bit byte.
    leaders.currentLeaderLine = "";
    leaders.priorLeaderLine = "\xcd";
    std::string file = p.Text(ClosingSet(), leaders);
    std::vector<std::string> lines;
    // The same cut as in Lines, which cannot be used here because it works out the leader
    // sentences itself.
    for (size_t at = 0; at < file.size();) {
      size_t end = file.find("\r\n", at);
      lines.push_back(file.substr(at, end - at));
      at = end + 2;
    }
    // Ten rows and 14 other lines; the index below relies on it.
    ASSERT_EQ(lines.size(), 24u);
    EXPECT_EQ(lines[c.line], c.expected) << c.line;
  }
}

// The plain, "@X" and ANSI sets take the direct way: short code stores,
// copies of known sizes, no close. A form that copies the list's bytes
// sends the same set the general way. Both write the same bytes, for every
// row shape and every kind of record.
char* Copied(char* at, std::string_view text) {
  return std::copy(text.begin(), text.end(), at);
}
constexpr ListTextForm kCopied{Copied, 1};

TEST(WriteBulletin, TheDirectAndTheGeneralWayWriteTheSameBytes) {
  // The fixed seed gives the same cases on each run, so a failing round can be repeated by its
  // number. One more or one fewer draw changes all the cases after it.
  std::mt19937 random(2026);
  auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  auto text = [&] {
    // The lengths lie at and around the widths where text is cut or padded, 11, 36 and 40, with 0
    // for an empty field and 60 for one longer than any room.
    static constexpr size_t kLengths[] = {0,  1,  2,  3,  4,  7,  8,  9, 11,
                                          12, 15, 16, 17, 36, 40, 41, 60};
    static constexpr char kBytes[] = " aZ9-#\x84\xff\x01";
    std::string made(kLengths[pick(std::size(kLengths))], ' ');
    // The - 1 leaves out the literal's closing zero byte. There is no comma among the bytes, so a
    // text stays one field.
    for (char& c : made) c = kBytes[pick(sizeof kBytes - 1)];
    return made;
  };
  for (int round = 0; round < 300; ++round) {
    Publication p;
    p.settings.extraFieldCount = static_cast<int16_t>(pick(4));
    p.settings.listType = ListTypeOf(static_cast<int16_t>(pick(4)));
    std::vector<std::string> entries(pick(40));
    for (std::string& entry : entries) {
      entry = text();
      // One to twelve fields, where a full record has ten: short and overlong records are covered
      // too.
      for (size_t field = pick(12); field > 0; --field) entry += "," + text();
    }
    p.list.SetEntries(entries);
    // The limit runs from three below the number of entries to two above it, so that rows are left
    // out in some rounds and empty in others. With few entries the unsigned sum wraps and the cast
    // turns it negative: 0 + 0 - 3 becomes -3.
    p.list.header.bulletinLimit =
        static_cast<int16_t>(entries.size() + pick(6) - 3);
    for (const ColourSet& direct :
         {PlainColours(), AtColours(), AnsiColours()}) {
      ColourSet general = direct;
      // The text form is the one difference between the two sets, and it changes no byte, so any
      // difference in the output comes from the way taken.
      general.listText = &kCopied;
      ASSERT_EQ(p.Text(direct), p.Text(general)) << round;
    }
  }
}

TEST(WriteBulletin, NoRowsForALimitBelowOne) {
  Publication p;
  p.list.header.bulletinLimit = -5;
  // What remains is the lines around the rows; a negative limit counts as none.
  EXPECT_EQ(p.Lines(PlainColours()).size(), 14u);
}

TEST(WriteBulletin, ThePostedLineIsWhiteAfterTwentySixBlanks) {
  Publication p;
  // The blanks belong to the coloured piece: the code stands before them, at the start of the
  // line.
  EXPECT_EQ(p.Lines(AnsiColours())[2], "\x1b[0;1;37m" + std::string(26, ' ') +
                                           "[Posted 02-14-2026 at 10:15]");
}

// A name and a title that would be markup, and a name of control bytes
// and graphics.
Publication Hostile() {
  Publication p;
  p.settings.extraFieldCount = 0;
  p.list.titleLine = "==[ R&D <CUP> ]==";
  p.list.closingLine = "=";
  p.list.header.bulletinLimit = 1;
  // The name is 36 characters, short enough to stay whole beside a one-digit score in the 40
  // places. It has no comma, which would end the field.
  p.list.SetEntries(
      {"7,<script>alert(1)</script> & \"Q\" \x01\x1b\x7f\xdb,,,,0,,,,"
       "02-13-2026"});
  return p;
}

TEST(WritePage, TheListsTextCannotMakeMarkup) {
  std::vector<std::string> page = Hostile().Lines(HtmlColours(), WritePage);
  const std::string name =
      "&lt;script&gt;alert(1)&lt;/script&gt; &amp; &quot;Q&quot; "
      "\u263a\u2190\u2302\u2588";  // ESC and DEL as a PC screen shows them
  EXPECT_EQ(page[5], "<title>R&amp;D &lt;CUP&gt;</title>");
  // The drawing, hidden from screen readers; the bulletin's opening empty
  // line comes after the line end that <pre> drops.
  const size_t drawing =
      std::find(page.begin(), page.end(),
                "<div class=\"board\" aria-hidden=\"true\"><pre>") -
      page.begin();
  // If the opening line of the drawing is not found, drawing equals the page's size and the test
  // stops here, before any index is used. The 17 lines are that opening line, the 15 of a bulletin
  // with one row, and the closing tags.
  ASSERT_LT(drawing + 17, page.size());
  auto line = [&](size_t n) { return page[drawing + 1 + n]; };
  EXPECT_EQ(line(0), "");
  EXPECT_EQ(line(1),
            "<span class=\"c13\">==</span><span class=\"c15\">[</span><span "
            "class=\"c11\"> R&amp;D &lt;CUP&gt; </span><span "
            "class=\"c15\">]</span><span class=\"c13\">==</span>");
  EXPECT_EQ(line(5), "<span class=\"c14\">" + std::string(14, ' ') + name +
                         " with 7 points.</span>");
  // An escape such as "&lt;" counts as the one character it stands for: 36 + 3 blanks + 1 fill the
  // 40 places, though the markup is far longer.
  EXPECT_EQ(line(12), "<span class=\"c14\">" + std::string(18, ' ') +
                          " 1. </span><span class=\"c10\">" + name +
                          "   </span><span class=\"c15\">7</span>");
  EXPECT_EQ(line(14), "<span class=\"c13\">=</span>");
  EXPECT_EQ(line(15), "</pre></div>");
  // The list after it, for a screen reader and a phone.
  EXPECT_EQ(
      std::vector<std::string>(page.begin() + static_cast<long>(drawing) + 17,
                               page.end()),
      (std::vector<std::string>{
          "<div class=\"list\">", "<h1>R&amp;D &lt;CUP&gt;</h1>",
          "<p>Posted <time datetime=\"2026-02-14T10:15:00+01:00\">"
          "02-14-2026 at 10:15</time></p>",
          "<p>The current high score leader is " + name + " with 7 points.</p>",
          "<p>The high score leader for 01-01-2026 to 01-31-2026 was No "
          "Name with 0 points.</p>",
          "<table>",
          "<thead><tr><th scope=\"col\" class=\"n\">Rank</th><th "
          "scope=\"col\">Name</th><th scope=\"col\" "
          "class=\"n\">Score</th></tr></thead>",
          "<tbody>",
          "<tr><td class=\"n\">1</td><td>" + name +
              "</td><td class=\"n\">7</td></tr>",
          "</tbody>", "</table>", "</div>", "</body>", "</html>"}));
}

TEST(WriteBulletin, TheUtf8AnsiBulletinIsTheAnsiOneInUtf8) {
  Publication p = Hostile();
  std::vector<std::string> ansi = p.Lines(AnsiColours());
  std::vector<std::string> utf8 = p.Lines(Utf8AnsiColours());
  ASSERT_EQ(utf8.size(), ansi.size());
  // The ANSI bulletin keeps the name's bytes; in UTF-8 its control bytes
  // and 8-bit bytes become their characters.
  const std::string row = "\x1b[0;1;33m" + std::string(18, ' ') +
                          " 1. \x1b[0;1;32m<script>alert(1)</script> & \"Q\" ";
  EXPECT_EQ(ansi[12], row + "\x01\x1b\x7f\xdb   \x1b[0;1;37m7");
  // The ESC byte inside the name becomes an arrow, while the ESC that opens each colour code stays
  // as it is: only the list's text is converted.
  EXPECT_EQ(utf8[12], row + "\u263a\u2190\u2302\u2588   \x1b[0;1;37m7");
  // Index 12 is the row compared above; 3 to 9 are left out because the leader's name stands among
  // them.
  for (size_t n : {0, 1, 2, 10, 11, 13, 14}) EXPECT_EQ(utf8[n], ansi[n]) << n;
}

// The first pair of brackets wins over a later one, and an empty pair gives an empty title.
// Without a closing bracket only the runs of "=" and the blanks beside them go, and the "[" stays.
TEST(PageTitle, TheNameInTheFirstBracketsOrTheLineWithoutItsRuns) {
  EXPECT_EQ(PageTitle("=====[ COMET RALLY SCOREBOARD ]=====[ BULLETIN # 7 ]="),
            "COMET RALLY SCOREBOARD");
  EXPECT_EQ(PageTitle("== Comet Rally =="), "Comet Rally");
  EXPECT_EQ(PageTitle("==[ unclosed =="), "[ unclosed");
  EXPECT_EQ(PageTitle("[]"), "");
}

TEST(RankLabel, FourCharactersForPositionsOneTo99) {
  EXPECT_EQ(RankLabel(7), " 7. ");
  EXPECT_EQ(RankLabel(9), " 9. ");
  EXPECT_EQ(RankLabel(10), "10. ");
  // A third digit is lost at the front, so the label keeps its four characters and the row its
  // width.
  EXPECT_EQ(RankLabel(123), "23. ");
}

}  // namespace
}  // namespace mq
