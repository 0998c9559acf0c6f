// One backup generation of a file the program replaces (the list): a copy
// of the file as it was, beside it, under its name on disk with ".bak"
// added. The copy is made just before the write that replaces the file, by
// the same road as every write (file_system.h): written beside its name,
// flushed and put in place, so that a failure or a kill at any moment
// leaves the old backup or the new one, and the file itself as it was; its
// folder is flushed before the write goes on, so the backup is on disk
// before the file changes. It takes the file's owner, permissions and
// access list, and replaces a link planted at its name instead of writing
// through it.
#pragma once

#include <string>
#include <string_view>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq {

class Door;

// The name of the file's backup: its folder as the name gives it, its last
// component as it is on disk (or as given, where it cannot be resolved),
// and ".bak": "C:\DOORS\scores.scr.bak" for "C:\DOORS\SCORES.SCR".
std::string BackupNameOf(FileSystem& files, const std::string& name);
// The same, of a name already resolved to path.
std::string BackupNameOf(const std::string& name, std::string_view path);

// Keeps a copy of the file as it is now under backupName, read through the
// lock of the write about to replace it where there is one, so that it is
// exactly the file that write replaces. False, and nothing written, when no
// file has the name.
bool KeepBackup(Door& door, FileSystem& files, const std::string& name,
                const std::string& backupName, LockedFile* lock,
                Where where = Where::Here());

}  // namespace mq
