// Who besides the superuser may write a file and the folders above it
// (doorlib/write_trust.h), read from the mode, the owner and the POSIX
// access control list (system.posix_acl_access: a version, then entries
// of a tag, permissions and an id, little-endian), and whether a path lies
// on a network file system, whose mode bits another machine decides.
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <sys/xattr.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/host_paths.h"
#include "platform/posix/accounts.h"
#include "platform/posix/process_identity.h"

namespace mq {
namespace {

using Kind = OtherWriter::Kind;

constexpr unsigned kWrite = 2;

OtherWriter UserWriter(Kind kind, uid_t user, const char* how) {
  return {kind, user, UserNamed(user) + how, AccountNameOf(user).value_or("")};
}

OtherWriter GroupWriter(Kind kind, gid_t group, const char* how) {
  return {kind, group, "the group " + GroupNamed(group) + how,
          GroupNameOf(group).value_or("")};
}

uint32_t Little(const unsigned char* bytes, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// The writers an access control list lets in, after its mask; false where
// the file has no list (or none the system shows).
bool ListedWriters(const std::string& path, const struct stat& info,
                   std::vector<OtherWriter>& others) {
  unsigned char list[4096];
  ssize_t size =
      ::lgetxattr(path.c_str(), "system.posix_acl_access", list, sizeof list);
  constexpr size_t kHeader = 4, kEntry = 8;
  if (size < static_cast<ssize_t>(kHeader)) return false;
  struct Entry {
    uint32_t tag, permissions, id;
  };
  std::vector<Entry> entries;
  unsigned mask = 7;
  for (size_t at = kHeader; at + kEntry <= static_cast<size_t>(size);
       at += kEntry) {
    Entry entry{Little(list + at, 2), Little(list + at + 2, 2),
                Little(list + at + 4, 4)};
    if (entry.tag == 0x10) mask = entry.permissions;
    entries.push_back(entry);
  }
  constexpr const char* kListed = ", through its access control list";
  for (const Entry& entry : entries) {
    bool writes = (entry.permissions & mask & kWrite) != 0;
    if (entry.tag == 0x02 && writes && entry.id != 0) {
      others.push_back(UserWriter(Kind::kListedUser, entry.id, kListed));
    } else if (entry.tag == 0x04 && writes && info.st_gid != 0) {
      others.push_back(GroupWriter(Kind::kGroup, info.st_gid, ""));
    } else if (entry.tag == 0x08 && writes && entry.id != 0) {
      others.push_back(GroupWriter(Kind::kListedGroup, entry.id, kListed));
    } else if (entry.tag == 0x20 && (entry.permissions & kWrite)) {
      others.push_back({Kind::kEveryone, 0, "all users", ""});
    }
  }
  return true;
}

PathAccess AccessOf(const std::string& path, const struct stat& info) {
  PathAccess access{path,
                    S_ISDIR(info.st_mode),
                    S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX) != 0,
                    info.st_uid,
                    {}};
  if (info.st_uid != 0) {
    access.others.push_back(
        UserWriter(Kind::kOwner, info.st_uid, ", its owner"));
  }
  if (!ListedWriters(path, info, access.others)) {
    if (info.st_gid != 0 && (info.st_mode & S_IWGRP)) {
      access.others.push_back(GroupWriter(Kind::kGroup, info.st_gid, ""));
    }
    if (info.st_mode & S_IWOTH) {
      access.others.push_back({Kind::kEveryone, 0, "all users", ""});
    }
  }
  return access;
}

std::optional<std::string> RealPath(const std::string& path) {
  char real[PATH_MAX];
  if (!::realpath(path.c_str(), real)) return std::nullopt;
  return std::string(real);
}

// An absolute path without ".", ".." or empty components: one that is its
// own real path unless a link is on it.
bool IsPlainAbsolute(const std::string& path) {
  if (path.empty() || path.front() != '/') return false;
  for (size_t at = 0; at < path.size();) {
    const size_t next = std::min(path.find('/', at + 1), path.size());
    const std::string_view part(path.data() + at + 1, next - at - 1);
    if (part.empty() ? next != path.size() || path.size() > 1
                     : part == "." || part == "..") {
      return false;
    }
    at = next;
  }
  return true;
}

}  // namespace

// A file that goes between the look at its path and the look at it (a door
// replacing the list) leaves its folders to be looked at all the same.
std::vector<PathAccess> PosixIdentity::AccessOnTheWay(const std::string& path) {
  std::vector<PathAccess> chain;
  // A plain absolute path is looked at from the file up, each look without
  // following a link; where none is a link it was the real path, and the
  // looks are the chain. Otherwise the real path is found first.
  if (IsPlainAbsolute(path)) {
    bool linked = false;
    for (std::string at = path;; at = FolderOf(at)) {
      struct stat info {};
      if (::lstat(at.c_str(), &info) != 0 || S_ISLNK(info.st_mode)) {
        linked = true;
        break;
      }
      chain.push_back(AccessOf(at, info));
      if (at == "/") break;
    }
    if (!linked) return chain;
    chain.clear();
  }
  // Where the path, or folders of it, are not there, the nearest folder
  // above that is.
  std::optional<std::string> start = RealPath(path);
  for (std::string up = path; !start && up != FolderOf(up);) {
    up = FolderOf(up);
    start = RealPath(up);
  }
  if (!start) return chain;
  for (std::string at = *start;; at = FolderOf(at)) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) == 0) {
      chain.push_back(AccessOf(at, info));
    } else if (at != *start) {
      break;  // a folder that cannot be looked at ends what can be told
    }
    if (at == "/") break;
  }
  return chain;
}

std::optional<std::string> PosixIdentity::NetworkDriveOf(
    const std::string& path) {
  struct statfs info {};
  if (::statfs(path.c_str(), &info) != 0 &&
      ::statfs(FolderOf(path).c_str(), &info) != 0) {
    return std::nullopt;
  }
  switch (static_cast<uint32_t>(info.f_type)) {
    case 0x6969:
      return "NFS";
    case 0x517B:
      return "SMB";
    case 0xFF534D42:
      return "CIFS";
    case 0xFE534D42:
      return "SMB2";
  }
  return std::nullopt;
}

}  // namespace mq
