#include "doorlib/retry.h"

#include <gtest/gtest.h>

#include "doorlib/file_system.h"
#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/test_machine.h"

namespace mq {
namespace {

[[noreturn]] void Refuse() {
  throw Failure::HeldElsewhere(code::kPermissionDenied,
                               {"SCORES.SCR", "/bbs/SCORES.SCR"});
}

// The failure the call ends with; code 0 where it ends well.
Failure FailureOf(const std::function<void()>& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return failure;
  }
  return {};
}

// A lock is tried once, and only a lock held elsewhere is waited for, in
// one wait of the file layer's; the run says so once, and a wait that runs
// out says how long it lasted.
TEST(WaitForLock, TriesOnceThenWaitsInOneWaitOfAtMost150Seconds) {
  struct Case {
    int refusals;  // of the lock's tries (-1: every one)
    int16_t code;
    std::vector<std::string> log;
    std::vector<std::string> notes;
  } cases[] = {
      {0, 0, {"lock SCORES.SCR"}, {}},
      {1, 0, {"lock refused SCORES.SCR", "lock SCORES.SCR within 150 s"}, {}},
      {-1,
       code::kPermissionDenied,
       {"lock refused SCORES.SCR", "lock refused SCORES.SCR within 150 s"},
       {"It is still locked by another program after 150 s."}},
  };
  for (const Case& c : cases) {
    testing::TestMachine t;
    t.files.lockRefusals = c.refusals;
    auto lock = t.files.OpenLocked("SCORES.SCR", Where::Here());
    Failure failure = FailureOf([&] { WaitForLock(t.door, *lock); });
    EXPECT_EQ(failure.code, c.code);
    EXPECT_EQ(failure.notes, c.notes);
    EXPECT_EQ(t.files.log, c.log);
    EXPECT_TRUE(t.clock.pauses.empty());
    EXPECT_EQ(t.console.local,
              c.refusals == 0 ? ""
                              : "mq38util: SCORES.SCR is locked by another "
                                "program; waiting for it, at most 150 "
                                "seconds.\n");
  }
}

// A failure because another process holds the file is tried again, three
// seconds apart, up to 50 times, the run saying once what it waits for and
// the failure, at the end, how long it lasted; any other failure goes on up
// at once.
TEST(RetryWhileHeld, TriesAgainOnlyWhatIsHeldElsewhereFiftyTimesAtMost) {
  const std::string kWaiting =
      "mq38util: SCORES.SCR (/bbs/SCORES.SCR) is locked by another "
      "program; waiting for it, at most 150 seconds.\n";
  struct Case {
    const char* what;
    int held;          // tries refused as held elsewhere (-1: every one)
    bool thenRefused;  // the try after them fails otherwise
    int tries;
    int16_t code;
    bool waits;
    std::vector<std::string> notes;
  } cases[] = {
      {"held for good",
       -1,
       false,
       51,
       code::kPermissionDenied,
       true,
       {"It is still held open by another program after 150 s."}},
      {"let go after four tries", 4, false, 5, 0, true, {}},
      {"refused otherwise", 0, true, 1, code::kPermissionDenied, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::TestMachine t;
    int tries = 0;
    Failure failure = FailureOf([&] {
      RetryWhileHeld(t.door, [&] {
        ++tries;
        if (c.held < 0 || tries <= c.held) Refuse();
        // A refused opening, say.
        if (c.thenRefused) Fail(code::kPermissionDenied);
      });
    });
    EXPECT_EQ(failure.code, c.code);
    EXPECT_EQ(failure.notes, c.notes);
    EXPECT_EQ(tries, c.tries);
    EXPECT_EQ(t.clock.pauses,
              std::vector<double>(static_cast<size_t>(c.tries - 1), 3.0));
    EXPECT_EQ(t.console.local, c.waits ? kWaiting : "");
  }
}

}  // namespace
}  // namespace mq
