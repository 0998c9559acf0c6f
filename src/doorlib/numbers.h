// The program's number conventions, used wherever a number is read from or
// written as text.
//
// - Written form: decimal digits after a minus sign when negative and after
//   one blank otherwise: 0 is " 0", 10 is " 10", -1 is "-1".
// - Reading rule: leading blanks are skipped, then an optional sign, digits,
//   and optionally a decimal point and more digits; reading stops at the
//   first other character; a text that does not begin with a number is 0.
// - Whole numbers are 16-bit signed. A value becomes a whole number by
//   rounding to the nearest, an exact half toward zero (2.5 gives 2, -2.5
//   gives -2, 2.51 gives 3); a value outside -32768..32767 is a failure
//   (reported as "Unknown error."). The same rule centres lines, so that a
//   centred title with an odd length gets equal runs on both sides.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doorlib/failure.h"

namespace mq {

std::string NumberText(long value);

double ReadNumber(std::string_view text);

// The one rounding rule for halves, also used for centring counts.
double RoundHalf(double value);

// The whole number a value rounds to; none outside 16 bits.
std::optional<int16_t> Whole16Of(double value);
// Whole16Of, failing outside 16 bits.
int16_t ToWhole16(double value, Where where = Where::Here());

// ReadNumber followed by ToWhole16.
inline int16_t ReadWhole16(std::string_view text, Where where = Where::Here()) {
  return ToWhole16(ReadNumber(text), where);
}

}  // namespace mq
