/*
 * Checks how variables become an Installation and how that is merged with a list or a definition.
 * The tests pass a literal Environment to ReadInstallation, then look at its fields or at what
 * SettingsForPurge and SettingsForCreate make of them. No file is opened: the ScoreFile and
 * Definition are built in memory.
 */
#include "frame/settings.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

// The name and the path differ, so that a failure's text shows whether both were carried along.
const FileRef kList = {"SCORES.SCR", "/bbs/SCORES.SCR"};

TEST(ReadInstallation, DefaultsWhenUnsetOrEmpty) {
  // Two environments must give the same result: one with nothing set, and one with empty values
  // plus a backup setting that spells out its default.
  for (const Environment& environment :
       {Environment{}, Environment{{"MQUTIL_SHARE_MODE", ""},
                                   {"MQUTIL_BACKUP", "0"},
                                   {"MQUTIL_DEFINITION_FILE", ""},
                                   {"MQUTIL_HTML_BULLETIN", ""},
                                   {"MQUTIL_LOG", ""}}}) {
    Installation installation = ReadInstallation(environment);
    EXPECT_EQ(installation.definitionFileName, "MQ38UTIL");
    EXPECT_EQ(installation.doorName, "door");
    EXPECT_FALSE(installation.shareMode);
    EXPECT_FALSE(installation.backup);
    EXPECT_EQ(RunLogName(environment), nullptr);
    EXPECT_TRUE(installation.consoleActive);
    EXPECT_EQ(installation.asciiOnly, std::nullopt);
    EXPECT_EQ(installation.listType, std::nullopt);
    EXPECT_EQ(installation.units, "");
    EXPECT_EQ(installation.addedBulletins.utf8AnsiPath, "");
    EXPECT_EQ(installation.addedBulletins.htmlPath, "");
    EXPECT_EQ(installation.addedBulletins.jsonPath, "");
    // A default ScoreFile has zeros in the header fields and no ladder title, so the purge
    // settings below come from the stored side of the merge.
    ListSettings purge = SettingsForPurge(installation, ScoreFile{}, kList);
    EXPECT_EQ(purge.listType, ListType::kHighScore);
    EXPECT_EQ(purge.extraFieldCount, 0);
    EXPECT_EQ(purge.doorFlag, 0);
    EXPECT_EQ(purge.asciiOnly, 0);
    EXPECT_EQ(purge.units, "points");
  }
}

// The values differ from the defaults, so a variable that was not read, or landed in another
// field, shows up.
TEST(ReadInstallation, TakesEachValue) {
  Installation installation =
      ReadInstallation({{"MQUTIL_DEFINITION_FILE", "DOOR.DEF"},
                        {"MQUTIL_DOOR_NAME", "Comet Rally"},
                        {"MQUTIL_SHARE_MODE", "1"},
                        {"MQUTIL_BACKUP", "1"},
                        {"MQUTIL_ASCII_ONLY", "1"},
                        {"MQUTIL_DOOR_FLAG", "-7"},
                        {"MQUTIL_CONSOLE_ACTIVE", "0"},
                        {"MQUTIL_LIST_TYPE", "3"},
                        {"MQUTIL_EXTRA_FIELDS", "3"},
                        {"MQUTIL_UNITS", "credits"},
                        {"MQUTIL_UTF8_BULLETIN", "COMET.UTF8ANS"},
                        {"MQUTIL_HTML_BULLETIN", "www/comet.html"},
                        {"MQUTIL_JSON_BULLETIN", "www/comet.json"}});
  EXPECT_EQ(installation.definitionFileName, "DOOR.DEF");
  EXPECT_EQ(installation.doorName, "Comet Rally");
  EXPECT_TRUE(installation.shareMode);
  EXPECT_TRUE(installation.backup);
  EXPECT_FALSE(installation.consoleActive);
  EXPECT_EQ(installation.addedBulletins.utf8AnsiPath, "COMET.UTF8ANS");
  EXPECT_EQ(installation.addedBulletins.htmlPath, "www/comet.html");
  EXPECT_EQ(installation.addedBulletins.jsonPath, "www/comet.json");
  // The default list would give 0, 0, a high score list, 0 and "points", so each value below
  // proves that the variable won.
  ListSettings purge = SettingsForPurge(installation, ScoreFile{}, kList);
  EXPECT_EQ(purge.asciiOnly, 1);
  EXPECT_EQ(purge.doorFlag, -7);
  EXPECT_EQ(purge.listType, ListType::kLadder);
  EXPECT_EQ(purge.extraFieldCount, 3);
  EXPECT_EQ(purge.units, "credits");
}

TEST(ReadInstallation, RefusesANumberOutsideItsRangeNamingVariableAndValue) {
  struct Case {
    const char* variable;
    // The cases cover both ways to be refused. "32768" and "4" are one past the top of their
    // ranges and "-1" is one below the bottom; they parse whole and fail on the range. "yes", " 1"
    // and "+1" do not parse at all, while "1.0" and "3x" leave text behind the number.
    const char* value;
  } cases[] = {
      {"MQUTIL_SHARE_MODE", "2"},    {"MQUTIL_SHARE_MODE", "yes"},
      {"MQUTIL_SHARE_MODE", " 1"},   {"MQUTIL_ASCII_ONLY", "-1"},
      {"MQUTIL_DOOR_FLAG", "32768"}, {"MQUTIL_CONSOLE_ACTIVE", "1.0"},
      {"MQUTIL_LIST_TYPE", "3x"},    {"MQUTIL_EXTRA_FIELDS", "4"},
      {"MQUTIL_EXTRA_FIELDS", "+1"}, {"MQUTIL_BACKUP", "2"},
      {"MQUTIL_BACKUP", "on"},
  };
  for (const Case& c : cases) {
    try {
      // One variable is set at a time, so the refusal can only come from that one.
      ReadInstallation({{c.variable, c.value}});
      // Reached only when nothing was thrown; it records the failure and lets the remaining cases
      // run.
      ADD_FAILURE() << c.variable << "=" << c.value;
    } catch (const SettingRefused& refused) {
      EXPECT_NE(refused.message.find(c.variable), std::string::npos);
      // The quotes are part of the search, so the value must appear exactly as given, the leading
      // blank of " 1" included.
      EXPECT_NE(refused.message.find(std::string("\"") + c.value + "\""),
                std::string::npos)
          << refused.message;
    }
  }
}

// A header number past 16 bits fails where it is taken, naming the list,
// and not where a variable stands in for it.
TEST(SettingsForPurge, AStoredNumberPastSixteenBitsFailsOnlyWhenTaken) {
  ScoreFile list;
  // An empty optional is how the header holds a number that did not fit in 16 bits.
  list.header.doorFlag = std::nullopt;
  try {
    SettingsForPurge(ReadInstallation({}), list, kList);
    ADD_FAILURE() << "taken";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kOverflow);
    EXPECT_EQ(NamedFile(failure.file), "SCORES.SCR (/bbs/SCORES.SCR)");
  }
  // The same list now passes: the variable's 4 is returned before the empty field is looked at,
  // and the other header fields still have their values.
  EXPECT_EQ(SettingsForPurge(ReadInstallation({{"MQUTIL_DOOR_FLAG", "4"}}),
                             list, kList)
                .doorFlag,
            4);
}

TEST(SettingsForCreate, TheDefinitionGivesTheListAndTheVariablesTheRest) {
  Definition definition;
  definition.listType = 3;
  definition.extraFieldCount = 1;
  definition.columns[0] = {"Kills", true};
  ListSettings settings =
      SettingsForCreate(ReadInstallation({{"MQUTIL_LIST_TYPE", "2"},
                                          {"MQUTIL_EXTRA_FIELDS", "3"},
                                          {"MQUTIL_UNITS", "laps"},
                                          {"MQUTIL_DOOR_FLAG", "4"}}),
                        definition);
  EXPECT_EQ(settings.listType, ListType::kLadder);
  EXPECT_EQ(settings.extraFieldCount, 1);
  EXPECT_EQ(settings.columns[0].name, "Kills");
  EXPECT_EQ(settings.units, "points");  // the definition's empty units
  EXPECT_EQ(settings.doorFlag, 4);
}

}  // namespace
}  // namespace mq
