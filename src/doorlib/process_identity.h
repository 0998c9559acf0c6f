// Who a run acts as. A nightly event often runs as the superuser, while the
// list is written by the door, which runs as a less trusted user: the names
// in the list (bulletins, player files), and any link the door's user
// plants at them, must not steer the superuser's writes. Such a run takes
// the identity of the list's owner before it reads or writes anything, and
// can then do nothing the door's user could not.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "doorlib/file_system.h"

namespace mq {

class ProcessIdentity {
 public:
  virtual ~ProcessIdentity() = default;
  // True for a run as the superuser (POSIX: effective user 0); never on
  // Windows, whose runs keep the identity they were started with.
  virtual bool IsSuperuser() = 0;
  // Takes the identity of the user, for good: the user's supplementary
  // groups, its group, then the user itself. nullopt once done; otherwise
  // why not ("uid 1234 has no account").
  virtual std::optional<std::string> BecomeUser(uint32_t user) = 0;
};

// The owner a superuser's run over the named file acts as: the first owner
// other than the superuser (0) of the name itself when it is a link, of the
// file, and of the folder holding the name; nullopt when all of them are
// the superuser's or unknown.
std::optional<uint32_t> OwnerToActAs(const NameFacts& facts);

}  // namespace mq
