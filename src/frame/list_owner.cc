/*
 * Settles which identity a run started as root works under, before the list can steer what it
 * writes. ActAsListOwner takes the user of MQUTIL_RUN_AS if one is set, else the owner
 * OwnerToActAs gives, and otherwise stays root only if RefuseAListOthersCanWrite finds no other
 * writer. RecheckAListReplacedMeanwhile holds the file that was really read to the same standard,
 * and RefuseOtherUsersLinks has the names to be written checked for links. Refusals go through
 * Refuse, which throws a permission failure with notes for the operator; only a bad user or group
 * name throws SettingRefused instead.
 */
#include "frame/list_owner.h"

#include <algorithm>
#include <optional>

#include "doorlib/write_trust.h"
#include "frame/run_context.h"
#include "frame/settings.h"

namespace mq {
namespace {

constexpr const char* kNothingDone = "Nothing was read or written.";

// The last note ends by saying that nothing was done.
[[noreturn]] void Refuse(const ListFile& list, std::vector<std::string> notes,
                         Where where) {
  // The notes must hold at least one entry, since back() on an empty vector is undefined. The
  // failure carries the resolved path beside the list's name.
  Failure failure =
      Failure::Of(code::kPermissionDenied, {list.name, list.facts.path}, where);
  notes.back() += std::string(" ") + kNothingDone;
  failure.notes = std::move(notes);
  throw failure;
}

void Become(RunContext& run, const ListFile& list, uint32_t user,
            std::optional<uint32_t> group, const std::string& why,
            const std::string& wayOut, Where where) {
  // BecomeUser hands back the reason when the change fails and nothing when it succeeds. A failed
  // change must end the run here, or it would go on as root over a list that is not root's to
  // trust.
  std::optional<std::string> refused = run.identity.BecomeUser(user, group);
  if (!refused) return;
  std::vector<std::string> notes = {why + "; but " + *refused + "."};
  if (!wayOut.empty()) notes.push_back(wayOut);
  Refuse(list, std::move(notes), where);
}

// MQUTIL_RUN_AS=USER[:GROUP], for a run as root.
void ActAsNamedUser(RunContext& run, const ListFile& list,
                    const std::string& setting, Where where) {
  // "door:games" gives user door and group games; "door" and "door:" both give an empty group
  // name, which leaves the choice of group to BecomeUser.
  const size_t colon = setting.find(':');
  const std::string userName = setting.substr(0, colon);
  const std::string groupName =
      colon == std::string::npos ? "" : setting.substr(colon + 1);
  auto refused = [&](const std::string& what) {
    return SettingRefused{"MQUTIL_RUN_AS is \"" + setting + "\", but " + what +
                          "; nothing was done."};
  };
  std::optional<Account> account = run.identity.AccountNamed(userName);
  if (!account) throw refused("no user " + userName + " has an account here");
  // Returns before the group part is looked up and before the checks on who can write the list, so
  // naming root is how the operator vouches for the list himself.
  if (account->user == 0) return;  // the sysop's choice: stay root
  std::optional<uint32_t> group;
  if (!groupName.empty()) {
    group = run.identity.GroupNamed(groupName);
    if (!group) throw refused("there is no group " + groupName);
    // A group that exists is not enough: the user must be a member, so that the setting cannot
    // give the run rights the account lacks.
    const std::vector<uint32_t>& in = account->groups;
    if (std::find(in.begin(), in.end(), *group) == in.end()) {
      Refuse(list,
             {"MQUTIL_RUN_AS names the group " + groupName + ", which " +
              userName + " is not in."},
             where);
    }
  }
  Become(run, list, account->user, group,
         "Run as root with MQUTIL_RUN_AS=" + setting + ", mq38util acts as " +
             userName,
         "", where);
}

// The ways out of a refusal: the list made the door's user's, that user
// named, or the others' write permission taken away.
std::vector<std::string> WaysOut(const ListFile& list,
                                 const OtherWriting& other) {
  using Kind = OtherWriter::Kind;
  const OtherWriter& who = other.who;
  // For the group kinds, account is a group's name, which chown would take for a user; the advice
  // then says USER and explains it.
  const bool aUser = who.kind == Kind::kOwner || who.kind == Kind::kListedUser;
  const std::string user = aUser && !who.account.empty() ? who.account : "USER";
  std::vector<std::string> ways = {
      "To run as the door's user, make the list that user's (chown " + user +
      " " + list.facts.path + ") or set MQUTIL_RUN_AS=" + user +
      (user == "USER" ? ", USER being the door's user." : ".")};
  const std::string& path = other.at.path;
  const std::string listed =
      who.account.empty() ? std::to_string(who.id) : who.account;
  // Stays empty for an owner, so only the first way out is offered. Group write on /srv/L gives
  // "chmod g-w /srv/L"; an access-list entry is removed by name, or by number when the account has
  // no name.
  std::string command;
  switch (who.kind) {
    case Kind::kGroup:
      command = "chmod g-w " + path;
      break;
    case Kind::kEveryone:
      command = "chmod o-w " + path;
      break;
    case Kind::kListedUser:
      command = "setfacl -x u:" + listed + " " + path;
      break;
    case Kind::kListedGroup:
      command = "setfacl -x g:" + listed + " " + path;
      break;
    case Kind::kOwner:
      break;  // a folder's owner may always write it
  }
  if (!command.empty()) {
    ways.push_back("Or, to go on as root, take that permission away (" +
                   command + ").");
  }
  return ways;
}

// A run that stays root: only over a list no one else can write.
void RefuseAListOthersCanWrite(RunContext& run, const ListFile& list,
                               Where where) {
  const std::string& path = list.facts.path;
  // Comes before the look at the mode bits, because on a network drive their answer could not be
  // relied on.
  if (std::optional<std::string> drive = run.identity.NetworkDriveOf(path)) {
    Refuse(list,
           {"Run as root, mq38util trusts a list only where no one but root "
            "can write it; but " +
                path + " is on a network drive (" + *drive +
                "), where the mode bits do not tell who can: other machines' "
                "users and the mount's options decide.",
            "Set MQUTIL_RUN_AS=USER to run as the door's user USER, or "
            "MQUTIL_RUN_AS=root to trust the drive as root."},
           where);
  }
  const std::vector<PathAccess> chain = run.identity.AccessOnTheWay(path);
  // Also true for an empty chain. Without this test FirstOtherWriting would find no writer in such
  // a chain, and a list about which nothing is known would pass as root's alone.
  if (std::none_of(chain.begin(), chain.end(),
                   [](const PathAccess& at) { return at.folder; })) {
    Refuse(list,
           {"Run as root, mq38util trusts a list only where no one but root "
            "can write it; but who may write " +
                path + " and its folders cannot be told.",
            "Set MQUTIL_RUN_AS=USER to run as the door's user USER."},
           where);
  }
  std::optional<OtherWriting> other = FirstOtherWriting(chain);
  if (!other) return;
  std::vector<std::string> notes = {
      "Run as root, mq38util trusts a list only where no one but root can "
      "write it or a folder above it, since whoever can write the list "
      "chooses where root writes; but " +
      other->at.path + " can be written by " + other->who.named + "."};
  for (std::string& way : WaysOut(list, *other)) notes.push_back(way);
  Refuse(list, std::move(notes), where);
}

}  // namespace

// Run this before the first step that reads or writes through the list. On return the run is an
// ordinary user's, has taken another identity, or is still root with the list checked or root
// named in the setting; a refusal throws.
void ActAsListOwner(RunContext& run, const ListFile& list, Where where) {
  const std::string& runAs = run.installation.runAs;
  if (!run.identity.IsSuperuser()) {
    if (!runAs.empty()) {
      run.door.ShowLocal(
          "mq38util: warning: MQUTIL_RUN_AS is ignored: only a run as root "
          "takes another identity.");
    }
    return;
  }
  if (!runAs.empty()) return ActAsNamedUser(run, list, runAs, where);
  // An owner to act as makes the check of the folders needless, since the run then writes with
  // that user's rights only. Without one the run stays root, and the check below decides.
  if (std::optional<uint32_t> owner = OwnerToActAs(list.facts)) {
    return Become(run, list, *owner, std::nullopt,
                  "Run as root, mq38util acts as the list's owner, uid " +
                      std::to_string(*owner) +
                      ", so that nothing the list names can steer root's "
                      "writes",
                  "Give the list to the door's user (chown USER " +
                      list.facts.path +
                      "), or name the user to act as with "
                      "MQUTIL_RUN_AS=USER.",
                  where);
  }
  RefuseAListOthersCanWrite(run, list, where);
}

// Closes the gap between the check of the name and the opening of the file: read tells which file
// was opened, and that one is compared with the file checked earlier. A run that is not root, has
// MQUTIL_RUN_AS set or read nothing has nothing to recheck.
void RecheckAListReplacedMeanwhile(RunContext& run, const ListFile& list,
                                   const std::optional<OpenedFacts>& read,
                                   Where where) {
  // A list that had no file when it was checked, and has one now, counts
  // as replaced.
  if (!run.identity.IsSuperuser() || !run.installation.runAs.empty() || !read ||
      (list.facts.file && read->file == *list.facts.file)) {
    return;
  }
  ListFile now = list;
  now.facts = run.files.Identify(list.name);
  // The fresh facts are of use only if they describe the file that was read; if the name has no
  // file or yet another one by now, they say nothing about it.
  if (!now.facts.file || *now.facts.file != read->file) {
    Refuse(list, {"The list was replaced while it was read; run again."},
           where);
  }
  // Unlike at the start, the run does not change to this owner but refuses, as the contents were
  // already read under the earlier check.
  if (std::optional<uint32_t> owner = OwnerToActAs(now.facts)) {
    Refuse(list,
           {"The list was replaced after it was checked, by a file of uid " +
            std::to_string(*owner) + ", which a run as root does not trust."},
           where);
  }
  RefuseAListOthersCanWrite(run, now, where);
}

// Each name carries its own linkReplaced, passed on to CheckWrite; RunCreate gives true for the
// backup. Other users' runs skip this, since the system already limits them to their own rights.
void RefuseOtherUsersLinks(RunContext& run,
                           const std::vector<NameToWrite>& names, Where where) {
  if (!run.identity.IsSuperuser()) return;
  for (const NameToWrite& name : names) {
    run.files.CheckWrite(name.name, FileSystem::WriteCheck::kLinksOnTheWay,
                         name.linkReplaced, where);
  }
}

}  // namespace mq
