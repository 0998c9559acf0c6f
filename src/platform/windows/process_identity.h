// Who a run acts as on Windows: it keeps the identity it was started with.
// The access a run has is its account's, and a scheduled task names the
// account it runs as; there is no superuser whose writes the list could
// steer, so nothing here is ever asked of it.
#pragma once

#include "doorlib/process_identity.h"

namespace mq {

class WindowsIdentity : public ProcessIdentity {
 public:
  bool IsSuperuser() override { return false; }
  std::optional<std::string> BecomeUser(uint32_t,
                                        std::optional<uint32_t>) override {
    return "a run on Windows keeps its identity";
  }
  std::optional<Account> AccountNamed(const std::string&) override {
    return std::nullopt;
  }
  std::optional<uint32_t> GroupNamed(const std::string&) override {
    return std::nullopt;
  }
  std::vector<PathAccess> AccessOnTheWay(const std::string&) override {
    return {};
  }
  std::optional<std::string> NetworkDriveOf(const std::string&) override {
    return std::nullopt;
  }
};

}  // namespace mq
