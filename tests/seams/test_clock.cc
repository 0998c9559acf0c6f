/*
 * Answers with either a time fixed at construction or the real clock's, and divides pauses by a
 * speed.
 */
#include "test_clock.h"

#include <cstdio>

namespace mq::testing {

TestClock::TestClock(Clock& real, const Environment& environment)
    : real_(real) {
  const std::string* setting = SettingOf(environment, "MQTEST_TIME");
  if (!setting) return;
  const char* text = setting->c_str();
  if (*text == '@') ++text;
  LocalTime time;
  double speed = 1;
  int read =
      std::sscanf(text, "%d-%d-%d %d:%d:%d x%lf", &time.year, &time.month,
                  &time.day, &time.hour, &time.minute, &time.second, &speed);
  // Without all six numbers the real clock stays. With "x50" a pause of 10 seconds takes 0.2.
  if (read < 6) return;
  fixed_ = time;
  if (read == 7 && speed > 0) speed_ = speed;
}

LocalTime TestClock::Now() { return fixed_ ? *fixed_ : real_.Now(); }

void TestClock::Sleep(double seconds) { real_.Sleep(seconds / speed_); }

}  // namespace mq::testing
