#include "scorefile/entry_record.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "doorlib/text.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

TEST(EntryRecord, TakesTheBlankRecordApart) {
  EntryRecord record("0,No Name,0,0,,0,,,,03-15-2026");
  EXPECT_EQ(record.Score(), "0");
  EXPECT_EQ(record.Name(), "No Name");
  EXPECT_EQ(record.Extra(1), "0");
  EXPECT_EQ(record.Extra(2), "0");
  EXPECT_EQ(record.Extra(3), "");
  EXPECT_EQ(record.Field(6), "0");
  EXPECT_EQ(record.PlayerFile(), "");
  EXPECT_EQ(record.LastPlayed(), "03-15-2026");
  EXPECT_TRUE(record.IsWellFormed());
  EXPECT_EQ(record.Line(), "0,No Name,0,0,,0,,,,03-15-2026");
}

// The comma in the name makes ten in all, so "Lady" lands in field 3 and the ninth comma is the
// one before the date's own. The ten characters after it therefore start with a comma and lose the
// last digit of the year.
TEST(EntryRecord, ACommaInANameShiftsTheLaterFields) {
  EntryRecord record("415,Quill, Lady,97,,,0,,,,02-10-2026");
  EXPECT_EQ(record.Name(), "Quill");
  EXPECT_EQ(record.Extra(1), " Lady");
  EXPECT_EQ(record.PlayerFile(), "");
  EXPECT_EQ(record.LastPlayed(), ",02-10-202");
  EXPECT_FALSE(record.IsWellFormed());
}

// The tenth comma stands behind the date, so it shifts no field.
TEST(EntryRecord, TakesTenCharactersAfterTheNinthComma) {
  EXPECT_EQ(EntryRecord("1,A,,,,0,,,F.PLR,02-10-2026 and more,x").LastPlayed(),
            "02-10-2026");
  EXPECT_EQ(EntryRecord("1,A,,,,0,,,F.PLR,02-10-2026 and more,x").PlayerFile(),
            "F.PLR");
}

// "5,Name,1,2,3,4,x,y" has seven commas, so the eighth search fails and gives 0, and the ninth
// finds the comma at 2 again. Field 9 is then position 1, "5", and the date is the ten characters
// from position 3. With no comma at all each search gives 0: the fields get length -1 and come out
// empty, while the date starts at position 1.
TEST(EntryRecord, ARecordWithMissingCommasSplitsIntoEmptyFields) {
  struct Case {
    const char* record;
    const char* score;
    const char* name;
    const char* playerFile;
    const char* date;
  } cases[] = {
      // Searches after a failed one start at position 1 again.
      {"", "", "", "", ""},
      {"no commas at all", "", "", "", "no commas "},
      {"5,Name", "5", "", "5", "Name"},
      {"5,Name,1,2,3", "5", "Name", "2", "3"},
      {"a,b,c,d", "a", "b", "a", "b,c,d"},
      {"5,Name,1,2,3,4,x,y", "5", "Name", "5", "Name,1,2,3"},
  };
  for (const Case& c : cases) {
    EntryRecord record(c.record);
    EXPECT_EQ(record.Score(), c.score) << c.record;
    EXPECT_EQ(record.Name(), c.name) << c.record;
    EXPECT_EQ(record.PlayerFile(), c.playerFile) << c.record;
    EXPECT_EQ(record.LastPlayed(), c.date) << c.record;
    EXPECT_FALSE(record.IsWellFormed());
  }
  EXPECT_EQ(EntryRecord().Name(), "");
}

TEST(EntryRecord, FindsEveryCommaWhateverTheBytesAroundIt) {
  // Bytes a bit away from a comma (0xAC, '+', '-', 0x0C), 8-bit and zero
  // bytes in the fields, and the record moved one byte at a time through
  // two eight-byte words so that each comma falls at every offset.
  const std::string kFields[] = {
      "", "N\xac\x2d", "\x2b\x0c", std::string(1, '\0'), "\xff\x7f", "\xac\xac",
      "", "-+",        "F.PLR"};
  for (size_t shift = 0; shift < 16; ++shift) {
    std::vector<std::string> fields(std::begin(kFields), std::end(kFields));
    // 0xAC differs from a comma in its top bit alone, which the scan rejects only because x itself
    // is part of its mask.
    fields[0] = std::string(shift, '\xac');
    std::string line;
    for (const std::string& field : fields) line += field + ",";
    // The byte after the date must stay out of the ten characters taken.
    line += "02-10-2026\xac";
    EntryRecord record(line);
    for (int j = 1; j <= 9; ++j) {
      EXPECT_EQ(record.Field(j), fields[static_cast<size_t>(j - 1)])
          << "shift " << shift << ", field " << j;
    }
    EXPECT_EQ(record.LastPlayed(), "02-10-2026") << shift;
    EXPECT_TRUE(record.IsWellFormed()) << shift;
    // A tenth comma must still be counted, though only nine positions are kept.
    EXPECT_FALSE(EntryRecord(line + ",").IsWellFormed()) << shift;
  }
}

// Fields as the door's comma searches give them: each search goes on from
// the comma the last one found, a failed search gives position 0, and the
// search after it starts at the first comma again.
std::vector<std::string> DoorFields(const std::string& line) {
  std::vector<long> commas;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == ',') commas.push_back(static_cast<long>(i) + 1);
  }
  std::vector<long> after;  // after[j - 1]: the comma that ends field j
  for (size_t next = 0; after.size() < 9;) {
    after.push_back(next < commas.size() ? commas[next++] : 0);
    if (after.back() == 0) next = 0;
  }
  std::vector<std::string> fields;
  long before = 0;
  for (size_t j = 0; j < 9; ++j) {
    fields.emplace_back(TakeChars(line, before + 1, after[j] - before - 1));
    before = after[j];
  }
  fields.emplace_back(TakeChars(line, before + 1, 10));
  return fields;
}

// Fields short and long, so that every comma lies near the line's start and
// far from it, and lines of none to eleven commas; each record taken apart
// on its own and as the lines of one text are split.
TEST(EntryRecord, EveryFieldIsTheOneTheDoorsSearchesGive) {
  const std::vector<size_t> kLengths[] = {
      {0}, {3}, {0, 2}, {130}, {40, 0, 200}, {300, 1}, {10, 260, 0, 0}};
  std::vector<std::string> lines;
  for (const std::vector<size_t>& lengths : kLengths) {
    for (size_t commas = 0; commas <= 11; ++commas) {
      std::string line;
      for (size_t i = 0; i < commas; ++i) {
        line += std::string(lengths[i % lengths.size()],
                            static_cast<char>('a' + i)) +
                ",";
      }
      lines.push_back(line + "02-10-2026" + std::string(commas % 3, 'z'));
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  LineSplitter splitter(text);
  SeparatorMarks marks;
  for (const std::string& line : lines) {
    std::string_view split;
    ASSERT_TRUE(splitter.Next(split, ',', marks));
    for (const EntryRecord& record :
         {EntryRecord(line), EntryRecord(split, marks)}) {
      const std::vector<std::string> fields = DoorFields(line);
      ASSERT_EQ(record.Line(), line);
      for (int j = 1; j <= 10; ++j) {
        EXPECT_EQ(record.Field(j), fields[static_cast<size_t>(j - 1)])
            << line << ", field " << j;
      }
      EXPECT_EQ(record.Score(), fields[0]) << line;
      EXPECT_EQ(record.Name(), fields[1]) << line;
      for (int column = 1; column <= 6; ++column) {
        EXPECT_EQ(record.Extra(column), fields[static_cast<size_t>(column + 1)])
            << line << ", column " << column;
      }
      EXPECT_EQ(record.PlayerFile(), fields[8]) << line;
      EXPECT_EQ(record.LastPlayed(), fields[9]) << line;
    }
  }
}

}  // namespace
}  // namespace mq
