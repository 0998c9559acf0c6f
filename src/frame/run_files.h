// What a create and a purge keep beside the list, and how every name of the
// run is checked. With MQUTIL_BACKUP=1 the list's backup (doorlib/backup.h)
// is kept just before the list is replaced, under the lock of its write;
// the run log (run_log.h) gets its line at the end. Neither may stand for
// another file of the run: a bulletin named like either is refused as one
// named like the list is (doorlib/output_names.h), and so is a log that
// stands for the list, its backup or a bulletin, which would otherwise have
// the line written into that file. The player-file deletion keeps both.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"
#include "doorlib/output_names.h"
#include "frame/list_file.h"

namespace mq {

struct RunContext;

// The run's files for the output-name check: the list, its backup and the
// run log (each guarded only), then the outputs, in the order written.
std::vector<RunFile> RunFilesWithTheList(RunContext& run, const ListFile& list,
                                         std::vector<RunFile> outputs);

// "Bad file name specified." for the run log, which stands for the file
// named in collision: its line would go into that file.
[[noreturn]] void RefuseTheRunLog(FileSystem& files, const std::string& log,
                                  const std::string& collision,
                                  Where where = Where::Here());

// Before anything is written: a run log that stands for another of the
// files is closed (and removed if this run made it), so that no line goes
// there, and the run refused; then the outputs are checked.
void RefuseCollidingRunFiles(RunContext& run, const std::vector<RunFile>& files,
                             Where where = Where::Here());

// The list's backup kept before the list is replaced, read through the
// write's lock where there is one: the backup's path, or nullopt when the
// backup is off or no list was there to keep.
std::optional<std::string> KeepListBackup(RunContext& run, const ListFile& list,
                                          LockedFile* lock);

}  // namespace mq
