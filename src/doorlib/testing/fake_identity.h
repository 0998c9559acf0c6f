// Who a test run acts as: the superuser or not, as the test says; the
// users it became are recorded, and a switch can be made to be refused.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "doorlib/process_identity.h"

namespace mq::testing {

class FakeIdentity : public ProcessIdentity {
 public:
  bool IsSuperuser() override { return superuser; }
  std::optional<std::string> BecomeUser(uint32_t user) override {
    if (refusal) return refusal;
    became.push_back(user);
    superuser = false;
    return std::nullopt;
  }

  bool superuser = false;
  std::optional<std::string> refusal;  // why a switch is refused
  std::vector<uint32_t> became;
};

}  // namespace mq::testing
