/*
 * Collects one line from a byte source into an answer.
 */
#include "doorlib/piped_answer.h"

namespace mq {

std::optional<std::string> ReadPipedAnswer(
    const std::function<bool(unsigned char&)>& nextByte, size_t maxKeys) {
  std::string line;
  unsigned char byte = 0;
  bool any = false;
  while (nextByte(byte)) {
    any = true;
    if (byte == '\n') break;
    line += static_cast<char>(byte);
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // Cut only once the line is used up, so surplus keys do not become the next answer.
  if (line.size() > maxKeys) line.resize(maxKeys);
  return line;
}

}  // namespace mq
