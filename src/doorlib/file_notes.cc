/*
 * Words the notes that explain a file failure when the code alone would mislead, and throws the
 * one for a folder that could not be flushed. The other functions only return text, which a file
 * layer can attach to its own failure.
 */
#include "doorlib/file_notes.h"

#include "doorlib/dos_names.h"

namespace mq {

std::string FolderRefusedNote(std::string_view folder, std::string_view user,
                              bool readOnly) {
  std::string who(user);
  // The two endings share the tail: "does not let door make the new file there", or "so door
  // cannot make the new file there".
  return "The folder " + std::string(folder) +
         (readOnly ? " is on a read-only file system, so " + who + " cannot"
                   : " does not let " + who) +
         " make the new file there: every file is written beside the old "
         "one, then renamed over it.";
}

std::string UnmappedDriveNote(char letter) {
  // DriveVariable also names what DriveMap reads, so the advice and the lookup cannot drift apart.
  return "No folder stands for drive " + std::string(1, letter) +
         ": here; set " + DriveVariable(letter) +
         " to the folder it stands for.";
}

std::string MissingFolderNote(std::string_view folder) {
  return "There is no folder " + std::string(folder) + ".";
}

std::string OtherUsersLinkNote(std::string_view link, std::string_view owner,
                               std::string_view account) {
  // An owner with no account name gets the placeholder USER in the suggested setting.
  return std::string(link) + " is a symbolic link that " + std::string(owner) +
         " owns. A run as root follows no link another user owns, so that "
         "no one else can lead its reads and writes elsewhere: put the file "
         "or folder itself there, or set MQUTIL_RUN_AS=" +
         std::string(account.empty() ? "USER" : account) +
         " to run as that user. Nothing was written through it.";
}

std::string UncNameNote() {
  return "A name that starts with \\\\ names a share on a Windows network, "
         "which this system does not reach by that name: name the folder "
         "the share is mounted on, or a drive letter mapped to it with "
         "MQUTIL_DRIVE_X.";
}

void FailFolderNotFlushed(FileRef file, Where where) {
  // The name is copied first because file is moved into the failure before the note is built.
  std::string given = file.given;
  throw Failure::Of(code::kDeviceIo, std::move(file), where)
      .Noting(given +
              " is in place, but may not be on disk yet: its folder could "
              "not be flushed.");
}

}  // namespace mq
