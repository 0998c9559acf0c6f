// The create action, step by step: as root, the identity of the list's
// owner is taken (list_owner.h); the definition file is read, the dialogue
// asks (warning first when a list with entries would be replaced), a
// bulletin name that stands for the list or for the other bulletin is
// refused (run_files.h), the headings are built and, with MQUTIL_BACKUP=1,
// the old list kept as its backup under the lock of the write (the warning
// says where), the new score file is written; then the definition file is
// deleted, a line says
// what was created, and one line for each setting says what it holds (the
// kind, the file limit, the bulletin's positions, the reset, the bulletins
// and their number). Declining
// at the first question deletes the definition file too; a failure or an
// interrupt keeps it, so that the create can be run again. A missing
// definition file gives the create-first message, after a line on the local
// screen that names it.
#pragma once

#include <string>

namespace mq {

struct RunContext;

// The run's exit status: 0, or 53 when the definition file is missing.
int RunCreate(RunContext& run, const std::string& scoreFileName,
              const std::string& typedName);

}  // namespace mq
