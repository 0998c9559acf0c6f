// The installation values the door library takes from the environment at
// LibraryInit, and the refusal of a value that is out of its range.
#pragma once

#include <map>
#include <string>

namespace mq {

struct SharedBlock;

using Environment = std::map<std::string, std::string>;

// A setting whose text is not a whole number in its range. Raised before
// anything is read or written; the message names the variable and the value.
struct SettingRefused {
  std::string message;
};

// Sets the supplied values of the block from the environment:
//   MQUTIL_DEFINITION_FILE  definitionFileName  default "MQ38UTIL"
//   MQUTIL_DOOR_NAME        doorName            default "door"
//   MQUTIL_SHARE_MODE       shareMode           0 or 1, default 0
//   MQUTIL_ASCII_ONLY       asciiOnly           0 or 1, default 0
//   MQUTIL_DOOR_FLAG        doorFlag            -32768..32767, default 0
//   MQUTIL_CONSOLE_ACTIVE   consoleActive       0 or 1, default 1
//   MQUTIL_LIST_TYPE        listType            -32768..32767, default 1
//   MQUTIL_EXTRA_FIELDS     extraFieldCount     0..3, default 0
//   MQUTIL_UNITS            units               default empty
// A variable that is unset or empty takes its default. kindWord follows
// listType: " challenge ladder" for 3, " high score" otherwise.
void ApplySettings(const Environment& environment, SharedBlock& block);

}  // namespace mq
