/*
 * Copies line and line end into one buffer, as a second WriteOnce could land after another node's
 * line.
 */
#include "doorlib/line_append.h"

namespace mq {

void LineAppend::AppendLine(std::string_view line, Where where) {
  std::string whole;
  whole.reserve(line.size() + lineEnd_.size());
  whole.append(line).append(lineEnd_);
  if (WriteOnce(whole, where) != whole.size()) {
    Fail(code::kDiskFull, file_, where);
  }
}

}  // namespace mq
