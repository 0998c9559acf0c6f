// Users and groups as messages name them, from the system's account
// database: "user door (uid 1001)", "door (gid 1001)"; the number alone for
// one without an entry.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

namespace mq {

// The account name of the user, or of the group; nullopt for none.
std::optional<std::string> AccountNameOf(uid_t user);
std::optional<std::string> GroupNameOf(gid_t group);

// "user NAME (uid N)", or "uid N".
std::string UserNamed(uid_t user);
// "NAME (gid N)", or "gid N".
std::string GroupNamed(gid_t group);

}  // namespace mq
