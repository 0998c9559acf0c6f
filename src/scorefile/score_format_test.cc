/*
 * Checks the text form of a score list in both directions: a ScoreFile in memory against the exact
 * bytes written for it, and bytes against the ScoreFile or the Failure they give. Written runs the
 * writer over an in-memory file system and Parsed runs the parser under a fixed file name, so
 * several tests chain the two and expect the starting text back. The layout is a 12-field header,
 * six frame lines, the entries the header counts and a closing line. The last test covers the read
 * before the parse, which can refuse a list early.
 */
#include "scorefile/score_format.h"

#include <gtest/gtest.h>

#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/memory_file_system.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

// Leaves the entries and the closing line empty, and sets none of header fields 6 to 8, since the
// writer takes those from the ListSettings.
ScoreFile ExampleFile() {
  ScoreFile file;
  file.header.fileLimit = 99;
  file.header.bulletinLimit = 10;
  file.header.fixedBulletin = 1;
  file.header.uniqueNames = 1;
  file.header.resetDays = 30;
  file.header.period.nextResetDate = HeaderDate::Read("07-15-2026");
  file.header.period.priorPeriodEnd = HeaderDate::Read("06-15-2026");
  file.header.period.priorPeriodStart = HeaderDate::Read("05-16-2026");
  file.asciiBulletinPath = "C:\\BBS\\COMET.ASC";
  file.ansiBulletinPath = "C:\\BBS\\COMET.ANS";
  file.priorLeaderRecord = "0,No Name,0,,,0,,,,06-15-2026";
  file.titleLine = "title";
  file.columnLine = "columns";
  file.ruleLine = "rule";
  return file;
}

// Flush comes before Commit so that lines the writer still holds reach the replacement before it
// becomes F.
std::string Written(const ScoreFile& file, const ListSettings& settings) {
  testing::MemoryFileSystem files;
  auto replacement =
      files.Replace("F", IfMadeMeanwhile::kGiveWay, Where::Here());
  LineWriter out(*replacement);
  WriteScoreFile(out, file, settings);
  out.Flush();
  replacement->Commit();
  return files.files["F"];
}

const FileRef kList = {"SCORES.SCR", "/bbs/SCORES.SCR"};

ScoreFile Parsed(std::string text) {
  return ParseScoreFile(FileText(text), kList);
}

TEST(HeaderLine, NumbersBringTheirBlankDatesDoNotAndFields6To8AreTheRuns) {
  ListSettings settings;
  settings.extraFieldCount = 2;
  settings.doorFlag = -7;
  // Each number has a place for its sign, so 99 gives " 99" and -7 gives "-7". The third field is
  // the number of entries, 0 here.
  EXPECT_EQ(HeaderLine(ExampleFile(), settings),
            " 99, 10, 0, 1, 1,-7, 2, 0, 30,07-15-2026,06-15-2026,05-16-2026");
  EXPECT_EQ(HeaderLine(ScoreFile{}, ListSettings{}),
            " 0, 0, 0, 0, 0, 0, 0, 0, 0,,,");
}

TEST(WriteScoreFile, ANewFileHasEightLines) {
  EXPECT_EQ(
      Written(ExampleFile(), ListSettings{}),
      " 99, 10, 0, 1, 1, 0, 0, 0, 30,07-15-2026,06-15-2026,05-16-2026\r\n"
      "C:\\BBS\\COMET.ASC\r\nC:\\BBS\\COMET.ANS\r\n"
      "0,No Name,0,,,0,,,,06-15-2026\r\ntitle\r\ncolumns\r\nrule\r\n\r\n");
}

TEST(WriteScoreFile, TheEntriesFollowLineSevenAndTheHeaderCountsThem) {
  ScoreFile file = ExampleFile();
  file.SetEntries({"1,A,,,,0,,,,01-01-2026", "2,B,x,y,,0,,,,01-02-2026"});
  file.closingLine = std::string(79, '=');
  std::string text = Written(file, ListSettings{});
  // These 12 characters end just after the third field, whose 2 comes from SetEntries alone.
  EXPECT_EQ(text.substr(0, 12), " 99, 10, 2, ");
  EXPECT_NE(text.find("rule\r\n1,A,,,,0,,,,01-01-2026\r\n"
                      "2,B,x,y,,0,,,,01-02-2026\r\n" +
                      std::string(79, '=') + "\r\n"),
            std::string::npos);
}

TEST(ParseScoreFile, ReadsEveryLineAndWhatWasReadWritesBackTheSame) {
  std::string text =
      " 99, 10, 2, 1, 1, 7, 3, 1, 0,02-28-2026,01-31-2026,01-01-2026\r\n"
      "  C:\\A.ASC  \r\nA.ANS\r\nprior\r\ntitle\r\ncolumns\r\nrule\r\n"
      "730,Zorba,212,,,0,,,,02-13-2026\r\n1,A,,b,,,,,x,y,,02-13-2026\r\n"
      "closing\r\n";
  ScoreFile file = Parsed(text);
  EXPECT_EQ(file.header.fileLimit, 99);
  EXPECT_EQ(file.entries.size(), 2u);
  EXPECT_EQ(file.header.doorFlag, 7);
  EXPECT_EQ(file.header.extraFieldCount, 3);
  EXPECT_EQ(file.header.asciiOnly, 1);
  EXPECT_EQ(file.header.period.priorPeriodStart.Text(), "01-01-2026");
  EXPECT_EQ(file.asciiBulletinPath, "  C:\\A.ASC  ");  // the load trims
  // Places count from 1, and a place past the last entry gives an empty line.
  EXPECT_EQ(file.At(2).Line(), "1,A,,b,,,,,x,y,,02-13-2026");
  EXPECT_EQ(file.At(3).Line(), "");
  EXPECT_EQ(file.closingLine, "closing");
  // The writer ignores fields 6 to 8 of the parsed header, so 7, 3 and 1 must be given again;
  // default settings would write three zeros and break the round trip.
  ListSettings settings;
  settings.doorFlag = 7;
  settings.extraFieldCount = 3;
  settings.asciiOnly = 1;
  EXPECT_EQ(Written(file, settings), text);
}

// Entries kept from the text are written each with CR LF, whatever line
// end they were read with, and with the entries removed between them gone
// (empty ones too).
TEST(WriteScoreFile, KeptEntriesAreWrittenWithCrLfWhateverTheyWereReadWith) {
  const char* kEnds[] = {"\r\n", "\r\n", "\n", "\r\r\n", "\r\n"};
  std::string entries;
  for (int i = 0; i < 600; ++i) {
    // Empty lines ended by a lone LF, removed below.
    if (i % 11 == 5) {
      // An empty line still counts towards the header's 600. Each pass adds one line, so the index
      // in file.entries equals i, and the same i % 11 test finds the empty ones again below.
      entries += "\n";
      continue;
    }
    entries += std::to_string(i) + ",Player " + std::to_string(i) +
               ",,,,0,,,,02-13-2026" + kEnds[i % 5];
  }
  ScoreFile file = Parsed(
      " 99, 10, 600, 1, 1, 0, 0, 0, 0,,,\r\na\r\nb\r\np\r\n"
      "t\r\nc\r\nr\r\n" +
      entries + "closing\r\n");
  std::vector<EntryRecord> kept;
  std::string expected;
  for (size_t i = 0; i < file.entries.size(); ++i) {
    // Drops scattered entries (3, 5, 10, 16, 17 and so on) and one run of 30, so that kept entries
    // stand both alone, like 4, and side by side, like 0 to 2.
    if (i % 11 == 5 || i % 7 == 3 || (i >= 200 && i < 230)) continue;
    kept.push_back(file.entries[i]);
    expected += std::string(file.entries[i].Line()) + "\r\n";
  }
  file.entries = kept;
  std::string text = Written(file, ListSettings{});
  // No earlier line ends in r, so the first match is the rule line and the entries start 3
  // characters on. The 9 cut from the end are "closing" and its CR LF.
  size_t start = text.find("r\r\n") + 3;
  EXPECT_EQ(text.substr(start, text.size() - start - 9), expected);
  EXPECT_EQ(text.substr(text.size() - 9), "closing\r\n");
}

// Dates are held as values; a field that spells no date keeps its text.
TEST(ParseScoreFile, DateFieldsAreWrittenBackAsTheyWereRead) {
  // Each string holds exactly two commas, so the header keeps its 12 fields however odd the dates
  // are.
  for (const char* dates :
       {"02-30-2026,01-31-2026,12-01-0999", "old,13-01-2025,2-28-2026", ",,",
        "02-28-2026,xx-yy-zzzz,01-01-2026 "}) {
    std::string text = " 99, 10, 0, 1, 1, 0, 0, 0, 0," + std::string(dates) +
                       "\r\na\r\nb\r\np\r\nt\r\nc\r\nr\r\nclosing\r\n";
    EXPECT_EQ(Written(Parsed(text), ListSettings{}), text) << dates;
  }
}

TEST(ParseScoreFile, EmptyLinesAndAnEndOfFileByteMayFollowTheClosingLine) {
  const std::string head =
      " 99, 10, 1, 1, 1, 0, 0, 0, 0,,,\r\na\r\nb\r\np\r\nt\r\nc\r\nr\r\n"
      "1,A,,,,0,,,,02-13-2026\r\n";
  // The byte 0x1A may come right after the closing line, after empty lines, or before a last line
  // end; the empty string leaves the closing line with no line end at all.
  for (const char* end :
       {"\r\n", "\r\n\r\n\n", "\r\n\x1a", "\r\n\r\n\x1a", "\r\n\x1a\r\n", ""}) {
    ScoreFile file = Parsed(head + std::string(79, '=') + end);
    EXPECT_EQ(file.entries.size(), 1u) << end;
    EXPECT_EQ(file.closingLine, std::string(79, '='));
  }
  // A negative count with nothing after the frame still loads as none.
  EXPECT_TRUE(Parsed(" 99, 10,-1, 1, 1, 0, 0, 0, 0,,,\r\na\r\nb\r\np\r\nt\r\n"
                     "c\r\nr\r\n\r\n")
                  .entries.empty());
}

TEST(ParseScoreFile, LettersReadAsZeroAndANegativeCountAsNone) {
  // A count of -3 takes no lines, so the line after the rule line becomes the closing line. With a
  // well-formed entry there instead, a negative count is refused, as a later test shows.
  ScoreFile file = Parsed(
      "abc, 10,-3, 1, 1, 0, 0, 0, 0,,,\r\na\r\nb\r\np\r\nt\r\nc\r\nr\r\n"
      "closing\r\n");
  EXPECT_EQ(file.header.fileLimit, 0);
  EXPECT_TRUE(file.entries.empty());
  EXPECT_EQ(file.closingLine, "closing");
}

// Each refusal of a file that is no score file says why in one note.
TEST(ParseScoreFile, RefusesAFileItCannotReadFaithfully) {
  const std::string lines = "\r\na\r\nb\r\np\r\nt\r\nc\r\nr\r\n";
  const std::string e = "1,A,,,,0,,,,02-13-2026\r\n";
  // kInputPastEnd means the text ran out before the counted entries or the closing line,
  // kBadRecordNumber a wrong number of header fields or lines left over, and kOverflow a number
  // past 16 bits, which brings no note. The fourth case has 7 + 2 = 9 lines and lacks only its
  // closing line. The 0x7F byte has a literal of its own because E is a hex digit and would
  // otherwise join the escape.
  struct Case {
    std::string text;
    int16_t code;
    std::vector<std::string> notes;
  } cases[] = {
      {" 99, 10, 5, 1, 1, 0, 0, 0, 0,,," + lines + e + e + "\r\n",
       code::kInputPastEnd,
       {"The header counts 5 entries; 2 entry lines were found."}},
      {" 99, 10, 3, 1, 1, 0, 0, 0, 0,,," + lines + "e1\r\n" + e,
       code::kInputPastEnd,
       {"The header counts 3 entries; 1 entry line was found."}},
      {" 99, 10, 0, 1, 1, 0, 0, 0, 0,,,\r\nA\r\n",
       code::kInputPastEnd,
       {"The file ends after line 2."}},
      {" 99, 10, 2, 1, 1, 0, 0, 0, 0,,," + lines + e + e,
       code::kInputPastEnd,
       {"The file ends after line 9."}},  // no closing line
      {"", code::kInputPastEnd, {"The file is empty."}},
      {" 99, 10, 0, 1, 1, 0, 0, 0, 0,," + lines + "\r\n",
       code::kBadRecordNumber,
       {"Line 1 has 11 fields; a score file's header has 12."}},
      {" 99, 10, 0, 1, 1, 0, 0, 0, 0,,,," + lines + "\r\n",
       code::kBadRecordNumber,
       {"Line 1 has 13 fields; a score file's header has 12."}},
      {"\x7f"
       "ELF\x02\x01\r\n",
       code::kBadRecordNumber,
       {"Line 1 has 1 field; a score file's header has 12."}},
      {" 99, 40000, 0, 1, 1, 0, 0, 0, 0,,," + lines + "\r\n",
       code::kOverflow,
       {}},
      {" 99, 10, 0, 1, 1, 0, 0, 0, 0,,," + lines + "\r\n\x1a\r\nmore\r\n",
       code::kBadRecordNumber,  // lines after the end-of-file byte
       {"The header counts 0 entries, and other lines follow the closing "
        "line."}},
  };
  for (const Case& c : cases) {
    try {
      Parsed(c.text);
      ADD_FAILURE() << "not refused: " << c.text;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, c.code) << c.text;
      EXPECT_EQ(NamedFile(failure.file), "SCORES.SCR (/bbs/SCORES.SCR)");
      EXPECT_EQ(failure.notes, c.notes) << c.text;
    }
  }
}

// Fields 6 to 8 past 16 bits fail only the run that takes them
// (frame/settings.h); the rest of the file reads.
TEST(ParseScoreFile, FieldsSixToEightPastSixteenBitsReadAsNone) {
  // Here a value out of range becomes nullopt, whereas 40000 in field 2 refuses the whole file in
  // the test above.
  ScoreFile file = Parsed(
      " 99, 10, 0, 1, 1,99999,-40000, 1e9, 0,,,\r\na\r\nb\r\np\r\nt\r\nc\r\n"
      "r\r\nclosing\r\n");
  EXPECT_EQ(file.header.doorFlag, std::nullopt);
  EXPECT_EQ(file.header.extraFieldCount, std::nullopt);
  EXPECT_EQ(file.header.asciiOnly, 1);  // "1e9" reads as 1
}

// The note gives the header's count and the entry lines found: those the
// count took, and every well-formed entry after them.
TEST(ParseScoreFile, ACountThatDisagreesNamesTheCountAndTheEntryLines) {
  const std::string frame = "\r\na\r\nb\r\np\r\nt\r\nc\r\nr\r\n";
  const std::string e = "1,A,,,,0,,,,02-13-2026\r\n";
  // In the first case the count takes 2 lines and 4 well-formed ones follow, which makes 6. In the
  // fourth, "x,y" counts because the header's 1 took it, and the entry after the closing line
  // makes 2. In the last, the entries agree with the count, so the note names the other lines
  // instead.
  struct Case {
    const char* count;
    std::string rest;
    const char* note;
  } cases[] = {
      {" 2", e + e + e + e + e + e + "\r\n",
       "The header counts 2 entries; 6 entry lines were found."},
      {" 1", e + e,
       "The header counts 1 entry; 2 entry lines were found."},  // no closing
      {"-1", e + "closing\r\n",
       "The header counts -1 entries; 1 entry line was found."},
      {" 1", "x,y\r\nclosing\r\n" + e,
       "The header counts 1 entry; 2 entry lines were found."},
      {" 1", e + "closing\r\nmore\r\n",
       "The header counts 1 entry, and other lines follow the closing line."},
  };
  for (const Case& c : cases) {
    std::string text = " 99, 10," + std::string(c.count) +
                       ", 1, 1, 0, 0, 0, 0,,," + frame + c.rest;
    try {
      Parsed(text);
      ADD_FAILURE() << "not refused: " << text;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, code::kBadRecordNumber);
      EXPECT_EQ(failure.file.given, "SCORES.SCR");
      EXPECT_EQ(failure.notes, std::vector<std::string>{c.note}) << text;
    }
  }
}

// Gives its text in reads of at most 4 KiB and counts what it gave.
class CountedInput : public InputFile {
 public:
  explicit CountedInput(std::string text) : text_(std::move(text)) {}
  size_t Read(char* buffer, size_t size, Where) override {
    // The count given doubles as the read position. It grows only by what copy returned, so it
    // never passes the end of the text, where copy would throw; at the end each read returns 0.
    size_t n = text_.copy(buffer, std::min<size_t>(size, 4096), given);
    given += n;
    return n;
  }
  size_t given = 0;

 private:
  std::string text_;
};

// A count no list can hold is refused from the first lines, with the
// failure the parse of the whole text gives; a header the parse refuses
// for another reason, or a count that fits, leaves the whole text read.
TEST(ReadScoreFileText, ACountPastSixteenBitsIsRefusedBeforeTheEntries) {
  const std::string frame = "\r\na\r\nb\r\np\r\nt\r\nc\r\nr\r\n";
  std::string entries;
  // Each entry is 24 bytes, so together they make 960,000, far above the 64 KiB an early refusal
  // must stay under.
  for (int i = 0; i < 40000; ++i) entries += "1,A,,,,0,,,,02-13-2026\r\n";
  // Both 40000 and -40000 fall outside -32768 to 32767. The third header has only 11 fields, and
  // that reason outranks its count; the fourth count fits but disagrees with the 40,000 entries.
  // Those two are left for the parse to refuse, so the read must succeed.
  struct Case {
    const char* header;
    int16_t parseCode;
    bool readWhole;
  } cases[] = {
      {" 99, 10, 40000, 1, 1, 0, 0, 0, 0,,,", code::kOverflow, false},
      {" 99, 10,-40000, 1, 1, 0, 0, 0, 0,,,", code::kOverflow, false},
      {" 99, 10, 40000, 1, 1, 0, 0, 0,,,", code::kBadRecordNumber, true},
      {" 99, 10, 4000, 1, 1, 0, 0, 0, 0,,,", code::kBadRecordNumber, true},
  };
  for (const Case& c : cases) {
    const std::string text = c.header + frame + entries + "closing\r\n";
    CountedInput input(text);
    FileText read;
    int16_t readCode =
        testing::FailureCode([&] { read = ReadScoreFileText(input, kList); });
    EXPECT_EQ(testing::FailureCode([&] { Parsed(text); }), c.parseCode)
        << c.header;
    if (c.readWhole) {
      EXPECT_EQ(readCode, 0) << c.header;
      EXPECT_EQ(read.View(), text) << c.header;
    } else {
      EXPECT_EQ(readCode, c.parseCode) << c.header;
      EXPECT_LT(input.given, 64u * 1024) << c.header;
    }
  }
}

}  // namespace
}  // namespace mq
