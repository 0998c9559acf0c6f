// Who a run acts as on POSIX: the superuser is effective user 0, and it
// becomes another user with initgroups, setgid and setuid, which leave it
// no way back. Who else may write a path is read from its mode, owner and
// access control list (write_access.cc).
#pragma once

#include <optional>

#include "doorlib/process_identity.h"

namespace mq {

class PosixIdentity : public ProcessIdentity {
 public:
  bool IsSuperuser() override;
  std::optional<std::string> BecomeUser(uint32_t user,
                                        std::optional<uint32_t> group) override;
  std::optional<Account> AccountNamed(const std::string& name) override;
  std::optional<uint32_t> GroupNamed(const std::string& name) override;
  std::vector<PathAccess> AccessOnTheWay(const std::string& path) override;
  std::optional<std::string> NetworkDriveOf(const std::string& path) override;

 private:
  // Asked once, and again only after BecomeUser: nothing else changes it.
  std::optional<bool> superuser_;
};

}  // namespace mq
