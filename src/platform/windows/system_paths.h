// The paths the Windows file layer hands the system, beside the names
// messages show (platform/host_paths.h gives the path a DOS name stands
// for). Every path the layer passes to a call is its SystemPath: whole,
// normalised as Windows normalises a name, and then in the \\?\ form,
// which no limit of MAX_PATH (260 characters) applies to.
#pragma once

#include <string>

namespace mq {

// A path as the system is to be given it. It is made whole first
// (GetFullPathNameW: the current folder, "." and "..", "/" and runs of
// separators, the dots and blanks that end a name, all as Windows takes
// them), since the \\?\ form turns that off: C:\DOORS\X becomes
// \\?\C:\DOORS\X, \\SERVER\SHARE\X becomes \\?\UNC\SERVER\SHARE\X, and a
// name already in the \\?\ or \\.\ form (a device's) stays as it is.
std::wstring SystemPath(const std::wstring& path);

// A SystemPath as messages show it: without the \\?\ it was given.
std::wstring ShownPath(const std::wstring& path);

// The NT name of a SystemPath (\??\C:\X), as a rename by handle
// takes it.
std::wstring NtPath(const std::wstring& path);

// A name in a folder: one backslash between them, also after a root such
// as \\?\C:\, where the \\?\ form would keep a second one.
std::wstring InFolder(const std::wstring& folder, const std::wstring& name);

}  // namespace mq
