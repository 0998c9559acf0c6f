// A run as the superuser over a list that the door's user keeps acts as
// that user: the first owner other than the superuser of the list's name
// itself when it is a link, of the list, and of its folder. It takes that
// identity before the list is read or anything written, so that nothing the
// list names, and no link planted there, can steer the superuser's writes.
// A run that is not the superuser's, or a list whose name, file and folder
// are all the superuser's, goes on as it is. Where the identity cannot be
// taken (no account, the system refuses), the run stops with "Permission
// denied." and a note, before anything is read or written.
#pragma once

#include <string>

#include "doorlib/failure.h"
#include "frame/list_file.h"

namespace mq {

struct RunContext;

void ActAsListOwner(RunContext& run, const ListFile& list,
                    Where where = Where::Here());

}  // namespace mq
