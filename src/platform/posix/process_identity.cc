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

bool PosixIdentity::IsSuperuser() { return ::geteuid() == 0; }

std::optional<std::string> PosixIdentity::BecomeUser(uint32_t user) {
  std::string uid = "uid " + std::to_string(user);
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  struct passwd account {};
  struct passwd* found = nullptr;
  int error = ::getpwuid_r(static_cast<uid_t>(user), &account, buffer.data(),
                           buffer.size(), &found);
  if (error != 0 || !found) return uid + " has no account";
  // Groups first: once the user is given up, nothing else can be changed.
  if (::initgroups(account.pw_name, account.pw_gid) != 0) {
    return Refused(("the groups of " + uid).c_str(), errno);
  }
  if (::setgid(account.pw_gid) != 0) {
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

}  // namespace mq
