// Who a run acts as. A nightly event often runs as the superuser, while the
// list is written by the door, which runs as a less trusted user: the names
// in the list (bulletins, player files), and any link the door's user
// plants at them, must not steer the superuser's writes. Such a run takes
// the identity of the list's owner before it reads or writes anything, and
// can then do nothing the door's user could not; where the list's owner is
// the superuser, it goes on as the superuser only when no one else can
// write the list or a folder above it (write_trust.h). MQUTIL_RUN_AS names
// the user to act as instead.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "doorlib/file_system.h"

namespace mq {

// Someone other than the superuser who may write a file or a folder.
struct OtherWriter {
  enum class Kind {
    kOwner,        // its owner
    kGroup,        // its group, by the group's write permission
    kEveryone,     // the write permission of all others
    kListedUser,   // a user its access control list lets write
    kListedGroup,  // a group its access control list lets write
  };
  Kind kind = Kind::kOwner;
  uint32_t id = 0;  // the user's or the group's
  // "user door (uid 1001)", "the group door (gid 1001)", "everyone".
  std::string named;
  // The account or group name alone ("door"); empty where it has none.
  std::string account;
};

// A file or a folder on a path, as the system tells it.
struct PathAccess {
  std::string path;
  bool folder = false;
  bool sticky = false;  // a folder whose entries only their owners may move
  uint32_t owner = 0;
  std::vector<OtherWriter> others;  // who but the superuser may write it
};

// A user's account: what MQUTIL_RUN_AS names.
struct Account {
  uint32_t user = 0;
  std::string name;
  std::vector<uint32_t> groups;  // its own group first, then the others
};

class ProcessIdentity {
 public:
  virtual ~ProcessIdentity() = default;
  // True for a run as the superuser (POSIX: effective user 0); never on
  // Windows, whose runs keep the identity they were started with.
  virtual bool IsSuperuser() = 0;
  // Takes the identity of the user, for good: the user's supplementary
  // groups, its group (or the one given), then the user itself. nullopt
  // once done; otherwise why not ("uid 1234 has no account").
  virtual std::optional<std::string> BecomeUser(
      uint32_t user, std::optional<uint32_t> group = std::nullopt) = 0;
  // The account of that name, and the group of that name.
  virtual std::optional<Account> AccountNamed(const std::string& name) = 0;
  virtual std::optional<uint32_t> GroupNamed(const std::string& name) = 0;
  // The file or folder at an absolute path, then each folder above it up
  // to the root, links on the way followed; where the path has no file,
  // the nearest folder above it that is there first. Ends early where the
  // system cannot tell.
  virtual std::vector<PathAccess> AccessOnTheWay(const std::string& path) = 0;
  // The kind of a network file system the path lies on ("nfs", "cifs"),
  // where mode bits do not tell who may write it; nullopt for a local one.
  virtual std::optional<std::string> NetworkDriveOf(
      const std::string& path) = 0;
};

// The owner a superuser's run over the named file acts as: the first owner
// other than the superuser (0) of the name itself when it is a link, of the
// file, and of the folder holding the name; nullopt when all of them are
// the superuser's or unknown.
std::optional<uint32_t> OwnerToActAs(const NameFacts& facts);

}  // namespace mq
