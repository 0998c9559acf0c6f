// DOS names as POSIX paths. The name's components are joined with slashes
// after where it starts: the current folder, the root, or the folder a
// drive letter is mapped to by MQUTIL_DRIVE_X ("Path not found.", with a
// note naming the variable, for a letter that is not mapped). POSIX tells
// case apart, so each component that does not exist as given is looked up
// in its folder ignoring case (MatchingName); a component not found so, and
// every one after it, stays as given.
#pragma once

#include <string>
#include <string_view>

#include "doorlib/dos_names.h"

namespace mq {

std::string HostPath(std::string_view name, const DriveMap& drives,
                     Where where = Where::Here());
// The folder of a path ("." for a bare name) and its last component.
std::string FolderOf(const std::string& path);
std::string BaseOf(const std::string& path);
// The path made absolute: a relative one follows the current folder.
std::string FullPath(const std::string& path);
// The file a path stands for: a symbolic link is followed to its target.
std::string FollowLink(const std::string& path);

}  // namespace mq
