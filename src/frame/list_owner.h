// Who a run over a list acts as, decided once, before the list is read or
// anything written (doorlib/process_identity.h):
// - MQUTIL_RUN_AS=USER[:GROUP] names the user (and group) a run as root
//   acts as, ahead of the owner rule; "root" is the sysop's choice to stay
//   root and trust the list as it is. A user or group without an entry is a
//   refused setting (status 2); a group the user is not in, "Permission
//   denied." A run that is not root's ignores it, with one warning.
// - Otherwise a run as root over a list the door's user keeps acts as that
//   user: the first owner other than root of the list's name itself when
//   it is a link, of the list, and of its folder.
// - Where all of those are root's, the run stays root only when no one else
//   can write the list or a folder above it (doorlib/write_trust.h), and
//   not on a network drive, whose mode bits do not tell; otherwise it stops
//   with "Permission denied." and a note that names who can write what, and
//   the ways out.
// Where an identity cannot be taken (no account, the system refuses), the
// run stops with "Permission denied." and a note. In every refusal nothing
// is read or written.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "doorlib/failure.h"
#include "frame/list_file.h"

namespace mq {

struct RunContext;

void ActAsListOwner(RunContext& run, const ListFile& list,
                    Where where = Where::Here());

// A run that stays root reads the list it checked: where the file read is
// another than the one the checks looked at (door nodes replace the list
// on every write), the new one is checked again, and the run refused with
// "Permission denied." unless it passes.
void RecheckAListReplacedMeanwhile(RunContext& run, const ListFile& list,
                                   const std::optional<OpenedFacts>& read,
                                   Where where = Where::Here());

// A run that stays root follows no link another user owns to any file it
// writes: before the first write it walks to each of them, and a link
// another user owns on the way stops it with "Permission denied." and a
// note naming the link (file_system.h's CheckWrite). A backup's name is
// replaced, not followed, where it is a link. A run that is not root's
// checks nothing here.
struct NameToWrite {
  std::string name;
  bool linkReplaced = false;
};
void RefuseOtherUsersLinks(RunContext& run,
                           const std::vector<NameToWrite>& names,
                           Where where = Where::Here());

}  // namespace mq
