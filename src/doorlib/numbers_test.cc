#include "doorlib/numbers.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "doorlib/failure.h"

namespace mq {
namespace {

TEST(NumberText, BlankBeforeNonNegativeMinusBeforeNegative) {
  EXPECT_EQ(NumberText(0), " 0");
  EXPECT_EQ(NumberText(10), " 10");
  EXPECT_EQ(NumberText(-1), "-1");
  EXPECT_EQ(NumberText(32767), " 32767");
  EXPECT_EQ(NumberText(-32768), "-32768");
}

TEST(ReadNumber, FollowsTheReadingRule) {
  struct Case {
    const char* text;
    double value;
  } cases[] = {
      {"", 0},       {"   ", 0},   {"07", 7},           {" 21", 21},
      {"-3", -3},    {"+4", 4},    {"12abc", 12},       {"X1", 0},
      {"1 2", 1},    {"2.5", 2.5}, {".5", 0.5},         {"5.", 5},
      {"-", 0},      {"- 3", 0},   {"1e3", 1},          {"\t5", 0},
      {"10,20", 10}, {"06-15", 6}, {"  -0.75x", -0.75},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(ReadNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(ToWhole16, RoundsToNearestAndHalvesTowardZero) {
  EXPECT_EQ(ToWhole16(2.5), 2);
  EXPECT_EQ(ToWhole16(2.51), 3);
  EXPECT_EQ(ToWhole16(2.4999), 2);
  EXPECT_EQ(ToWhole16(-2.5), -2);
  EXPECT_EQ(ToWhole16(-2.6), -3);
  EXPECT_EQ(ToWhole16(0.5), 0);
  EXPECT_EQ(ToWhole16(32767.4), 32767);
  EXPECT_EQ(ToWhole16(-32768.4), -32768);
}

// Read exactly: a text reads as the double nearest it, and that value is
// rounded by the rule, never a sum of it.
TEST(ReadWhole16, RoundsTheNearestDoubleToTheText) {
  const std::pair<std::string, int16_t> cases[] = {
      {"2.50000000000000000001", 2},  // its nearest double is 2.5
      {"2.5000000000000004", 3},      // the double after 2.5
      {"0.49999999999999994", 0},     // plus a half, this rounds to 1
      {"-1.5000000000000002", -2},
      {"0." + std::string(310, '0') + "4", 0},  // below the normal doubles
  };
  for (const auto& [text, whole] : cases) {
    EXPECT_EQ(ReadWhole16(text), whole) << text;
  }
}

TEST(ToWhole16, OutsideSixteenBitsIsAFailure) {
  for (std::string text :
       std::vector<std::string>{"32768", "-32769", "99999999999999999999999",
                                std::string("1") + std::string(400, '0'),
                                "0." + std::string(400, '0') + "1"}) {
    try {
      ReadWhole16(text);
      ADD_FAILURE() << text;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, code::kOverflow);
      EXPECT_EQ(FailureMessage(failure.code), "Unknown error.");
    }
  }
}

}  // namespace
}  // namespace mq
