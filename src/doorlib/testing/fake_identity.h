// Who a test run acts as: the superuser or not, as the test says; the
// users it became are recorded, and a switch can be made to be refused.
// The accounts, groups and who else may write each path are the test's.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doorlib/process_identity.h"

namespace mq::testing {

class FakeIdentity : public ProcessIdentity {
 public:
  bool IsSuperuser() override { return superuser; }
  std::optional<std::string> BecomeUser(
      uint32_t user, std::optional<uint32_t> group) override {
    if (refusal) return refusal;
    became.push_back(user);
    becameGroup = group;
    superuser = false;
    return std::nullopt;
  }
  std::optional<Account> AccountNamed(const std::string& name) override {
    auto it = accounts.find(name);
    if (it == accounts.end()) return std::nullopt;
    return it->second;
  }
  std::optional<uint32_t> GroupNamed(const std::string& name) override {
    auto it = groups.find(name);
    if (it == groups.end()) return std::nullopt;
    return it->second;
  }
  // The chain the test gave for the path, or for the longest folder above
  // it the test named; else the file and one folder, root's alone.
  std::vector<PathAccess> AccessOnTheWay(const std::string& path) override {
    for (std::string at = path;; at = at.substr(0, at.find_last_of("\\/"))) {
      auto it = chains.find(at);
      if (it != chains.end()) return it->second;
      if (at.find_first_of("\\/") == std::string::npos) break;
    }
    return {{path, false, false, 0, {}}, {"/", true, false, 0, {}}};
  }
  std::optional<std::string> NetworkDriveOf(const std::string&) override {
    return networkDrive;
  }

  bool superuser = false;
  std::optional<std::string> refusal;  // why a switch is refused
  std::vector<uint32_t> became;
  std::optional<uint32_t> becameGroup;
  std::map<std::string, Account> accounts;
  std::map<std::string, uint32_t> groups;
  std::map<std::string, std::vector<PathAccess>> chains;
  std::optional<std::string> networkDrive;
};

}  // namespace mq::testing
