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
// A temporary name for the file named base, its random characters drawn
// anew on each call.
std::string TemporaryName(std::string_view base);

// True for a temporary file of this program's, of any file.
bool IsTemporaryName(std::string_view name);
// True for a temporary file of the file named base. ignoringCase compares
// base's letters a to z without regard to case, as a layer must whose
// folders find names so: its file may be named in another case than the
// one its temporary files were made under.
bool IsTemporaryNameOf(std::string_view name, std::string_view base,
                       bool ignoringCase = false);

// Whether the writer of a file clears away a leftover of its temporary
// names (a kill leaves one): only a regular file, and every one while the
// writer holds the file's lock (no other writer of the file can be making
// one then), else only one older than a day. ageSeconds is how long before
// the writer's own new file was made the leftover was last written, both
// times as the file system keeps them (replacement.h).
bool IsLeftoverToClear(bool regular, double ageSeconds, bool lockHeld);

}  // namespace mq
