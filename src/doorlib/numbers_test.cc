#include "doorlib/numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <random>
#include <string>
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

TEST(Whole16Of, FollowsTheReadingRuleAndRoundsHalvesTowardZero) {
  struct Case {
    const char* text;
    std::optional<int16_t> whole;
  } cases[] = {
      {"", 0},
      {"   ", 0},
      {"07", 7},
      {" 21", 21},
      {"-3", -3},
      {"+4", 4},
      {"12abc", 12},
      {"X1", 0},
      {"1 2", 1},
      {".5", 0},
      {"5.", 5},
      {"-", 0},
      {"- 3", 0},
      {"1e3", 1},
      {"\t5", 0},
      {"10,20", 10},
      {"06-15", 6},
      {"  -0.75x", -1},
      {"2.5", 2},
      {"2.51", 3},
      {"2.4999", 2},
      {"-2.5", -2},
      {"-2.6", -3},
      {"0.5", 0},
      {"32767.4", 32767},
      {"32767.5", 32767},
      {"-32768.4", -32768},
      {"-32768.5", -32768},
      {"000000000000000000001", 1},
      // Closer to the half than a double tells apart: the half.
      {"2.5000000000000001", 2},
      {"2.5000000000000003", 3},
      {"32768", std::nullopt},
      {"-32769", std::nullopt},
      {"32767.6", std::nullopt},
      {"-32768.6", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Whole16Of(c.text), c.whole) << '"' << c.text << '"';
  }
  for (std::string text :
       {std::string("32768"), std::string("1") + std::string(400, '0')}) {
    try {
      ReadWhole16(text);
      ADD_FAILURE() << text;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, code::kOverflow);
      EXPECT_EQ(FailureMessage(failure.code), "Unknown error.");
    }
  }
}

TEST(WholePartOf, DropsTheDecimalPartWithinTheRangeOfLong) {
  EXPECT_EQ(WholePartOf(" 17.9"), 17);
  EXPECT_EQ(WholePartOf("-17.9"), -17);
  EXPECT_EQ(WholePartOf("abc"), 0);
  EXPECT_EQ(WholePartOf("0.99999999999999999"), 1);  // a double's 1
  EXPECT_EQ(WholePartOf(std::to_string(LONG_MIN)), LONG_MIN);
  EXPECT_EQ(WholePartOf("1" + std::string(30, '0')), std::nullopt);
}

TEST(RoundHalf, RoundsToTheNearestAndAHalfTowardZero) {
  struct Case {
    double value;
    double rounded;
  } cases[] = {{2.5, 2},   {2.51, 3},
               {-2.5, -2}, {-2.6, -3},
               {0.49, 0},  {-0.5, 0},
               {37.5, 37}, {1e300, 1e300},
               {-7, -7},   {4503599627370497.0, 4503599627370497.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(RoundHalf(c.value), c.rounded) << c.value;
  }
  EXPECT_TRUE(std::signbit(RoundHalf(-0.25)));
  EXPECT_TRUE(std::isinf(RoundHalf(INFINITY)));
}

// The reading as it was done with the standard library's conversion to
// double, and rounded as below; the readers above must give every result
// it gives.
double ReferenceValue(std::string_view text) {
  size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  bool negative = text[i] == '-';
  if (text[i] == '-' || text[i] == '+') ++i;
  size_t first = i;
  auto isDigit = [&](size_t k) {
    return k < text.size() && text[k] >= '0' && text[k] <= '9';
  };
  while (isDigit(i)) ++i;
  if (i < text.size() && text[i] == '.' && isDigit(i + 1)) {
    for (++i; isDigit(i); ++i) {
    }
  } else if (i == first) {
    return 0;
  }
  double value = 0;
  auto [end, error] = std::from_chars(text.data() + first, text.data() + i,
                                      value, std::chars_format::fixed);
  if (error == std::errc::result_out_of_range) value = INFINITY;
  return negative ? -value : value;
}

// Rounded to the nearest whole, a half toward zero. The part past the
// whole is exact in a double, so the reference does not rest on the C
// library's round, which MinGW's takes up from the double just below a half.
std::optional<int16_t> ReferenceWhole16(std::string_view text) {
  double value = ReferenceValue(text);
  double whole = std::trunc(value);
  double rounded = std::fabs(value - whole) > 0.5
                       ? whole + std::copysign(1.0, value)
                       : whole;
  if (!(rounded >= -32768 && rounded <= 32767)) return std::nullopt;
  return static_cast<int16_t>(rounded);
}

std::optional<long> ReferenceWholePart(std::string_view text) {
  double whole = std::trunc(ReferenceValue(text));
  const double kLeast = static_cast<double>(LONG_MIN);  // exact: -2^63
  if (!(whole >= kLeast && whole < -kLeast)) return std::nullopt;
  return static_cast<long>(whole);
}

// The decimal digits of numerator / 2^shift, which has a finite expansion.
std::string DyadicDigits(unsigned long long numerator, int shift) {
  std::string digits;
  const unsigned long long below = (1ULL << shift) - 1;
  while (numerator != 0) {
    numerator *= 10;
    digits += static_cast<char>('0' + (numerator >> shift));
    numerator &= below;
  }
  return digits;
}

// The decimal parts where a double's rounding turns: a half and a whole
// moved by 2^-shift at every scale, each exactly, a digit short, a last
// digit one less and a digit more.
std::vector<std::string> TurningFractions() {
  std::vector<std::string> fractions = {
      "", "0", "5", "4999999999999999", "5000000000000001", "9", "1"};
  for (int shift = 1; shift <= 58; ++shift) {
    for (unsigned long long numerator :
         {(1ULL << (shift - 1)) + 1, (1ULL << shift) - 1,
          (1ULL << (shift - 1)) - 1}) {
      std::string exact = DyadicDigits(numerator, shift);
      if (exact.empty()) continue;
      fractions.push_back(exact);
      fractions.push_back(exact + "1");
      fractions.push_back(exact.substr(0, exact.size() - 1));
      std::string less = exact;
      less.back() = static_cast<char>(less.back() - 1);
      fractions.push_back(less);
    }
  }
  return fractions;
}

std::vector<std::string> TurningWholes() {
  std::vector<std::string> wholes = {"",
                                     "0",
                                     "00000000000000000000000000000000001",
                                     "32766",
                                     "32767",
                                     "32768",
                                     "32769",
                                     "99999",
                                     "100000",
                                     "2147483647",
                                     "2147483648",
                                     "9223372036854775807",
                                     "9223372036854775808",
                                     "9999999999999999999",
                                     "10000000000000000000",
                                     "18446744073709551615",
                                     "99999999999999999999"};
  // Both sides of every power of two up to 2^63.
  for (int bits = 0; bits <= 63; ++bits) {
    unsigned long long power = 1ULL << bits;
    for (unsigned long long whole :
         {power - 1, power, power + 1, power + 2, power + 3}) {
      wholes.push_back(std::to_string(whole));
    }
  }
  // Wholes of 54 and more bits whose dropped bits are a tie, either way.
  for (int bits = 54; bits <= 63; ++bits) {
    unsigned long long half = 1ULL << (bits - 54);
    for (unsigned long long kept : {1ULL << 52, (1ULL << 52) + 1}) {
      unsigned long long whole = kept << (bits - 53);
      wholes.push_back(std::to_string(whole + half));
      wholes.push_back(std::to_string(whole + half - 1));
    }
  }
  return wholes;
}

void ExpectAsTheReference(const std::string& text) {
  ASSERT_EQ(Whole16Of(text), ReferenceWhole16(text)) << '"' << text << '"';
  ASSERT_EQ(WholePartOf(text), ReferenceWholePart(text)) << '"' << text << '"';
}

TEST(Whole16Of, GivesEveryResultTheDoubleReadingGave) {
  const std::vector<std::string> fractions = TurningFractions();
  long compared = 0;
  for (const std::string& whole : TurningWholes()) {
    for (const std::string& fraction : fractions) {
      for (const char* sign : {"", "  -"}) {
        std::string text = sign + whole;
        if (!fraction.empty()) text += "." + fraction;
        ExpectAsTheReference(text + "x");
        ++compared;
      }
    }
  }
  // Random texts of the same shape, and some that end in other bytes.
  std::mt19937_64 random(19);
  auto digits = [&](size_t most) {
    std::string text(random() % (most + 1), '0');
    for (char& c : text) c = static_cast<char>('0' + random() % 10);
    return text;
  };
  const char* kEnds[] = {"", ".", ",5", "e9", " 1", "-"};
  for (int i = 0; i < 40000; ++i, ++compared) {
    std::string text = (random() % 3 == 0 ? "-" : "") + digits(22);
    if (random() % 4 != 0) text += "." + digits(70);
    ExpectAsTheReference(text + kEnds[random() % std::size(kEnds)]);
  }
  EXPECT_GT(compared, 100000);
}

}  // namespace
}  // namespace mq
