// The code of the Failure an operation raises, for tests; 0 when it raises
// none.
#pragma once

#include <cstdint>
#include <functional>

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

}  // namespace mq::testing
