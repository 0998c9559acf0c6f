#include "doorlib/numbers.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "doorlib/failure.h"

namespace mq {

std::string NumberText(long value) {
  std::string digits = std::to_string(value);
  return value < 0 ? digits : " " + digits;
}

double ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
    negative = text[i] == '-';
    ++i;
  }
  auto isDigit = [&](size_t k) {
    return k < text.size() && text[k] >= '0' && text[k] <= '9';
  };
  size_t first = i;
  while (isDigit(i)) ++i;
  size_t digits = i - first;
  if (i < text.size() && text[i] == '.' && isDigit(i + 1)) {
    ++i;
    while (isDigit(i)) ++i;
  } else if (digits == 0) {
    return 0;                 // no number: also "." alone and a sign alone
  } else if (digits <= 15) {  // a whole number, exact in a double
    double whole = 0;
    for (size_t k = first; k < i; ++k) whole = whole * 10 + (text[k] - '0');
    return negative ? -whole : whole;
  }
  // The nearest double to the digits, by the C library's strtod (the
  // program keeps the C locale, so the point is '.'); a value too large for
  // a double, or so small that it reads as zero, is out of range: infinity.
  std::string digitsAndPoint(text.substr(first, i - first));
  errno = 0;
  double value = std::strtod(digitsAndPoint.c_str(), nullptr);
  if (errno == ERANGE &&
      (value == 0 || value > std::numeric_limits<double>::max())) {
    value = std::numeric_limits<double>::infinity();
  }
  return negative ? -value : value;
}

// The part after the point is exact (value - trunc(value) loses nothing),
// so comparing it with a half decides without the rounding a sum would do.
double RoundHalf(double value) {
  double whole = std::trunc(value);
  double part = value - whole;
  if (part > 0.5) return whole + 1;
  if (part < -0.5) return whole - 1;
  return whole;
}

std::optional<int16_t> Whole16Of(double value) {
  double rounded = RoundHalf(value);
  if (!(rounded >= std::numeric_limits<int16_t>::min() &&
        rounded <= std::numeric_limits<int16_t>::max())) {
    return std::nullopt;
  }
  return static_cast<int16_t>(rounded);
}

int16_t ToWhole16(double value, Where where) {
  std::optional<int16_t> whole = Whole16Of(value);
  if (!whole) Fail(code::kOverflow, where);
  return *whole;
}

}  // namespace mq
