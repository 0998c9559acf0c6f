/*
 * Drives RetryWhileHeld with a test machine whose clock records the pauses and whose console
 * records the local text. Each attempt counts itself, so the tests can compare tries, pauses and
 * the final failure.
 */
#include "doorlib/retry.h"

#include <gtest/gtest.h>

#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/test_machine.h"

namespace mq {
namespace {

// Fails with the mark for a file held by another process set. The last test raises the same code
// without that mark, which shows that the mark, not the code, decides on a retry.
[[noreturn]] void Refuse() {
  throw Failure{code::kPermissionDenied,
                Where::Here(),
                {"SCORES.SCR", "/bbs/SCORES.SCR"},
                true,
                {}};
}

TEST(RetryWhileHeld, TriesFiftyTimesMoreThreeSecondsApartThenReports) {
  testing::TestMachine t;
  int tries = 0;
  EXPECT_EQ(testing::FailureCode([&] {
              RetryWhileHeld(t.door, [&] {
                ++tries;
                Refuse();
              });
            }),
            code::kPermissionDenied);
  // One first attempt and 50 retries; the 51st failure is rethrown before another pause, hence 50
  // pauses.
  EXPECT_EQ(tries, 51);
  EXPECT_EQ(t.clock.pauses, std::vector<double>(50, 3.0));
  // One line says what is waited for, and no more.
  EXPECT_EQ(t.console.local,
            "mq38util: SCORES.SCR (/bbs/SCORES.SCR) is locked by another "
            "program; waiting for it, at most 150 seconds.\n");
}

TEST(RetryWhileHeld, ALockFreedLaterIsTakenAndTheRunGoesOn) {
  testing::TestMachine t;
  int tries = 0;
  RetryWhileHeld(t.door, [&] {
    // Attempts 1 to 4 fail and the fifth returns, with one pause after each failure.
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
