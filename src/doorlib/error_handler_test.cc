/*
 * Checks the decision table on its own, then Attempt with operations that fail on purpose. The
 * fake clock records the pauses instead of making the test wait, so 50 retries of three seconds
 * can be counted. Each test sets expectedError itself where a failure is to be absorbed.
 */
#include "doorlib/error_handler.h"

#include <gtest/gtest.h>

#include "doorlib/testing/test_door.h"

namespace mq {
namespace {

TEST(RuleFor, AbsorbingTable) {
  // Each row gives the failure code, expectedError and retryCount going in, then the action and
  // the two values coming out. Pairs such as 49 and 50 retries sit on either side of a limit.
  struct Case {
    int16_t code, expected, retries;
    Absorb action;
    int16_t expectedAfter, retriesAfter;
  } cases[] = {
      {53, 53, 0, Absorb::kGoOn, 1, 0},
      {53, 1, 0, Absorb::kReport, 1, 0},  // a second 53 is reported
      {53, 0, 0, Absorb::kReport, 0, 0},
      {57, 57, 0, Absorb::kGoOn, 1, 1},
      {57, 57, 9, Absorb::kGoOn, 1, 10},
      {57, 57, 10, Absorb::kReport, 57, 10},
      {70, 70, 0, Absorb::kRetry, 70, 1},
      {70, 70, 49, Absorb::kRetry, 70, 50},
      {70, 70, 50, Absorb::kReport, 70, 50},
      {63, 70, 0, Absorb::kRetry, 70, 1},
      {63, 70, 50, Absorb::kReport, 70, 50},
      {70, 0, 0, Absorb::kReport, 0, 0},  // outside a lock: at once
      {61, 70, 0, Absorb::kReport, 70, 0},
      {62, 53, 0, Absorb::kReport, 53, 0},
  };
  for (const Case& c : cases) {
    AbsorbRule rule = RuleFor(c.code, c.expected, c.retries);
    EXPECT_EQ(rule.action, c.action)
        << c.code << "/" << c.expected << "/" << c.retries;
    EXPECT_EQ(rule.expectedError, c.expectedAfter) << c.code;
    EXPECT_EQ(rule.retryCount, c.retriesAfter) << c.code;
  }
}

TEST(Attempt, RetriesALockUpTo50TimesThreeSecondsApart) {
  testing::TestDoor t;
  t.block.expectedError = 70;
  int tries = 0;
  try {
    Attempt(t.door, [&] {
      ++tries;
      Fail(code::kPermissionDenied);
    });
    ADD_FAILURE() << "the 51st refusal must be reported";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.code, code::kPermissionDenied);
  }
  // The first try plus 50 retries; a pause comes before each retry and none after the last
  // refusal.
  EXPECT_EQ(tries, 51);
  EXPECT_EQ(t.clock.pauses, std::vector<double>(50, 3.0));
  EXPECT_EQ(t.block.retryCount, 50);
}

TEST(Attempt, ALockFreedLaterIsTakenAndTheRunGoesOn) {
  testing::TestDoor t;
  t.block.expectedError = 70;
  int tries = 0;
  Attempt(t.door, [&] {
    // Tries 1 to 4 fail and the fifth succeeds, giving four pauses.
    if (++tries <= 4) Fail(code::kPermissionDenied);
  });
  EXPECT_EQ(tries, 5);
  EXPECT_EQ(t.clock.pauses.size(), 4u);
  // Success does not reset the count, so whoever starts another lock must set it to 0 first.
  EXPECT_EQ(t.block.retryCount, 4);
}

TEST(Attempt, AnExpected53ShowsOneLineAndGoesOn) {
  testing::TestDoor t;
  t.block.expectedError = 53;
  // Shows that the absorbed failure goes through ShowLine, which puts out waiting text before
  // ending the line.
  t.block.pendingText = "pending";
  bool after = false;
  Attempt(t.door, [&] {
    Fail(code::kFileNotFound);
    after = true;  // never reached: the failed operation is not tried again
  });
  EXPECT_FALSE(after);
  EXPECT_EQ(t.console.screen, "pending\n");
  EXPECT_EQ(t.block.expectedError, 1);
  // expectedError is now 1, so the same failure is no longer absorbed.
  EXPECT_THROW(Attempt(t.door, [] { Fail(code::kFileNotFound); }), Failure);
}

TEST(Attempt, AnUnexpectedFailureGoesOnUpWithoutAPause) {
  testing::TestDoor t;
  // Code 70 is absorbed only when expectedError announces it, which this test leaves out.
  EXPECT_THROW(Attempt(t.door, [] { Fail(code::kPermissionDenied); }), Failure);
  EXPECT_TRUE(t.clock.pauses.empty());
}

}  // namespace
}  // namespace mq
