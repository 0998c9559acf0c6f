// The names of this program's temporary files: a new file is written beside
// the one it replaces under the name ".NAME.mq-XXXXXX" (six letters or
// digits), or, where that would pass the system's limit on a name,
// ".mq-HHHHHHHH-XXXXXX" with HHHHHHHH a hash of NAME. Either way the name
// tells which file it belongs to, so that a writer can clear away the
// leftovers of its own file and a purge never takes one for a player's file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace mq {

// The longest name a folder entry may have.
inline constexpr size_t kLongestName = 255;
// The random characters at the end of a temporary name.
inline constexpr size_t kTemporaryRandomChars = 6;

// What comes before the six random characters, for the file named base.
std::string TemporaryPrefix(std::string_view base);

// True for a temporary file of this program's, of any file.
bool IsTemporaryName(std::string_view name);
// True for a temporary file of the file named base.
bool IsTemporaryNameOf(std::string_view name, std::string_view base);

// The note of a failure to make a temporary file that its folder refused
// (no permission to write there, or a read-only file system), naming the
// folder and the user the run acts as: the file's own name is no help.
std::string FolderRefusedNote(std::string_view folder, std::string_view user,
                              bool readOnly);

}  // namespace mq
