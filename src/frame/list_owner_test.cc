// Whom a run over a list acts as: MQUTIL_RUN_AS, the list's owner, or root
// over a list no one else can write; and every refusal before the list is
// read.
#include "frame/list_owner.h"

#include <gtest/gtest.h>

#include "frame/test_run.h"

namespace mq {
namespace {

using testing::Fixture;
using testing::TestRun;

constexpr uint32_t kDoor = 1001;

// A purge as root over the example list, with the accounts door (in the
// group door) and staff, and the group wheel door is not in.
TestRun RootRun(Environment settings = {}) {
  TestRun r = TestRun::OverTheExample(std::move(settings));
  r.t.identity.superuser = true;
  r.t.identity.accounts["door"] = {kDoor, "door", {kDoor}};
  r.t.identity.accounts["root"] = {0, "root", {0}};
  r.t.identity.groups = {{"door", kDoor}, {"wheel", 10}};
  return r;
}

bool Untouched(TestRun& r) {
  return r.t.files.files["SCORES.SCR"] == Fixture("purge/SCORES.SCR") &&
         r.t.files.files.count("OLDTIMER.PLR") == 1 &&
         r.Logged("read SCORES.SCR") == 0;
}

TEST(RunAs, NamesWhomARunAsRootActsAs) {
  struct Case {
    const char* setting;
    int status;
    std::vector<uint32_t> became;
    std::optional<uint32_t> group;
    const char* says;  // on the local screen, or in the report
  };
  const Case cases[] = {
      {"door", 0, {kDoor}, std::nullopt, ""},
      {"door:door", 0, {kDoor}, kDoor, ""},
      {"root", 0, {}, std::nullopt, ""},
      {"ghost",
       2,
       {},
       std::nullopt,
       "mq38util: MQUTIL_RUN_AS is \"ghost\", but no user ghost has an "
       "account here; nothing was done.\n"},
      {"door:nosuch",
       2,
       {},
       std::nullopt,
       "mq38util: MQUTIL_RUN_AS is \"door:nosuch\", but there is no group "
       "nosuch; nothing was done.\n"},
      {"door:wheel",
       70,
       {},
       std::nullopt,
       "MQUTIL_RUN_AS names the group wheel, which door is not in. Nothing "
       "was read or written.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.setting);
    TestRun r = RootRun({{"MQUTIL_RUN_AS", c.setting}});
    // Others may write the list: MQUTIL_RUN_AS decides all the same.
    r.t.identity.chains["SCORES.SCR"] = {
        {"SCORES.SCR",
         false,
         false,
         0,
         {{OtherWriter::Kind::kGroup, kDoor, "the group door (gid 1001)",
           "door"}}}};
    EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), c.status);
    EXPECT_EQ(r.t.identity.became, c.became);
    EXPECT_EQ(r.t.identity.becameGroup, c.group);
    EXPECT_NE((r.t.console.local + r.t.console.screen).find(c.says),
              std::string::npos)
        << r.t.console.local << r.t.console.screen;
    if (c.status != 0) {
      EXPECT_TRUE(Untouched(r));
    }
  }
}

TEST(RunAs, IsIgnoredWithAWarningByARunThatIsNotRoots) {
  TestRun r = TestRun::OverTheExample({{"MQUTIL_RUN_AS", "door"}});
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), 0);
  EXPECT_TRUE(r.t.identity.became.empty());
  EXPECT_EQ(r.t.console.local,
            "mq38util: warning: MQUTIL_RUN_AS is ignored: only a run as root "
            "takes another identity.\n");
}

// Root's list, but the group door may write its folder: whoever can write
// there chooses where root writes.
TEST(RootRun, StopsBeforeReadingAListSomeoneElseCanWrite) {
  TestRun r = RootRun();
  const OtherWriter group{OtherWriter::Kind::kGroup, kDoor,
                          "the group door (gid 1001)", "door"};
  r.t.identity.chains["SCORES.SCR"] = {
      {"/srv/bbs/SCORES.SCR", false, false, 0, {}},
      {"/srv/bbs", true, false, 0, {group}},
      {"/srv", true, false, 0, {}}};
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), 70);
  EXPECT_TRUE(Untouched(r));
  EXPECT_NE(r.t.console.screen.find(
                "but /srv/bbs can be written by the group door (gid 1001).\n"
                "To run as the door's user, make the list that user's (chown "
                "USER SCORES.SCR) or set MQUTIL_RUN_AS=USER, USER being the "
                "door's user.\n"
                "Or, to go on as root, take that permission away (chmod g-w "
                "/srv/bbs). Nothing was read or written.\n"),
            std::string::npos)
      << r.t.console.screen;
  EXPECT_TRUE(r.t.identity.became.empty());

  // The sysop's choice to trust it as root.
  TestRun trusted = RootRun({{"MQUTIL_RUN_AS", "root"}});
  trusted.t.identity.chains = r.t.identity.chains;
  EXPECT_EQ(trusted.Run("SCORES.SCR /PURGE:21"), 0);
}

// A list whose folders cannot be looked at (one replaced as it was looked
// at) cannot be told safe: the run stops.
TEST(RootRun, StopsWhereWhoMayWriteCannotBeTold) {
  TestRun r = RootRun();
  r.t.identity.chains["SCORES.SCR"] = {{"SCORES.SCR", false, false, 0, {}}};
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), 70);
  EXPECT_TRUE(Untouched(r));
  EXPECT_NE(r.t.console.screen.find("and its folders cannot be told."),
            std::string::npos)
      << r.t.console.screen;
}

TEST(RootRun, StopsOnANetworkDriveUnlessTheUserIsNamed) {
  TestRun r = RootRun();
  r.t.identity.networkDrive = "NFS";
  EXPECT_EQ(r.Run("SCORES.SCR /PURGE:21"), 70);
  EXPECT_TRUE(Untouched(r));
  EXPECT_NE(r.t.console.screen.find("is on a network drive (NFS)"),
            std::string::npos)
      << r.t.console.screen;

  TestRun named = RootRun({{"MQUTIL_RUN_AS", "door"}});
  named.t.identity.networkDrive = "NFS";
  EXPECT_EQ(named.Run("SCORES.SCR /PURGE:21"), 0);
  EXPECT_EQ(named.t.identity.became, std::vector<uint32_t>{kDoor});
}

}  // namespace
}  // namespace mq
