// Who may use a file, as the Windows layer carries it from an old file to
// the new one that replaces it: its attributes (hidden, system, archive,
// not indexed; read-only never gets this far), its access control list and
// its owner where the system lets this user give one.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "platform/windows/handle.h"

namespace mq {

// The attributes a new file is made with, to be as the old one (its facts,
// nullopt for none) is.
DWORD KeptAttributes(const std::optional<FileFacts>& old);

// The old file's access control list, and its owner where the system lets
// this user give one, given to the new file made: ERROR_SUCCESS, or the
// error that kept the list from being set, which the caller reports before
// anything is renamed, as the old file's readers and writers could
// otherwise be shut out. A file system without access lists gives none.
DWORD CarryAccessOver(HANDLE old, HANDLE made);

// "user NAME", or "this user" where the system does not say.
std::string ThisUser();

}  // namespace mq
