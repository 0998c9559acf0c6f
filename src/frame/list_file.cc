#include "frame/list_file.h"

#include "doorlib/backup.h"
#include "frame/run_context.h"

namespace mq {

ListFile ListNamed(RunContext& run, const std::string& name,
                   const std::string& typed) {
  ListFile list{name, typed, {name, name}, {}, std::nullopt};
  bool resolved = false;
  try {
    list.ref.resolved = run.files.Resolve(name);
    run.log.Resolved(list.ref.resolved);
    resolved = true;
  } catch (const Failure&) {
    // the name as typed stays, and the step that uses it fails
  }
  list.facts = run.files.Identify(name);
  if (run.installation.backup) {
    // A name that cannot be resolved has its backup beside it as given.
    list.backup =
        resolved ? BackupNameOf(name, list.ref.resolved) : name + ".bak";
  }
  return list;
}

}  // namespace mq
