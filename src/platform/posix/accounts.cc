/*
 * Looks up users and groups in the account database and words them for messages. LookUp makes the
 * reentrant call and hands the entry to a function that takes out what is wanted; the lookups by
 * number or name supply both. UserNamed and GroupNamed build on these, so a failed lookup still
 * gives a message its number.
 */
#include "platform/posix/accounts.h"

#include <grp.h>
#include <pwd.h>

#include <utility>
#include <vector>

namespace mq {

namespace {

// One look in the database through a reentrant call (getpwuid_r and the
// like), what is wanted taken out before its buffer goes.
template <class Entry, class Lookup, class Take>
auto LookUp(Lookup lookup, Take take)
    -> std::optional<decltype(take(std::declval<const Entry&>()))> {
  std::vector<char> buffer(16384);
  Entry entry{};
  Entry* found = nullptr;
  // A search that finds nothing returns 0 with found null. An error, such as ERANGE for an entry
  // too big for the buffer, also gives nullopt, so callers cannot tell the two apart.
  if (lookup(&entry, buffer.data(), buffer.size(), &found) != 0 || !found) {
    return std::nullopt;
  }
  return take(*found);
}

// Copies pw_name into a string, since it points into LookUp's buffer.
UserEntry EntryOf(const struct passwd& found) {
  return {found.pw_uid, found.pw_gid, found.pw_name};
}

}  // namespace

std::optional<UserEntry> UserEntryOf(uid_t user) {
  // The pack into is LookUp's four arguments, which follow the key.
  return LookUp<struct passwd>(
      [&](auto... into) { return ::getpwuid_r(user, into...); }, EntryOf);
}

std::optional<UserEntry> UserEntryNamed(const std::string& name) {
  return LookUp<struct passwd>(
      [&](auto... into) { return ::getpwnam_r(name.c_str(), into...); },
      EntryOf);
}

std::optional<std::string> GroupNameOf(gid_t group) {
  return LookUp<struct group>(
      [&](auto... into) { return ::getgrgid_r(group, into...); },
      [](const struct group& found) { return std::string(found.gr_name); });
}

std::optional<gid_t> GroupIdNamed(const std::string& name) {
  return LookUp<struct group>(
      [&](auto... into) { return ::getgrnam_r(name.c_str(), into...); },
      [](const struct group& found) { return found.gr_gid; });
}

std::optional<std::string> AccountNameOf(uid_t user) {
  std::optional<UserEntry> entry = UserEntryOf(user);
  if (!entry) return std::nullopt;
  return entry->name;
}

std::string UserNamed(uid_t user) {
  std::string number = "uid " + std::to_string(user);
  std::optional<std::string> name = AccountNameOf(user);
  return name ? "user " + *name + " (" + number + ")" : number;
}

std::string GroupNamed(gid_t group) {
  std::string number = "gid " + std::to_string(group);
  std::optional<std::string> name = GroupNameOf(group);
  return name ? *name + " (" + number + ")" : number;
}

}  // namespace mq
