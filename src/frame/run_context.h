// What both actions of a run work with: the door library's operations, the
// files, who the run acts as, the installation values, the run log (which
// the actions give the figures of what they did) and today's date, taken
// once at the start.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "doorlib/date.h"
#include "doorlib/door.h"
#include "doorlib/file_system.h"
#include "doorlib/process_identity.h"
#include "doorlib/shared_write.h"
#include "frame/run_log.h"
#include "frame/settings.h"

namespace mq {

struct RunContext {
  Door& door;
  FileSystem& files;
  ProcessIdentity& identity;
  const Installation& installation;
  RunLog& log;
  Date today;
};

// A file's lock, taken before it is read or written, on a drive shared with
// door nodes (shareMode 1); none elsewhere.
inline std::unique_ptr<LockedFile> LockIfShared(RunContext& run,
                                                std::string_view name) {
  if (!run.installation.shareMode) return nullptr;
  return LockForWriting(run.door, run.files, name);
}

// The read lock of a run that only reads the file, on a shared drive; none
// elsewhere.
inline std::unique_ptr<FileLock> ReadLockIfShared(RunContext& run,
                                                  std::string_view name) {
  if (!run.installation.shareMode) return nullptr;
  return LockForReading(run.door, run.files, name);
}

}  // namespace mq
