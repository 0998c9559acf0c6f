// The list a run works on, named once at the top of its action: the name
// the file layer is given (word 1, upper-cased), the name as typed for
// messages, the path it stands for, and what it stands for (its file, its
// folder, their owners). Every step of the action takes this one value, so
// that none parses or resolves the name anew for its own purposes.
#pragma once

#include <optional>
#include <string>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq {

struct RunContext;

struct ListFile {
  std::string name;   // as the file layer is given it
  std::string typed;  // as typed, for messages (VisibleText)
  FileRef ref;        // name and resolved path
  NameFacts facts;    // as they were when the action began
  // Its backup's name with MQUTIL_BACKUP=1 (doorlib/backup.h).
  std::optional<std::string> backup;
};

// The list of that name. A name that cannot be resolved keeps its text as
// its path, and fails in the first step that uses it; the run log's line
// names the resolved path where there is one.
ListFile ListNamed(RunContext& run, const std::string& name,
                   const std::string& typed);

}  // namespace mq
