#include "doorlib/numbers.h"

#include <bit>
#include <limits>

#include "doorlib/failure.h"

namespace mq {
namespace {

// A number as the reading rule finds it at the start of a text.
struct Decimal {
  bool negative = false;
  std::string_view whole;     // its whole part's digits, leading zeros dropped
  std::string_view fraction;  // the digits after the decimal point
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

Decimal ReadDecimal(std::string_view text) {
  Decimal number;
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    number.negative = text[i] == '-';
    ++i;
  }
  size_t first = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  number.whole = text.substr(first, i - first);
  // A point is the number's only when a digit follows it.
  if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
    size_t point = ++i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    number.fraction = text.substr(point, i - point);
  }
  while (!number.whole.empty() && number.whole.front() == '0') {
    number.whole.remove_prefix(1);
  }
  return number;
}

// The value of at most 19 digits.
uint64_t DigitsValue(std::string_view digits) {
  uint64_t value = 0;
  for (char c : digits) value = value * 10 + static_cast<uint64_t>(c - '0');
  return value;
}

bool HasNonZero(std::string_view digits) {
  return digits.find_first_not_of('0') != std::string_view::npos;
}

int BitWidth(uint64_t value) { return static_cast<int>(std::bit_width(value)); }

// How the decimal fraction 0.digits compares with numerator / 2^shift
// (numerator below 2^shift, shift at most 59): below -1, equal 0, above 1.
// Every such constant has a finite decimal expansion, made here one digit
// at a time: ten times a remainder below 2^shift stays within 64 bits.
int CompareFraction(std::string_view digits, uint64_t numerator, int shift) {
  const uint64_t remainderBits = (uint64_t{1} << shift) - 1;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (numerator == 0) return HasNonZero(digits.substr(i)) ? 1 : 0;
    numerator *= 10;
    uint64_t constant = numerator >> shift;
    numerator &= remainderBits;
    uint64_t digit = static_cast<uint64_t>(digits[i] - '0');
    if (digit != constant) return digit > constant ? 1 : -1;
  }
  return numerator == 0 ? 0 : -1;
}

// The whole part of whole.fraction taken to the nearest double, a tie going
// to the double whose last bit is even; none past 64 bits.
std::optional<uint64_t> DoubleWholePart(uint64_t whole,
                                        std::string_view fraction) {
  constexpr uint64_t kExactBelow = uint64_t{1} << 53;
  if (whole < kExactBelow) {
    // The value reaches next when it is within half a unit of the double
    // just below next, 2^-shift; that unit is half as large where next is
    // a power of two. Every double below 2^52 ends in an even bit.
    const uint64_t next = whole + 1;
    const bool powerOfTwo = std::has_single_bit(next);
    const int shift = (powerOfTwo ? 54 : 53) - (BitWidth(next) - 1);
    const bool tieGoesUp =
        powerOfTwo || next < (uint64_t{1} << 52) || next % 2 == 0;
    int against = CompareFraction(fraction, (uint64_t{1} << shift) - 1, shift);
    return against > 0 || (against == 0 && tieGoesUp) ? next : whole;
  }
  // 54 bits or more: the bits past 53 round off, and the decimal part only
  // decides a tie.
  const int drop = BitWidth(whole) - 53;
  const uint64_t rest = whole & ((uint64_t{1} << drop) - 1);
  const uint64_t half = uint64_t{1} << (drop - 1);
  uint64_t kept = whole >> drop;
  if (rest > half ||
      (rest == half && (HasNonZero(fraction) || kept % 2 == 1))) {
    ++kept;
  }
  if ((kept >> (64 - drop)) != 0) return std::nullopt;
  return kept << drop;
}

}  // namespace

std::string NumberText(long value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

std::optional<int16_t> Whole16Of(std::string_view text) {
  Decimal number = ReadDecimal(text);
  if (number.whole.size() > 5) return std::nullopt;
  const uint64_t whole = DigitsValue(number.whole);
  // Taken to 53 bits, the value passes whole + 1/2 once it is above it by
  // more than half a unit of the doubles there, 2^-shift. The half itself
  // ends in an even bit, so a tie stays on it, and goes toward zero.
  const int shift = whole == 0 ? 54 : 53 - (BitWidth(whole) - 1);
  const bool up = CompareFraction(number.fraction,
                                  (uint64_t{1} << (shift - 1)) + 1, shift) > 0;
  long value = static_cast<long>(whole) + (up ? 1 : 0);
  if (number.negative) value = -value;
  if (value < std::numeric_limits<int16_t>::min() ||
      value > std::numeric_limits<int16_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int16_t>(value);
}

int16_t ReadWhole16(std::string_view text, Where where) {
  std::optional<int16_t> whole = Whole16Of(text);
  if (!whole) Fail(code::kOverflow, where);
  return *whole;
}

std::optional<long> WholePartOf(std::string_view text) {
  Decimal number = ReadDecimal(text);
  if (number.whole.size() > 19) return std::nullopt;  // past 10^19
  std::optional<uint64_t> magnitude =
      DoubleWholePart(DigitsValue(number.whole), number.fraction);
  const uint64_t most =
      static_cast<uint64_t>(std::numeric_limits<long>::max()) +
      (number.negative ? 1 : 0);
  if (!magnitude || *magnitude > most) return std::nullopt;
  if (!number.negative) return static_cast<long>(*magnitude);
  return *magnitude == 0 ? 0L : -static_cast<long>(*magnitude - 1) - 1;
}

double RoundHalf(double value) {
  // From 2^52 on every double is whole; infinities and NaN pass too.
  constexpr double kWholeFrom = 4503599627370496.0;
  if (!(value > -kWholeFrom && value < kWholeFrom)) return value;
  double whole = static_cast<double>(static_cast<int64_t>(value));
  double rest = value - whole;  // exact
  if (rest > 0.5) return whole + 1;
  if (rest < -0.5) return whole - 1;
  // A half goes toward zero; a zero keeps the value's sign.
  return whole == 0 ? value * 0 : whole;
}

}  // namespace mq
