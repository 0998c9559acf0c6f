// Who a run acts as on POSIX: the superuser is effective user 0, and it
// becomes another user with initgroups, setgid and setuid, which leave it
// no way back.
#pragma once

#include "doorlib/process_identity.h"

namespace mq {

class PosixIdentity : public ProcessIdentity {
 public:
  bool IsSuperuser() override;
  std::optional<std::string> BecomeUser(uint32_t user) override;
};

}  // namespace mq
