// The program's number conventions, used wherever a number is read from or
// written as text.
//
// - Written form: decimal digits after a minus sign when negative and after
//   one blank otherwise: 0 is " 0", 10 is " 10", -1 is "-1".
// - Reading rule: leading blanks are skipped, then an optional sign, digits,
//   and optionally a decimal point and more digits; reading stops at the
//   first other character; a text that does not begin with a number is 0.
//   The value read is taken to double precision (53 bits) before anything
//   is made of it, so a decimal part closer to a half than a double can
//   tell apart is the half ("2.5000000000000001" is 2.5).
// - Whole numbers are 16-bit signed. A value becomes a whole number by
//   rounding to the nearest, an exact half toward zero (2.5 gives 2, -2.5
//   gives -2, 2.51 gives 3); a value outside -32768..32767 is a failure
//   (reported as "Unknown error."). The same rule centres lines, so that a
//   centred title with an odd length gets equal runs on both sides.
//
// The readers work on the digits themselves, in whole-number arithmetic:
// every result is exact, and no floating-point library is involved.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doorlib/failure.h"

namespace mq {

std::string NumberText(long value);

// The whole number the number a text begins with rounds to; none outside
// 16 bits.
std::optional<int16_t> Whole16Of(std::string_view text);
// Whole16Of, failing outside 16 bits.
int16_t ReadWhole16(std::string_view text, Where where = Where::Here());

// The number a text begins with, its decimal part dropped (toward zero);
// none outside the range of long.
std::optional<long> WholePartOf(std::string_view text);

// The one rounding rule for halves, for a value computed in the program
// (centring counts).
double RoundHalf(double value);

}  // namespace mq
