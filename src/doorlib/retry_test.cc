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

TEST(RetryWhileHeld, TriesFiftyTimesMoreThreeSecondsApartThenReports) {
  testing::TestMachine t;
  int tries = 0;
  Failure failure = FailureOf([&] {
    RetryWhileHeld(t.door, [&] {
      ++tries;
      Refuse();
    });
  });
  EXPECT_EQ(failure.code, code::kPermissionDenied);
  EXPECT_EQ(failure.notes, std::vector<std::string>{"It is still held open by "
                                                    "another program after "
                                                    "150 s."});
  EXPECT_EQ(tries, 51);
  EXPECT_EQ(t.clock.pauses, std::vector<double>(50, 3.0));
  // One line says what is waited for, and no more.
  EXPECT_EQ(t.console.local,
            "mq38util: SCORES.SCR (/bbs/SCORES.SCR) is locked by another "
            "program; waiting for it, at most 150 seconds.\n");
}

TEST(RetryWhileHeld, AHandleFreedLaterLetsTheRunGoOn) {
  testing::TestMachine t;
  int tries = 0;
  RetryWhileHeld(t.door, [&] {
    if (++tries <= 4) Refuse();
  });
  EXPECT_EQ(tries, 5);
  EXPECT_EQ(t.clock.pauses.size(), 4u);
}

TEST(RetryWhileHeld, AnyOtherFailureGoesOnUpAtOnce) {
  testing::TestMachine t;
  int tries = 0;
  EXPECT_EQ(testing::FailureCode([&] {
              RetryWhileHeld(t.door, [&] {
                ++tries;
                Fail(code::kPermissionDenied);  // a refused opening
              });
            }),
            code::kPermissionDenied);
  EXPECT_EQ(tries, 1);
  EXPECT_TRUE(t.clock.pauses.empty());
}

}  // namespace
}  // namespace mq
