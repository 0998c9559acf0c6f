/*
 * Checks ApplySettings from three sides: defaults, a full set of values, and refusals. Each run
 * gets a fresh SharedBlock and an environment built in the test, so the real process environment
 * plays no part.
 */
#include "doorlib/settings.h"

#include <gtest/gtest.h>

#include "doorlib/shared_block.h"

namespace mq {
namespace {

TEST(Settings, DefaultsWhenUnsetOrEmpty) {
  for (const Environment& environment :
       {Environment{}, Environment{{"MQUTIL_SHARE_MODE", ""},
                                   {"MQUTIL_DEFINITION_FILE", ""}}}) {
    // A fresh block has listType 0 and empty texts, so the 1 and "MQ38UTIL" expected below can
    // only come from ApplySettings.
    SharedBlock block;
    ApplySettings(environment, block);
    EXPECT_EQ(block.definitionFileName, "MQ38UTIL");
    EXPECT_EQ(block.doorName, "door");
    EXPECT_EQ(block.shareMode, 0);
    EXPECT_EQ(block.asciiOnly, 0);
    EXPECT_EQ(block.doorFlag, 0);
    EXPECT_EQ(block.consoleActive, 1);
    EXPECT_EQ(block.listType, 1);
    EXPECT_EQ(block.kindWord, " high score");
    EXPECT_EQ(block.extraFieldCount, 0);
    EXPECT_EQ(block.units, "");
  }
}

// Every value given here differs from its default, so a variable that was ignored would show.
TEST(Settings, TakesEachValue) {
  SharedBlock block;
  ApplySettings({{"MQUTIL_DEFINITION_FILE", "DOOR.DEF"},
                 {"MQUTIL_DOOR_NAME", "Comet Rally"},
                 {"MQUTIL_SHARE_MODE", "1"},
                 {"MQUTIL_ASCII_ONLY", "1"},
                 {"MQUTIL_DOOR_FLAG", "-7"},
                 {"MQUTIL_CONSOLE_ACTIVE", "0"},
                 {"MQUTIL_LIST_TYPE", "3"},
                 {"MQUTIL_EXTRA_FIELDS", "3"},
                 {"MQUTIL_UNITS", "credits"}},
                block);
  EXPECT_EQ(block.definitionFileName, "DOOR.DEF");
  EXPECT_EQ(block.doorName, "Comet Rally");
  EXPECT_EQ(block.shareMode, 1);
  EXPECT_EQ(block.asciiOnly, 1);
  EXPECT_EQ(block.doorFlag, -7);
  EXPECT_EQ(block.consoleActive, 0);
  EXPECT_EQ(block.listType, 3);
  EXPECT_EQ(block.kindWord, " challenge ladder");
  EXPECT_EQ(block.extraFieldCount, 3);
  EXPECT_EQ(block.units, "credits");
}

TEST(Settings, RefusesANumberOutsideItsRangeNamingVariableAndValue) {
  // Numbers just past a bound (2, -1, 32768, 4) stand beside texts that are not plain whole
  // numbers: a word, a leading space, a decimal point, a trailing letter and a plus sign.
  struct Case {
    const char* variable;
    const char* value;
  } cases[] = {
      {"MQUTIL_SHARE_MODE", "2"},    {"MQUTIL_SHARE_MODE", "yes"},
      {"MQUTIL_SHARE_MODE", " 1"},   {"MQUTIL_ASCII_ONLY", "-1"},
      {"MQUTIL_DOOR_FLAG", "32768"}, {"MQUTIL_CONSOLE_ACTIVE", "1.0"},
      {"MQUTIL_LIST_TYPE", "3x"},    {"MQUTIL_EXTRA_FIELDS", "4"},
      {"MQUTIL_EXTRA_FIELDS", "+1"},
  };
  for (const Case& c : cases) {
    SharedBlock block;
    try {
      ApplySettings({{c.variable, c.value}}, block);
      // Reached only when nothing was thrown, that is, when the bad value was accepted.
      ADD_FAILURE() << c.variable << "=" << c.value;
    } catch (const SettingRefused& refused) {
      EXPECT_NE(refused.message.find(c.variable), std::string::npos);
      // The quotes are part of the search, so " 1" must appear with its space.
      EXPECT_NE(refused.message.find(std::string("\"") + c.value + "\""),
                std::string::npos)
          << refused.message;
    }
  }
}

}  // namespace
}  // namespace mq
