// What a file layer's failures say beyond their code, in one wording for
// every layer: where the file is not at fault (its folder, an unmapped
// drive, a UNC name off Windows), and what a failed folder flush leaves.
#pragma once

#include <string>
#include <string_view>

#include "doorlib/failure.h"

namespace mq {

// The note of a failure to make a new file that its folder refused (no
// permission to write there, or a read-only file system), naming the
// folder and the user the run acts as: the file's own name is no help.
std::string FolderRefusedNote(std::string_view folder, std::string_view user,
                              bool readOnly);

// The note of a name that starts at a drive letter no variable maps.
std::string UnmappedDriveNote(char letter);

// The note of a UNC name (\\SERVER\SHARE\NAME) on a system that has none.
std::string UncNameNote();

// The note of the first folder on a file's way that is not there.
std::string MissingFolderNote(std::string_view folder);

// The note of a symbolic link that a run as root does not follow, as
// another user (owner: "user door (uid 1001)"; account: "door", or empty
// where the user has none) owns it.
std::string OtherUsersLinkNote(std::string_view link, std::string_view owner,
                               std::string_view account);

// A file put in place whose folder could not be flushed: "Comm Port I/O
// Error.", with a note that the file is in place but may not be on disk
// yet.
[[noreturn]] void FailFolderNotFlushed(FileRef file,
                                       Where where = Where::Here());

}  // namespace mq
