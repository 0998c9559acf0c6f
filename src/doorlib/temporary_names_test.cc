#include "doorlib/temporary_names.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(TemporaryNames, SayWhichFileTheyBelongTo) {
  EXPECT_EQ(TemporaryPrefix("SCORES.SCR"), ".SCORES.SCR.mq-");
  EXPECT_TRUE(IsTemporaryName(".SCORES.SCR.mq-a1B2c3"));
  EXPECT_TRUE(IsTemporaryNameOf(".SCORES.SCR.mq-a1B2c3", "SCORES.SCR"));
  EXPECT_FALSE(IsTemporaryNameOf(".SCORES.SCR.mq-a1B2c3", "SCORES.ASC"));
  EXPECT_FALSE(IsTemporaryNameOf(".SCORES.SCR.mq-a1B2c", "SCORES.SCR"));
  // Near misses: no mark at all, a bad random character, no base name, no leading dot, and a hash
  // one digit short.
  for (const char* other : {"SCORES.SCR", ".SCORES.SCR.mq-a1B2c!", ".mq-a1B2c3",
                            "x.mq-a1B2c3", ".mq-0123456-a1B2c3"}) {
    EXPECT_FALSE(IsTemporaryName(other)) << other;
  }
}

TEST(TemporaryNames, ANameTooLongForThePlainFormGetsAHash) {
  // 244 is the longest base that keeps the plain form and 245 the first to be hashed; 255 is the
  // longest name allowed.
  for (size_t length : {244u, 245u, 255u}) {
    std::string base(length, 'n');
    std::string name = TemporaryPrefix(base) + "XyZ123";
    EXPECT_LE(name.size(), kLongestName) << length;
    EXPECT_EQ(name.rfind(".mq-", 0) == 0, length > 244) << length;
    EXPECT_TRUE(IsTemporaryName(name)) << length;
    EXPECT_TRUE(IsTemporaryNameOf(name, base)) << length;
    EXPECT_FALSE(IsTemporaryNameOf(name, base + "x")) << length;
  }
}

// A layer whose folders ignore case finds the leftovers of a file named in
// another case than they were made under; the mark and the random part
// are never matched loosely.
TEST(TemporaryNames, LeftoversOfAFileNamedInAnotherCase) {
  EXPECT_TRUE(IsTemporaryNameOf(".Scores.Scr.mq-a1B2c3", "SCORES.SCR", true));
  EXPECT_FALSE(IsTemporaryNameOf(".Scores.Scr.mq-a1B2c3", "SCORES.SCR"));
  EXPECT_FALSE(IsTemporaryNameOf(".SCORES.SCR.MQ-a1B2c3", "SCORES.SCR", true));
}

// A writer clears its file's leftovers under the lock, and without it only
// those a day old: a fresher one may be another writer's, still at work.
TEST(TemporaryNames, LeftoversAreClearedUnderTheLockOrOnceADayOld) {
  constexpr double kHour = 3600;
  struct Case {
    bool regular;
    double age;
    bool lockHeld;
    bool cleared;
  } cases[] = {
      {true, 1 * kHour, true, true},    {true, 1 * kHour, false, false},
      {true, 25 * kHour, false, true},  {true, -25 * kHour, false, false},
      {false, 25 * kHour, true, false},  // a folder of that name stays
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsLeftoverToClear(c.regular, c.age, c.lockHeld), c.cleared)
        << c.age / kHour << " h, lock " << c.lockHeld;
  }
}

}  // namespace
}  // namespace mq
