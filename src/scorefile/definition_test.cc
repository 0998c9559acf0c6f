#include "scorefile/definition.h"

#include <gtest/gtest.h>

#include "doorlib/file_channel.h"
#include "doorlib/testing/test_door.h"

namespace mq {
namespace {

struct DefinitionRun {
  testing::TestDoor t;
  FileChannel channel{t.files};
  Templates templates;

  explicit DefinitionRun(std::string definition) {
    t.block.definitionFileName = "MQ38UTIL";
    t.files.files["MQ38UTIL"] = std::move(definition);
    t.clock.now = {2026, 6, 15, 12, 0, 0};
  }
  int16_t Read() {
    try {
      ReadDefinition(t.door, channel, templates);
    } catch (const Failure& failure) {
      return failure.code;
    }
    return 0;
  }
};

TEST(ReadDefinition, BuildsTheTemplatesAndDeletesTheFile) {
  struct Case {
    const char* definition;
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
    DefinitionRun run(c.definition);
    ASSERT_EQ(run.Read(), 0) << c.definition;
    EXPECT_EQ(run.templates.recordTail, c.recordTail);
    EXPECT_EQ(run.templates.blankRecord, c.blankRecord);
    EXPECT_EQ(run.t.block.extraFieldCount, c.extraFieldCount);
    EXPECT_FALSE(run.t.files.Exists("MQ38UTIL"));
  }
}

TEST(ReadDefinition, TakesNameTypeColumnsAndTheUnitWordUpToItsComma) {
  DefinitionRun run(
      "Tales of the Sunken Moon Temple\n3\n1\n  Kills \n1\n  credits,coins\n");
  ASSERT_EQ(run.Read(), 0);
  EXPECT_EQ(run.templates.displayName, "Tales of the Sunken Moon Temple");
  EXPECT_EQ(run.t.block.listType, 3);
  EXPECT_EQ(run.t.block.extraFieldName[1], "  Kills ");
  EXPECT_EQ(run.t.block.extraFieldNumeric[1], 1);
  EXPECT_EQ(run.t.block.units, "credits");
}

TEST(ReadDefinition, AnEmptyUnitsLineGivesEmptyUnits) {
  DefinitionRun run("D\r\n1\r\n0\r\n\r\n");
  ASSERT_EQ(run.Read(), 0);
  EXPECT_EQ(run.t.block.units, "");
}

TEST(ReadDefinition, RefusesWhatIsNoDefinitionFileAndKeepsIt) {
  struct Case {
    std::string definition;
    int16_t code;
  } cases[] = {
      {"D\r\n1\r\n0\r\n", code::kInputPastEnd},  // no units line
      {"D\r\n1\r\n2\r\nKills\r\n1\r\n", code::kInputPastEnd},
      {std::string("\x7f"
                   "ELF\0\0\0",
                   7),
       code::kBadFileMode},
      {"D\r\n1\r\n0\r\n" + std::string(70000, 'u') + "\r\n",
       code::kBadFileMode},
      {"D\r\n99999\r\n0\r\nu\r\n", code::kOverflow},
  };
  for (const Case& c : cases) {
    DefinitionRun run(c.definition);
    EXPECT_EQ(run.Read(), c.code);
    EXPECT_EQ(run.t.files.files["MQ38UTIL"], c.definition);
  }
}

}  // namespace
}  // namespace mq
