// DOS names (doorlib/dos_names.h) as this system's paths: one declaration,
// each platform's own definitions (posix/host_paths.cc, windows/
// host_paths.cc). A path is the system's own text: bytes on POSIX, UTF-16
// on Windows.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "doorlib/dos_names.h"
#include "doorlib/failure.h"

namespace mq {

#ifdef _WIN32
using HostText = std::wstring;
#else
using HostText = std::string;
#endif

// The path a DOS name stands for. Fails as ParseDosName does, and with
// "Path not found." for a drive letter that stands for no folder.
HostText HostPath(std::string_view name, const DriveMap& drives,
                  Where where = Where::Here());
// The same, or nothing where HostPath fails: such a name stands for no
// file, which is all a look at a name's facts needs to know.
inline std::optional<HostText> HostPathIfAny(std::string_view name,
                                             const DriveMap& drives) {
  try {
    return HostPath(name, drives);
  } catch (const Failure&) {
    return std::nullopt;
  }
}
// The folder of a path ("." for a bare name) and its last component.
HostText FolderOf(const HostText& path);
HostText BaseOf(const HostText& path);
// The path made whole: a relative one follows the current folder.
HostText FullPath(const HostText& path);

}  // namespace mq
