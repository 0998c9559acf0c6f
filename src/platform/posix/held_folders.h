// DOS names as the POSIX layer opens them: folder by folder, each folder
// opened relative to the one before it (openat, never following a link by
// itself) and held open for the rest of the run, so that a run reads and
// writes in the folders it found, whatever is renamed or swapped meanwhile.
// A walk starts at the current folder, the root or a drive's folder, which
// is walked from the root (or the current folder) component by component
// too; each component of the name is found by doorlib/name_finding.h's
// rule. A symbolic link met anywhere on the way (by the name as given, as
// found ignoring case, or on the way of another link's target) passes
// through PassLink before it is followed, as the system would follow it;
// ".." is the system's own step up from the folder reached. At the name
// itself a link is followed to the file it names, or taken as a name (a
// copy replaces it, a log refuses it).
//
// A folder once found is found again without a look at the system: a run
// walks to the same folders for each of its files.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doorlib/dos_names.h"
#include "doorlib/failure.h"
#include "doorlib/file_system.h"
#include "platform/posix/descriptor.h"

namespace mq {

// A folder held open for the run.
class HeldFolder {
 public:
  // The descriptor to open names in (AT_FDCWD for the current folder).
  int at() const { return fd_.get() < 0 ? AT_FDCWD : fd_.get(); }
  // Where it is, its links followed, as a path ("" the current folder).
  const std::string& path() const { return path_; }
  // A descriptor that reads the folder (its names, a flush): the held one,
  // or one opened for it once; -1, errno set, where it cannot be opened.
  int Readable();
  // Each of its names, read from the start; none where it cannot be read.
  void ForEachName(const std::function<void(const char*)>& take);
  // Its names that equal name ignoring case.
  std::vector<std::string> NamesLike(std::string_view name);
  // The names of this program's temporary files in it (temporary_names.h),
  // read once for the run, for the leftovers each replacement there
  // clears: one left after that read waits for the next run, and one gone
  // since is found gone when it is looked at.
  const std::vector<std::string>& TemporaryNames();
  std::optional<FileId> Identity();

 private:
  friend class HeldFolders;
  Descriptor fd_;
  bool searchOnly_ = false;  // opened to be passed through, not read
  std::string path_;
  Descriptor readable_;
  std::optional<FileId> id_;
  std::optional<std::vector<std::string>> temporaryNames_;
};

// Where a name's last component is: in a held folder, under the name the
// folder has it by, else as given.
struct HeldName {
  HeldFolder* folder = nullptr;  // nullptr where the folders were not found
  std::string base;
  bool present = false;  // something has base in folder
  struct stat seen {};   // that entry, not followed if a link
  FileRef file;          // the name as given and resolved, for messages
  // The errno of the folder of the name that was not reached (ENOENT for
  // one not there); 0 where folder is found.
  int error = 0;
  // The first folder on the way that is not there, as the walk named it.
  std::string missing;

  int at() const { return folder->at(); }
  // The folder that holds the name, as a whole path (for notes).
  std::string FolderPath() const;
  // Opens base in the folder without following a link there, and only a
  // regular file: without waiting on it (O_NONBLOCK, so that a pipe in its
  // place cannot hang the run; one O_CREAT makes has a new file's
  // permissions), then letting its reads and writes block again. -1, errno
  // set, where the open fails; anything but a regular file is "Path/File
  // access error.". info, where given, takes the open file's facts.
  int Open(int flags, Where where, struct stat* info = nullptr) const;
};

// What to do with a symbolic link at the name itself.
enum class AtTheName { kFollowLink, kTakeAsName };

// A symbolic link a walk meets, before it follows it.
struct MetLink {
  HeldFolder& folder;       // the held folder it is in
  const std::string& name;  // its name there
  const struct stat& link;  // the link itself (its owner: link.st_uid)
  std::string_view given;   // the name being walked, as given
};

// Every link a walk follows passes here first, and a refusal here (a
// Failure) ends the walk: a run as root follows no link that another user
// owns.
void PassLink(const MetLink& link, Where where);

class HeldFolders {
 public:
  explicit HeldFolders(const DriveMap& drives) : drives_(drives) {}
  HeldFolders(const HeldFolders&) = delete;
  HeldFolders& operator=(const HeldFolders&) = delete;

  // The name's folder and last component. A name that cannot be taken
  // apart, or starts at a UNC name or an unmapped drive, fails as HostPath
  // does; error tells of a folder not reached.
  HeldName Find(std::string_view name, AtTheName at, Where where);
  // The same, failing where a folder is not reached: "Path not found." for
  // one not there (with a note naming it) or a file in its place, else by
  // its error.
  HeldName Place(std::string_view name, AtTheName at, Where where);

 private:
  class Walk;
  // What one walk keeps: the links it followed, why it stopped.
  struct Trip {
    std::string_view given;
    Where where;
    int links = 0;
    int tried = 0;  // the errno of the last folder not reached
    int error = 0;  // the errno of the walk, once it has failed
  };
  // The folder of that name in parent, exactly so (a link followed), or
  // nullptr with trip.tried set: ENOTDIR where it is there but no folder.
  HeldFolder* Child(HeldFolder& parent, const std::string& name, Trip& trip);
  // The folder a path leads to from folder, each component exactly so.
  HeldFolder* Follow(HeldFolder& folder, std::string_view path, Trip& trip);
  // The folder of the link's target, once PassLink lets it be followed.
  HeldFolder* ThroughLink(HeldFolder& parent, const std::string& name,
                          const struct stat& link, Trip& trip);
  HeldFolder* Hold(int fd, bool searchOnly, std::string path);
  HeldFolder& Root();
  HeldFolder& Current();
  void LookAtTheName(HeldName& held, const std::string& last);
  void FollowAtTheName(HeldName& held, Trip& trip);

  const DriveMap& drives_;
  std::deque<HeldFolder> folders_;  // stays where it is
  std::map<std::string, HeldFolder*, std::less<>> byPath_;
};

}  // namespace mq
