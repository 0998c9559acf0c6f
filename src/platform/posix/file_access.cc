#include "platform/posix/file_access.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/posix/accounts.h"

namespace mq {
namespace {

// The POSIX access control list, and no other attribute (security.* and
// trusted.* are the system's and the administrator's to set).
constexpr char kAccessList[] = "system.posix_acl_access";

ssize_t AccessListOf(const Original& old, char* list, size_t size) {
  return old.fd >= 0 ? ::fgetxattr(old.fd, kAccessList, list, size)
                     : ::getxattr(old.path.c_str(), kAccessList, list, size);
}

// The old file's access control list goes to the new file. A file without
// one, or on a file system without them, gives the new file none, not even
// the one the folder's default list gave it. False when the list cannot be
// read or given.
bool CarryAccessList(int made, const Original& old) {
  std::vector<char> list(256);
  ssize_t size;
  while ((size = AccessListOf(old, list.data(), list.size())) < 0 &&
         errno == ERANGE) {
    list.resize(list.size() * 4);  // grown meanwhile
  }
  if (size >= 0) {
    return ::fsetxattr(made, kAccessList, list.data(),
                       static_cast<size_t>(size), 0) == 0;
  }
  if (errno != ENODATA && errno != ENOTSUP) return false;
  return ::fremovexattr(made, kAccessList) == 0 || errno == ENODATA ||
         errno == ENOTSUP;
}

std::string BitRefused(const Original& old, const char* bit) {
  return old.given + " has the " + bit +
         " bit, which the system would not give the new file";
}

}  // namespace

AccessOutcome KeepOwner(int made, const struct stat& madeInfo,
                        const Original& old) {
  const struct stat& info = old.info;
  bool ownerKept = madeInfo.st_uid == info.st_uid;
  if (!ownerKept || madeInfo.st_gid != info.st_gid) {
    if (::fchown(made, info.st_uid, info.st_gid) == 0) {
      ownerKept = true;
    } else if (madeInfo.st_gid != info.st_gid &&
               ::fchown(made, -1, info.st_gid) != 0) {
      return {0, old.given + " belongs to the group " +
                     GroupNamed(info.st_gid) + ", which " +
                     UserNamed(::geteuid()) + " cannot give the new file."};
    }
  }
  if ((info.st_mode & S_ISUID) && !ownerKept) {
    return {0, old.given + " has the set-user-ID bit and belongs to " +
                   UserNamed(info.st_uid) + ": the new file would be " +
                   UserNamed(::geteuid()) + "'s."};
  }
  return {};
}

AccessOutcome KeepPermissions(int made, const Original& old) {
  const struct stat& info = old.info;
  if (::fchmod(made, info.st_mode & 07777) != 0) return {errno, ""};
  if (!CarryAccessList(made, old)) {
    return {0, old.given +
                   "'s access control list could not be "
                   "given to the new file."};
  }
  // The system drops a set-group-ID bit, without a word, for a writer who
  // is not in the file's group (on a change of mode or of access list).
  struct stat now {};
  if (::fstat(made, &now) != 0) return {errno, ""};
  if ((info.st_mode & S_ISUID) && !(now.st_mode & S_ISUID)) {
    return {0, BitRefused(old, "set-user-ID") + "."};
  }
  if ((info.st_mode & S_ISGID) && !(now.st_mode & S_ISGID)) {
    return {0, BitRefused(old, "set-group-ID") + ": " + UserNamed(::geteuid()) +
                   " is not in its group " + GroupNamed(info.st_gid) + "."};
  }
  return {};
}

mode_t NewFileMode() {
  static const mode_t mode = [] {
    mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
  }();
  return mode;
}

}  // namespace mq
