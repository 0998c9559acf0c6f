#include "frame/list_file.h"

#include "doorlib/backup.h"
#include "frame/run_context.h"

namespace mq {

ListFile ListNamed(RunContext& run, const std::string& name,
                   const std::string& typed) {
  ListFile list{name, typed, {name, name}, {}, std::nullopt};
  try {
    list.ref.resolved = run.files.Resolve(name);
    run.log.Resolved(list.ref.resolved);
  } catch (const Failure&) {
    // the name as typed stays, and the step that uses it fails
  }
  list.facts = run.files.Identify(name);
  if (run.installation.backup) list.backup = BackupNameOf(run.files, name);
  return list;
}

}  // namespace mq
