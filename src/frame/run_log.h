// The run log (MQUTIL_LOG): one line for each run of an action that is
// logged (IsLogged, command_line.h: a create, a purge, and a command line
// refused that asked for one), refused runs included, so that a nightly
// event whose output the scheduler throws away still leaves a record. A
// line is five fields with one tab between each:
//   the local date and time   2026-02-14 04:15:00
//   the list                  its resolved path, or the name as typed where
//                             none was resolved (a command line or a setting
//                             refused, a name that cannot be resolved)
//   the action as typed       /PURGE:21
//   the status                status 0
//   the text                  what the run did, in the summary's figures;
//                             or the failure's message and its file; both,
//                             "FIGURES; FAILURE", for a failure after the
//                             summary
// Tabs and line ends inside a field become blanks. The log is UTF-8, to be
// read with cat and less: each field as a UTF-8 console shows it, its other
// control characters as ^X (text.h's VisibleText) and bytes 128 to 255 as
// their code page 437 characters.
//
// The log is opened before the run takes another identity (list_owner.h),
// so that a log only root may write works, and is made where it is
// missing; the line is appended in one write at the end (file_system.h's
// AppendFile), so that runs on several nodes never mix their lines on a
// local file system. Before it is opened its name is checked against every
// file of the run known then (the list, its backup, the bulletins settings
// name, a temporary name): a log that stands for one of them is never
// opened, so not even an empty file is made in its place. A log that cannot
// be opened or written costs one warning on standard error, and never
// changes the run's result or status. A run that a signal or a kill ends
// leaves no line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"
#include "doorlib/output_names.h"

namespace mq {

class Door;

class RunLog {
 public:
  // The log of that name (nullptr: none), not opened yet, for a run over
  // the list and the action named as typed.
  RunLog(const std::string* name, std::string typedList,
         std::string typedAction);

  // The log opened, unless its name stands for one of the files given
  // (doorlib/output_names.h): then what it stands for, and the log stays
  // closed.
  std::optional<std::string> Open(FileSystem& files,
                                  const std::vector<RunFile>& others);
  // The log's name while a line may still go to it; nullptr otherwise.
  const std::string* Name() const;
  // The log's name as set, opened or not; nullptr for none.
  const std::string* Given() const;
  // The list's resolved path, once the action runs.
  void Resolved(std::string listPath);
  // The next figure of the text.
  void Add(std::string figure);
  // The failure the run ends in: its message and file end the text.
  void Failed(const Failure& failure);
  // No line goes to the log, for the reason given ("it stands for the
  // list, ..."); a log this run made is removed again.
  void Close(FileSystem& files, std::string why);
  // The run's line, with the time it ends at; or the one warning.
  void Write(Door& door, int status);

 private:
  std::string name_;
  std::unique_ptr<AppendFile> file_;
  bool made_ = false;       // by this run: there was no log before
  std::string unwritable_;  // the warning's end: why no line can go to it
  std::string list_;
  std::string action_;
  std::vector<std::string> figures_;
  std::string failure_;
};

}  // namespace mq
