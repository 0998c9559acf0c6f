#include "doorlib/door.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "doorlib/text.h"

namespace mq {
namespace {

bool IsControl(char c) {
  auto code = static_cast<unsigned char>(c);
  return code < 32 || code == 127;
}

// Eight bytes at a time: a byte below 32 leaves its top bit set in
// word - 0x20.. where it was clear in word, and so does DEL (127) once
// xored to 0 in word ^ 0x7f..; bytes of 128 and up never count.
bool HasControls(std::string_view text) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kTops = 0x8080808080808080ULL;
  const char* at = text.data();
  size_t left = text.size();
  for (; left >= 8; at += 8, left -= 8) {
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    const uint64_t del = word ^ (0x7f * kOnes);
    if ((((word - 0x20 * kOnes) | (del - kOnes)) & ~word & kTops) != 0) {
      return true;
    }
  }
  for (; left > 0; ++at, --left) {
    if (IsControl(*at)) return true;
  }
  return false;
}

}  // namespace

Door::Door(Console& console, Clock& clock) : console_(console), clock_(clock) {}

void Door::ShowText(std::string_view text, int colour) {
  lastColour_ = colour;
  if (text.empty()) return;
  if (HasControls(text)) {
    console_.Show(VisibleText(text), colour);
  } else {
    console_.Show(text, colour);
  }
  lineOpen_ = true;
}

void Door::ShowLine(std::string_view text, int colour) {
  ShowText(text, colour);
  ShowLine();
}

void Door::ShowLine() {
  console_.EndLine();
  lineOpen_ = false;
}

void Door::SkipLines(int count) {
  for (int i = 0; i < count; ++i) ShowLine();
}

void Door::ShowReportLine(std::string_view line, bool throughConsole) {
  if (!throughConsole) {
    ShowLocal(line);
    return;
  }
  if (lineOpen_) ShowLine();
  ShowLine(line, lastColour_);
}

void Door::ShowLocal(std::string_view line) {
  if (HasControls(line)) {
    console_.ShowLocal(VisibleText(line));
  } else {
    console_.ShowLocal(line);
  }
}

std::string Door::ReadKeys(int n, Where where) {
  auto keys = console_.ReadKeys(n);
  if (!keys) Fail(code::kInputPastEnd, where);
  UpperText(*keys);
  return std::move(*keys);
}

std::string Door::ReadLine(Where where) {
  auto line = console_.ReadLine();
  if (!line) Fail(code::kInputPastEnd, where);
  return std::move(*line);
}

bool Door::AnswersAreTyped() { return console_.AnswersAreTyped(); }

void Door::Pause(double seconds) {
  console_.Flush();
  clock_.Sleep(seconds);
}

LocalTime Door::Now() { return clock_.Now(); }

Date DateOf(const LocalTime& time) {
  return Date::Of(time.year, time.month, time.day);
}

std::string TimeText(const LocalTime& time) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d:%02d", time.hour % 100,
                time.minute % 100);
  return text;
}

std::string Iso8601Text(const LocalTime& time) {
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", time.year,
                time.month, time.day, time.hour, time.minute, time.second);
  std::string iso = text;
  if (time.utcOffsetMinutes) {
    int offset = *time.utcOffsetMinutes;
    std::snprintf(text, sizeof text, "%c%02d:%02d", offset < 0 ? '-' : '+',
                  std::abs(offset) / 60, std::abs(offset) % 60);
    iso += text;
  }
  return iso;
}

}  // namespace mq
