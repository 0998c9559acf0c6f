/*
 * Searches the given lists in order, so an error number found in two of them takes the earlier
 * one's code.
 */
#include "doorlib/system_errors.h"

#include <algorithm>

#include "doorlib/failure.h"

namespace mq {

int16_t CodeForError(unsigned long error,
                     std::span<const ErrorsOfCode> errorsOfCodes) {
  for (const ErrorsOfCode& kind : errorsOfCodes) {
    if (std::find(kind.errors.begin(), kind.errors.end(), error) !=
        kind.errors.end()) {
      return kind.code;
    }
  }
  return code::kPathFileAccess;
}

}  // namespace mq
