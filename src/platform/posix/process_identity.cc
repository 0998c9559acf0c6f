#include "platform/posix/process_identity.h"

#include <grp.h>
#include <pwd.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

namespace mq {
namespace {

std::string Refused(const char* what, int errorNumber) {
  return std::string("the system refused ") + what + " (" +
         ::strerror(errorNumber) + ")";
}

}  // namespace

bool PosixIdentity::IsSuperuser() {
  if (!superuser_) superuser_ = ::geteuid() == 0;
  return *superuser_;
}

std::optional<std::string> PosixIdentity::BecomeUser(
    uint32_t user, std::optional<uint32_t> group) {
  superuser_.reset();
  std::string uid = "uid " + std::to_string(user);
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd account {};
  struct passwd* found = nullptr;
  int error = ::getpwuid_r(static_cast<uid_t>(user), &account, buffer.data(),
                           buffer.size(), &found);
  if (error != 0 || !found) return uid + " has no account";
  gid_t gid = group ? static_cast<gid_t>(*group) : account.pw_gid;
  // Groups first: once the user is given up, nothing else can be changed.
  if (::initgroups(account.pw_name, gid) != 0) {
    return Refused(("the groups of " + uid).c_str(), errno);
  }
  if (::setgid(gid) != 0) {
    return Refused(("the group of " + uid).c_str(), errno);
  }
  if (::setuid(static_cast<uid_t>(user)) != 0) {
    return Refused(("the identity of " + uid).c_str(), errno);
  }
  // setuid as the superuser sets the real, effective and saved user alike;
  // a way back would mean it did not.
  if (::geteuid() != user || ::getuid() != user || ::setuid(0) == 0) {
    return "the identity of " + uid + " could not be taken for good";
  }
  return std::nullopt;
}

std::optional<Account> PosixIdentity::AccountNamed(const std::string& name) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(),
                   &found) != 0 ||
      !found) {
    return std::nullopt;
  }
  Account account{found->pw_uid, found->pw_name, {}};
  int count = 64;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  while (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) <
         0) {
    groups.resize(static_cast<size_t>(count) * 2);
    count = static_cast<int>(groups.size());
  }
  account.groups.push_back(found->pw_gid);
  for (int i = 0; i < count; ++i) {
    if (groups[static_cast<size_t>(i)] != found->pw_gid) {
      account.groups.push_back(groups[static_cast<size_t>(i)]);
    }
  }
  return account;
}

std::optional<uint32_t> PosixIdentity::GroupNamed(const std::string& name) {
  std::vector<char> buffer(16384);
  struct group entry {};
  struct group* found = nullptr;
  if (::getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(),
                   &found) != 0 ||
      !found) {
    return std::nullopt;
  }
  return found->gr_gid;
}

}  // namespace mq
