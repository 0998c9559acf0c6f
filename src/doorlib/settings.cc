/*
 * Fills the environment-driven fields of a SharedBlock, one variable after another, with a default
 * for each. Numbers are parsed strictly and checked against a range; the first bad one throws
 * SettingRefused and ends the work.
 */
#include "doorlib/settings.h"

#include <charconv>
#include <cstdint>

#include "doorlib/shared_block.h"

namespace mq {
namespace {

// An empty value counts as unset. The pointer leads into the map, so it is good only while that
// entry stays.
const std::string* Lookup(const Environment& environment, const char* name) {
  auto it = environment.find(name);
  if (it == environment.end() || it->second.empty()) return nullptr;
  return &it->second;
}

std::string TextSetting(const Environment& environment, const char* name,
                        const char* fallback) {
  const std::string* value = Lookup(environment, name);
  return value ? *value : fallback;
}

// A whole number: an optional minus sign and digits, nothing else.
int16_t NumberSetting(const Environment& environment, const char* name,
                      int16_t fallback, int low, int high) {
  const std::string* value = Lookup(environment, name);
  if (!value) return fallback;
  const char* first = value->data();
  const char* last = first + value->size();
  long number = 0;
  auto [end, error] = std::from_chars(first, last, number);
  // from_chars takes no leading space or plus sign, and a number too big for long comes back as an
  // error. Comparing end with last catches trailing text: "3x" parses as 3 but stops before the x.
  if (error != std::errc() || end != last || number < low || number > high) {
    throw SettingRefused{std::string(name) + " is \"" + *value +
                         "\", which is not a whole number from " +
                         std::to_string(low) + " to " + std::to_string(high) +
                         "; nothing was done."};
  }
  // The callers' bounds all lie within int16_t, so the cast loses nothing.
  return static_cast<int16_t>(number);
}

}  // namespace

void ApplySettings(const Environment& environment, SharedBlock& block) {
  constexpr int kMin = INT16_MIN;
  constexpr int kMax = INT16_MAX;
  block.shareMode = NumberSetting(environment, "MQUTIL_SHARE_MODE", 0, 0, 1);
  block.asciiOnly = NumberSetting(environment, "MQUTIL_ASCII_ONLY", 0, 0, 1);
  block.doorFlag =
      NumberSetting(environment, "MQUTIL_DOOR_FLAG", 0, kMin, kMax);
  block.consoleActive =
      NumberSetting(environment, "MQUTIL_CONSOLE_ACTIVE", 1, 0, 1);
  block.listType =
      NumberSetting(environment, "MQUTIL_LIST_TYPE", 1, kMin, kMax);
  block.extraFieldCount =
      NumberSetting(environment, "MQUTIL_EXTRA_FIELDS", 0, 0, 3);
  block.definitionFileName =
      TextSetting(environment, "MQUTIL_DEFINITION_FILE", "MQ38UTIL");
  block.doorName = TextSetting(environment, "MQUTIL_DOOR_NAME", "door");
  block.units = TextSetting(environment, "MQUTIL_UNITS", "");
  // Reads listType, so it has to come after that field is set.
  block.kindWord = block.listType == 3 ? " challenge ladder" : " high score";
}

}  // namespace mq
