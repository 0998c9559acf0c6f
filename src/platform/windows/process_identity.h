// Who a run acts as on Windows: it keeps the identity it was started with.
// The access a run has is its account's, and a scheduled task names the
// account it runs as; there is no superuser whose writes the list could
// steer.
#pragma once

#include "doorlib/process_identity.h"

namespace mq {

class WindowsIdentity : public ProcessIdentity {
 public:
  bool IsSuperuser() override { return false; }
  std::optional<std::string> BecomeUser(uint32_t) override {
    return "a run on Windows keeps its identity";
  }
};

}  // namespace mq
