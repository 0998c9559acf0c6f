/*
 * Checks how definition text becomes a Definition and which input is refused. Two tests pass
 * literal text straight to ParseDefinition; the last stores each case in a MemoryFileSystem and
 * goes through ReadDefinition, expecting a Failure with a given code and file name.
 */
#include "scorefile/definition.h"

#include <gtest/gtest.h>

#include "doorlib/testing/memory_file_system.h"

namespace mq {
namespace {

// Fixed, so that each expected blankRecord can end in the literal 06-15-2026.
constexpr Date kToday = Date::Of(2026, 6, 15);
const FileRef kDefinition = {"MQ38UTIL", "MQ38UTIL"};

TEST(ParseDefinition, BuildsTheBlankRecord) {
  struct Case {
    const char* definition;
    // With two columns, numeric Kills gives "0", Level (flag 0) and the unused third stay empty,
    // hence ",0,,,0,,,,".
    const char* recordTail;
    const char* blankRecord;
    int16_t extraFieldCount;
  } cases[] = {
      {"Comet Rally\r\n1\r\n0\r\npoints\r\n", ",,,,0,,,,",
       "0,No Name,,,,0,,,,06-15-2026", 0},
      {"Comet Rally\r\n1\r\n2\r\nKills\r\n1\r\nLevel\r\n0\r\nlaps\r\n",
       ",0,,,0,,,,", "0,No Name,0,,,0,,,,06-15-2026", 2},
      {"D\r\n1\r\n3\r\nA\r\n1\r\nB\r\n1\r\nC\r\n1\r\nu\r\n", ",0,0,0,0,,,,",
       "0,No Name,0,0,0,0,,,,06-15-2026", 3},
      // A count past 3 reads three columns; below 0 reads none.
      {"D\r\n1\r\n7\r\nA\r\n1\r\nB\r\n0\r\nC\r\n1\r\nu\r\n", ",0,,0,0,,,,",
       "0,No Name,0,,0,0,,,,06-15-2026", 3},
      {"D\r\n1\r\n-2\r\nu\r\n", ",,,,0,,,,", "0,No Name,,,,0,,,,06-15-2026", 0},
  };
  for (const Case& c : cases) {
    Definition definition = ParseDefinition(c.definition, kToday, kDefinition);
    EXPECT_EQ(definition.recordTail, c.recordTail) << c.definition;
    // One comma in "0,No Name" and eight in the tail put the date right after the ninth, where
    // EntryRecord looks for it.
    EXPECT_EQ(definition.blankRecord, c.blankRecord);
    EXPECT_EQ(definition.extraFieldCount, c.extraFieldCount);
  }
}

TEST(ParseDefinition, TakesNameTypeColumnsAndTheUnitWordUpToItsComma) {
  // Lines end in a bare \n here and in \r\n elsewhere; both must parse.
  Definition definition = ParseDefinition(
      "Tales of the Sunken Moon Temple\n3\n1\n  Kills \n1\n  credits,coins\n",
      kToday, kDefinition);
  EXPECT_EQ(definition.displayName, "Tales of the Sunken Moon Temple");
  EXPECT_EQ(definition.listType, 3);
  EXPECT_EQ(definition.columns[0].name, "  Kills ");
  EXPECT_TRUE(definition.columns[0].numeric);
  EXPECT_EQ(definition.units, "credits");
  // An empty last line still counts as the unit line; leaving it out is kInputPastEnd, as tested
  // below.
  EXPECT_EQ(ParseDefinition("D\r\n1\r\n0\r\n\r\n", kToday, kDefinition).units,
            "");
}

// The report names the file where the file is at fault: one cut short, or
// one that is no definition file.
TEST(ReadDefinition, RefusesWhatIsNoDefinitionFile) {
  struct Case {
    // A std::string, since a C string would end at the first NUL of the ELF case.
    std::string definition;
    int16_t code;
    // Empty for kOverflow: 99999 does not fit int16_t, and that failure names no file.
    const char* named;
  } cases[] = {
      {"D\r\n1\r\n0\r\n", code::kInputPastEnd, "MQ38UTIL"},  // no units
      {"D\r\n1\r\n2\r\nKills\r\n1\r\n", code::kInputPastEnd, "MQ38UTIL"},
      {std::string("\x7f"
                   "ELF\0\0\0",
                   7),
       code::kBadFileMode, "MQ38UTIL"},
      {"D\r\n1\r\n0\r\n" + std::string(70000, 'u') + "\r\n", code::kBadFileMode,
       "MQ38UTIL"},
      {"D\r\n99999\r\n0\r\nu\r\n", code::kOverflow, ""},
  };
  for (const Case& c : cases) {
    testing::MemoryFileSystem files;
    files.files["MQ38UTIL"] = c.definition;
    try {
      ReadDefinition(files, "MQ38UTIL", kToday);
      ADD_FAILURE() << "read: " << c.definition.substr(0, 20);
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, c.code);
      EXPECT_EQ(failure.file.given, c.named) << c.code;
    }
    // A refused read must leave the stored bytes unchanged.
    EXPECT_EQ(files.files["MQ38UTIL"], c.definition);
  }
}

}  // namespace
}  // namespace mq
