// The run's settings. There is no configuration file: the installation
// values the door library would supply come from environment variables,
// read once when the run starts; a variable that is unset or empty takes its
// default:
//   MQUTIL_DEFINITION_FILE  the definition file's name     default MQ38UTIL
//   MQUTIL_DOOR_NAME        the door's name in prompts     default "door"
//   MQUTIL_SHARE_MODE       1: lock files while writing    0 or 1, default 0
//   MQUTIL_BACKUP           1: keep the list's backup      0 or 1, default 0
//   MQUTIL_CONSOLE_ACTIVE   0: reports on standard error   0 or 1, default 1
//   MQUTIL_ASCII_ONLY       1: one bulletin, "@X" codes    0 or 1
//   MQUTIL_DOOR_FLAG        a door value for the header    16 bits
//   MQUTIL_LIST_TYPE        3 ladder, 2 two-column rows    16 bits
//   MQUTIL_EXTRA_FIELDS     extra columns of a purge run   0 to 3
//   MQUTIL_UNITS            the word after a score         default "points"
//   MQUTIL_UTF8_BULLETIN    the ANSI bulletin in UTF-8     a file name
//   MQUTIL_HTML_BULLETIN    the bulletin as a web page     a file name
//   MQUTIL_JSON_BULLETIN    the list as JSON data          a file name
//   MQUTIL_RUN_AS           whom a run as root acts as     USER[:GROUP]
// A numeric variable whose text is not a whole number in its range is
// refused before anything is read or written. MQUTIL_LOG, the run log
// (run_log.h), is read apart from them (RunLogName), so that a run they
// refuse is logged too.
//
// The list's own settings (scorefile/list_settings.h) are settled once the
// list is known. On a create run the definition file gives the list type,
// the units and the extra columns. On a purge run a variable that is set
// wins; one that is not takes the list's own value: header fields 6 to 8
// for the door flag, the extra columns (taken as 0 to 3) and asciiOnly, the
// stored title for the list type (a ladder's title ends in CHALLENGE
// LADDER). So a purge needs no variable, but for MQUTIL_SHARE_MODE=1 on a
// drive door nodes share, which the header does not record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "bulletins/writer.h"
#include "doorlib/environment.h"
#include "doorlib/failure.h"
#include "scorefile/definition.h"
#include "scorefile/list_settings.h"
#include "scorefile/score_file.h"

namespace mq {

// The message names the variable and its value.
struct SettingRefused {
  std::string message;
};

struct Installation {
  std::string definitionFileName = "MQ38UTIL";
  std::string doorName = "door";
  bool shareMode = false;
  bool backup = false;  // keep the list's backup (doorlib/backup.h)
  bool consoleActive = true;
  // The list values, where a variable sets them.
  std::optional<int16_t> asciiOnly;
  std::optional<int16_t> doorFlag;
  std::optional<int16_t> listType;
  std::optional<int16_t> extraFieldCount;
  std::string units;  // empty when unset
  std::string runAs;  // USER[:GROUP] (frame/list_owner.h); empty when unset
  // The run log's name (MQUTIL_LOG), logged or not: a preview, which keeps
  // no log, keeps it from the player-file deletion all the same.
  std::string runLog;
  // Written beside the list's own bulletins (bulletins/writer.h).
  AddedBulletins addedBulletins;
};

Installation ReadInstallation(const Environment& environment);

// The run log's name (MQUTIL_LOG), or nullptr for none.
const std::string* RunLogName(const Environment& environment);

ListSettings SettingsForCreate(const Installation& installation,
                               const Definition& definition);
// A header number past 16 bits that a variable does not stand in for
// fails ("Unknown error."), naming the list.
ListSettings SettingsForPurge(const Installation& installation,
                              const ScoreFile& loaded, const FileRef& list,
                              Where where = Where::Here());

}  // namespace mq
