// The create action, step by step: the definition file is read and
// deleted, the dialogue asks, the headings are built and the new score file
// is written. A missing definition file gives the create-first message and
// writes nothing.
#pragma once

#include <string>

namespace mq {

struct RunContext;

void RunCreate(RunContext& run, const std::string& scoreFileName);

}  // namespace mq
