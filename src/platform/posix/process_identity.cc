/*
 * Answers whether the process acts as the superuser, switches it to another user, and turns
 * account and group names into ids with the lookups of accounts.h. The superuser answer is kept
 * between calls, and the switch drops it. Switching goes from the groups to the group to the user,
 * stops at the first step refused, and returns text for a refusal and nothing on success.
 */
#include "platform/posix/process_identity.h"

#include <grp.h>
#include <pwd.h>
#include <string.h>
#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/posix/accounts.h"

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
  // Dropped before the first step, so that IsSuperuser asks again even if a later step fails
  // halfway.
  superuser_.reset();
  std::string uid = "uid " + std::to_string(user);
  std::optional<UserEntry> account = UserEntryOf(static_cast<uid_t>(user));
  if (!account) return uid + " has no account";
  gid_t gid = group ? static_cast<gid_t>(*group) : account->group;
  // Groups first: once the user is given up, nothing else can be changed.
  if (::initgroups(account->name.c_str(), gid) != 0) {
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
    // Asking for uid 0 ends here as well, since setuid(0) then succeeds.
    return "the identity of " + uid + " could not be taken for good";
  }
  return std::nullopt;
}

std::optional<Account> PosixIdentity::AccountNamed(const std::string& name) {
  std::optional<UserEntry> entry = UserEntryNamed(name);
  if (!entry) return std::nullopt;
  Account account{entry->user, entry->name, {entry->group}};
  int count = 64;
  std::vector<gid_t> groups(static_cast<size_t>(count));
  // A result below 0 means the list was too small, and count then holds the number needed: with
  // 100 groups the try with 64 fails, the list grows to 200 and the next try fits.
  while (::getgrouplist(entry->name.c_str(), entry->group, groups.data(),
                        &count) < 0) {
    groups.resize(static_cast<size_t>(count) * 2);
    count = static_cast<int>(groups.size());
  }
  for (int i = 0; i < count; ++i) {
    // The account's own group already stands first in account.groups.
    if (groups[static_cast<size_t>(i)] != entry->group) {
      account.groups.push_back(groups[static_cast<size_t>(i)]);
    }
  }
  return account;
}

std::optional<uint32_t> PosixIdentity::GroupNamed(const std::string& name) {
  return GroupIdNamed(name);
}

}  // namespace mq
