// Who may use a file, as the POSIX layer carries it from an old file to the
// new one that replaces it: the owner and group, the permission bits with
// the set-id bits, and the POSIX access control list. Without them a door
// running as another user could be locked out of its own list, or others
// let in. The order is the kernel's: the owner first (changing it clears
// the set-id bits), then, once the data is written (a write by a process
// without the right to keep them clears them too), the bits and the list,
// and a look that the set-id bits came through.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace mq {

// The file whose access a new file takes: the file it replaces, open, or a
// copy's original, by its path (another descriptor of a file locked the
// classic way, once closed, would let the lock go). given names it in the
// notes of a refusal.
struct Original {
  struct stat info {};
  int fd = -1;       // -1: read by path
  std::string path;  // where fd is -1
  std::string given;
};

// What a step came to: done, a system error, or a refusal with its note
// (the new file cannot be as the old one is).
struct AccessOutcome {
  int error = 0;
  std::string refusal;
};

// The owner and group of old given to the new file made (its facts in
// made). Only the superuser may give a file away, so another user's file
// becomes the writer's; its group, though, must stay, and a set-user-ID
// bit may not pass to the writer.
AccessOutcome KeepOwner(int made, const struct stat& madeInfo,
                        const Original& old);
// After the data: old's permission and set-id bits, then its access list,
// then the look that both set-id bits are as old has them.
AccessOutcome KeepPermissions(int made, const Original& old);

// The permission bits a new file gets: 0666 less the process's umask.
mode_t NewFileMode();

}  // namespace mq
