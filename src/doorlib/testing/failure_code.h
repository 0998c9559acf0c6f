// The code of the Failure an operation raises, for tests; 0 when it raises
// none. And what it came to in words: empty when it ends well, else the
// failure's code and notes, a line each.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "doorlib/failure.h"

namespace mq::testing {

inline int16_t FailureCode(const std::function<void()>& op) {
  try {
    op();
  } catch (const Failure& failure) {
    return failure.code;
  }
  return 0;
}

inline std::string FailureOutcome(const std::function<void()>& op) {
  try {
    op();
  } catch (const Failure& failure) {
    std::string outcome = std::to_string(failure.code);
    for (const std::string& note : failure.notes) outcome += "\n" + note;
    return outcome;
  }
  return "";
}

}  // namespace mq::testing
