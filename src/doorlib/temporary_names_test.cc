/*
 * Checks that the prefix builder and the two recognisers agree, for the plain form and the hashed
 * one.
 */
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

}  // namespace
}  // namespace mq
