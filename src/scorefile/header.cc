/*
 * Holds a header date field as a date or as its raw text, never both, so Text and DayNumber need
 * only test date_.
 */
#include "scorefile/header.h"

#include "doorlib/numbers.h"
#include "doorlib/text.h"

namespace mq {

HeaderDate HeaderDate::Read(std::string_view field) {
  HeaderDate date;
  date.date_ = Date::Read(field);
  // Copies the bytes, so field need not outlive the result.
  if (!date.date_) date.text_ = field;
  return date;
}

std::string HeaderDate::Text() const { return date_ ? date_->Text() : text_; }

long HeaderDate::DayNumber() const {
  if (date_) return date_->DayNumber();
  // Two and four characters never read past 16 bits.
  long month = ReadWhole16(TakeChars(text_, 1, 2));
  long day = ReadWhole16(TakeChars(text_, 4, 2));
  long year = ReadWhole16(RightChars(text_, 4));
  return DayNumberOf(year, month, day);
}

}  // namespace mq
