/*
 * Gathers the names a run touches, refuses the run when two of them clash, and copies the list to
 * its backup. RunFilesWithTheList builds the vector that RefuseCollidingRunFiles then checks, the
 * open run log first and the outputs after it.
 */
#include "frame/run_files.h"

#include "doorlib/backup.h"
#include "frame/run_context.h"

namespace mq {
namespace {

// Marks the log's own entry, so that RefuseCollidingRunFiles can find it again.
constexpr const char* kRunLogRole = "the run log";

}  // namespace

std::vector<RunFile> RunFilesWithTheList(RunContext& run, const ListFile& list,
                                         std::vector<RunFile> outputs) {
  std::vector<RunFile> files = {{"the list", list.name, false}};
  if (list.backup) files.push_back({"the list's backup", *list.backup, false});
  // Name() is nullptr for a log that is not open, which then gets no entry.
  if (const std::string* log = run.log.Name()) {
    files.push_back({kRunLogRole, *log, false});
  }
  files.insert(files.end(), outputs.begin(), outputs.end());
  return files;
}

void RefuseTheRunLog(FileSystem& files, const std::string& log,
                     const std::string& collision, Where where) {
  throw Failure::Of(code::kBadFileName, {log, files.Identify(log).path}, where)
      .Noting("It is the run log, and it stands for " + collision +
              "; nothing was written.");
}

void RefuseCollidingRunFiles(RunContext& run, const std::vector<RunFile>& files,
                             Where where) {
  if (const std::string* log = run.log.Name()) {
    std::vector<RunFile> others;
    for (const RunFile& file : files) {
      // Left in, the log would be compared with itself.
      if (file.role != kRunLogRole) others.push_back(file);
    }
    if (std::optional<std::string> collision =
            CollisionOf(run.files, *log, others)) {
      const std::string name = *log;
      // Closed before the throw, so that a later Write finds no open file and warns instead.
      run.log.Close(run.files, "it stands for " + *collision);
      RefuseTheRunLog(run.files, name, *collision, where);
    }
  }
  RefuseCollidingOutputs(run.files, files, where);
}

std::optional<std::string> KeepListBackup(RunContext& run, const ListFile& list,
                                          LockedFile* lock) {
  // With the backup off, the test stops before list.backup is dereferenced.
  if (!list.backup ||
      !KeepBackup(run.door, run.files, list.name, *list.backup, lock)) {
    return std::nullopt;
  }
  return run.files.Resolve(*list.backup);
}

}  // namespace mq
