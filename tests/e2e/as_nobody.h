// Work done as a second user, for the POSIX tests of what another user's
// run may and may not do: in a forked child, which runs as nobody (uid and
// gid 65534, no other groups) when the test runs as root, and as the
// test's own user otherwise.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>

namespace mq::e2e {

inline constexpr uid_t kNobody = 65534;

// What work gives, in the child.
std::string AsNobody(const std::function<std::string()>& work);

}  // namespace mq::e2e
