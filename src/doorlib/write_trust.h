// When a superuser's run may trust a file as it is: only where no one but
// the superuser can write it, nor any folder above it, since whoever can
// write the list chooses where the run writes (its lines 2 and 3 are file
// names). The folders looked at go up to the root, or to the first sticky
// folder whose entry on the way is the superuser's: in a sticky folder
// (/tmp) only an entry's owner may move or remove it, so what lies above
// cannot be swapped in by the others who may write there.
//
// Someone else can write a file or folder when it has an owner other than
// the superuser, a group other than the superuser's with write permission,
// write permission for all others (on a folder that is not sticky, for a
// folder), or an access-list entry that lets another user or group write
// after the mask.
#pragma once

#include <optional>
#include <vector>

#include "doorlib/process_identity.h"

namespace mq {

struct OtherWriting {
  PathAccess at;  // the file or folder
  OtherWriter who;
};

// The first file or folder of the chain (AccessOnTheWay) that someone else
// can write, by the rule above; nullopt when none.
std::optional<OtherWriting> FirstOtherWriting(
    const std::vector<PathAccess>& chain);

}  // namespace mq
