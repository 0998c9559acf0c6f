// Who else can write a list or the folders above it, by the chain of what
// the system tells of each.
#include "doorlib/write_trust.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

using Kind = OtherWriter::Kind;

// Owner 0 and an empty others list stand for a file that is root's and that no one else can write,
// so a case states only what departs from that.
PathAccess File(const char* path, std::vector<OtherWriter> others = {},
                uint32_t owner = 0) {
  return {path, false, false, owner, std::move(others)};
}
PathAccess Folder(const char* path, bool sticky = false,
                  std::vector<OtherWriter> others = {}, uint32_t owner = 0) {
  return {path, true, sticky, owner, std::move(others)};
}
const OtherWriter kGroup{Kind::kGroup, 1001, "the group door (gid 1001)",
                         "door"};
const OtherWriter kEveryone{Kind::kEveryone, 0, "all users", ""};
// Used together with owner 1001 in the Folder call, so that the writer and the folder's own uid
// agree.
const OtherWriter kOwner{Kind::kOwner, 1001, "user door (uid 1001), its owner",
                         "door"};

TEST(WriteTrust, TheFirstFileOrFolderSomeoneElseCanWriteIsNamed) {
  struct Case {
    const char* why;
    std::vector<PathAccess> chain;
    const char* writtenAt;  // nullptr: no one else can write
  };
  // Each chain runs from the file upwards. For /tmp/x/L, the file and /tmp/x are root's with no
  // other writer, /tmp is sticky so kEveryone does not count there, and the walk ends at it;
  // without that stop the writable / would be the answer.
  const Case cases[] = {
      {"root's all the way",
       {File("/srv/L"), Folder("/srv"), Folder("/")},
       nullptr},
      {"the list's group may write it",
       {File("/srv/L", {kGroup}), Folder("/srv"), Folder("/")},
       "/srv/L"},
      {"a folder above, the door's",
       {File("/home/door/bbs/L"), Folder("/home/door/bbs"),
        Folder("/home/door", false, {kOwner}, 1001), Folder("/home"),
        Folder("/")},
       "/home/door"},
      {"a file all may write, even in a sticky folder",
       {File("/tmp/L", {kEveryone}), Folder("/tmp", true, {kEveryone})},
       "/tmp/L"},
      {"a list in a sticky folder that all may write",
       {File("/tmp/L"), Folder("/tmp", true, {kEveryone}), Folder("/")},
       nullptr},
      {"above a sticky folder whose entry is root's: not looked at",
       {File("/tmp/x/L"), Folder("/tmp/x"), Folder("/tmp", true, {kEveryone}),
        Folder("/", false, {kEveryone})},
       nullptr},
      {"a sticky folder's own group still counts",
       {File("/tmp/L"), Folder("/tmp", true, {kGroup})},
       "/tmp"},
      {"a folder all may write that is not sticky",
       {File("/srv/L"), Folder("/srv", false, {kEveryone}), Folder("/")},
       "/srv"},
  };
  for (const Case& c : cases) {
    std::optional<OtherWriting> other = FirstOtherWriting(c.chain);
    if (!c.writtenAt) {
      // The streamed text is evaluated only when the expectation fails, so an empty other is not
      // dereferenced here.
      EXPECT_FALSE(other) << c.why << ": " << other->at.path;
      continue;
    }
    // An ASSERT, since the next line dereferences other; a failure ends the test, and the later
    // cases do not run.
    ASSERT_TRUE(other) << c.why;
    EXPECT_EQ(other->at.path, c.writtenAt) << c.why;
  }
}

}  // namespace
}  // namespace mq
