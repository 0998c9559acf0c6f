// Users and groups from the system's account database, one look each, and
// as messages name them: "user door (uid 1001)", "door (gid 1001)"; the
// number alone for one without an entry.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace mq {

// A user's entry: who, the user's own group, and the account name.
struct UserEntry {
  uid_t user = 0;
  gid_t group = 0;
  std::string name;
};

// The entry of a user by number, or by name; nullopt for none.
std::optional<UserEntry> UserEntryOf(uid_t user);
std::optional<UserEntry> UserEntryNamed(const std::string& name);
// The name of a group, and the group of a name; nullopt for none.
std::optional<std::string> GroupNameOf(gid_t group);
std::optional<gid_t> GroupIdNamed(const std::string& name);

// The account name of the user; nullopt for none.
std::optional<std::string> AccountNameOf(uid_t user);

// "user NAME (uid N)", or "uid N".
std::string UserNamed(uid_t user);
// "NAME (gid N)", or "gid N".
std::string GroupNamed(gid_t group);

}  // namespace mq
