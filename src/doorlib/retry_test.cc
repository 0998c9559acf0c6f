#include "doorlib/retry.h"

#include <gtest/gtest.h>

#include "doorlib/testing/failure_code.h"
#include "doorlib/testing/test_machine.h"

namespace mq {
namespace {

[[noreturn]] void Refuse() {
  Failure refused{code::kPermissionDenied, Where::Here(), {}, true, {}};
  throw refused;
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
  EXPECT_EQ(tries, 51);
  EXPECT_EQ(t.clock.pauses, std::vector<double>(50, 3.0));
}

TEST(RetryWhileHeld, ALockFreedLaterIsTakenAndTheRunGoesOn) {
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
