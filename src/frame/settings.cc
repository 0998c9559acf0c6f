/*
 * Turns the environment's text into an Installation, then joins that with the list's own data into
 * the ListSettings of one run. ReadInstallation comes first, and its result goes to one of two
 * functions. In SettingsForCreate the definition gives the list's form and the variables only the
 * door flag and asciiOnly. In SettingsForPurge a set variable wins over the loaded header and
 * title.
 */
#include "frame/settings.h"

#include <charconv>

namespace mq {
namespace {

// A whole number: an optional minus sign and digits, nothing else.
std::optional<int16_t> NumberSetting(const Environment& environment,
                                     const char* name, int low, int high) {
  const std::string* value = SettingOf(environment, name);
  if (!value) return std::nullopt;
  const char* first = value->data();
  const char* last = first + value->size();
  long number = 0;
  // from_chars skips no blanks and takes no plus sign, so " 1" and "+1" end in an error. "3x"
  // parses as 3 but stops at the x, which only the comparison of end with last catches.
  auto [end, error] = std::from_chars(first, last, number);
  if (error != std::errc() || end != last || number < low || number > high) {
    throw SettingRefused{std::string(name) + " is \"" + *value +
                         "\", which is not a whole number from " +
                         std::to_string(low) + " to " + std::to_string(high) +
                         "; nothing was done."};
  }
  // The cast loses nothing as long as each caller's low and high lie within 16 bits, as those in
  // ReadInstallation do.
  return static_cast<int16_t>(number);
}

std::string TextSetting(const Environment& environment, const char* name,
                        const char* fallback) {
  const std::string* value = SettingOf(environment, name);
  return value ? *value : fallback;
}

std::string UnitsOr(const std::string& units) {
  return units.empty() ? "points" : units;
}

}  // namespace

Installation ReadInstallation(const Environment& environment) {
  constexpr int kMin = INT16_MIN;
  constexpr int kMax = INT16_MAX;
  Installation installation;
  // The numbers are read in this order and the first bad one throws, so a run with several names
  // only the first.
  installation.shareMode =
      NumberSetting(environment, "MQUTIL_SHARE_MODE", 0, 1).value_or(0) == 1;
  installation.backup =
      NumberSetting(environment, "MQUTIL_BACKUP", 0, 1).value_or(0) == 1;
  // Kept optional, unlike the two above: a 0 that was set must override a stored 1 on a purge,
  // while an unset one must not.
  installation.asciiOnly =
      NumberSetting(environment, "MQUTIL_ASCII_ONLY", 0, 1);
  installation.doorFlag =
      NumberSetting(environment, "MQUTIL_DOOR_FLAG", kMin, kMax);
  installation.consoleActive =
      NumberSetting(environment, "MQUTIL_CONSOLE_ACTIVE", 0, 1).value_or(1) ==
      1;
  installation.listType =
      NumberSetting(environment, "MQUTIL_LIST_TYPE", kMin, kMax);
  installation.extraFieldCount =
      NumberSetting(environment, "MQUTIL_EXTRA_FIELDS", 0, kMostExtraColumns);
  installation.definitionFileName =
      TextSetting(environment, "MQUTIL_DEFINITION_FILE", "MQ38UTIL");
  installation.doorName = TextSetting(environment, "MQUTIL_DOOR_NAME", "door");
  // Left empty here, since UnitsOr puts in "points" only when the list's settings are made.
  installation.units = TextSetting(environment, "MQUTIL_UNITS", "");
  installation.runAs = TextSetting(environment, "MQUTIL_RUN_AS", "");
  installation.runLog = TextSetting(environment, "MQUTIL_LOG", "");
  installation.addedBulletins = {
      TextSetting(environment, "MQUTIL_UTF8_BULLETIN", ""),
      TextSetting(environment, "MQUTIL_HTML_BULLETIN", ""),
      TextSetting(environment, "MQUTIL_JSON_BULLETIN", "")};
  return installation;
}

const std::string* RunLogName(const Environment& environment) {
  return SettingOf(environment, "MQUTIL_LOG");
}

ListSettings SettingsForCreate(const Installation& installation,
                               const Definition& definition) {
  ListSettings settings;
  settings.listType = ListTypeOf(definition.listType);
  settings.units = UnitsOr(definition.units);
  settings.extraFieldCount = definition.extraFieldCount;
  settings.columns = definition.columns;
  settings.doorFlag = installation.doorFlag.value_or(0);
  settings.asciiOnly = installation.asciiOnly.value_or(0);
  return settings;
}

ListSettings SettingsForPurge(const Installation& installation,
                              const ScoreFile& loaded, const FileRef& list,
                              Where where) {
  const ScoreFileHeader& header = loaded.header;
  // What a variable does not set, the list's own header and title tell; a
  // header number past 16 bits fails only here, where it is taken.
  auto stored = [&](const std::optional<int16_t>& set,
                    const std::optional<int16_t>& field) {
    // The variable is looked at first, so a header field without a value does no harm when the
    // variable is set.
    if (set) return *set;
    if (!field) Fail(code::kOverflow, list, where);
    return *field;
  };
  ListSettings settings;
  settings.listType = installation.listType ? ListTypeOf(*installation.listType)
                                            : ListTypeOfTitle(loaded.titleLine);
  settings.units = UnitsOr(installation.units);
  // The variable was already held to its range when read; the clamp matters for a header number,
  // which can be any 16-bit value.
  settings.extraFieldCount = ClampedExtraColumns(
      stored(installation.extraFieldCount, header.extraFieldCount));
  settings.doorFlag = stored(installation.doorFlag, header.doorFlag);
  settings.asciiOnly = stored(installation.asciiOnly, header.asciiOnly);
  return settings;
}

}  // namespace mq
