// DOS names as Windows paths. The name's components are joined with
// backslashes after where it starts: the current folder, the root of the
// current drive, a drive mapped by MQUTIL_DRIVE_X to a folder, or else the
// real drive X: ("Path not found." when there is none). Windows itself finds
// names without regard to case, so nothing is looked up here.
#pragma once

#include <string>
#include <string_view>

#include "doorlib/dos_names.h"

namespace mq {

std::wstring HostPath(std::string_view name, const DriveMap& drives,
                      Where where = Where::Here());
// The folder of a path ("." for a bare name) and its last component.
std::wstring FolderOf(const std::wstring& path);
std::wstring BaseOf(const std::wstring& path);
// The path made whole (current folder and drive filled in).
std::wstring FullPath(const std::wstring& path);

}  // namespace mq
