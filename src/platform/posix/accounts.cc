#include "platform/posix/accounts.h"

#include <grp.h>
#include <pwd.h>

#include <vector>

namespace mq {

std::optional<std::string> AccountNameOf(uid_t user) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 ||
      !found) {
    return std::nullopt;
  }
  return std::string(found->pw_name);
}

std::optional<std::string> GroupNameOf(gid_t group) {
  std::vector<char> buffer(16384);
  struct group entry {};
  struct group* found = nullptr;
  if (::getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) != 0 ||
      !found) {
    return std::nullopt;
  }
  return std::string(found->gr_name);
}

std::string UserNamed(uid_t user) {
  std::string number = "uid " + std::to_string(user);
  std::optional<std::string> name = AccountNameOf(user);
  return name ? "user " + *name + " (" + number + ")" : number;
}

std::string GroupNamed(gid_t group) {
  std::string number = "gid " + std::to_string(group);
  std::optional<std::string> name = GroupNameOf(group);
  return name ? *name + " (" + number + ")" : number;
}

}  // namespace mq
