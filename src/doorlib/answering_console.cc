/*
 * Turns typed keys or piped bytes into one answer, choosing between them by the flag set at
 * construction.
 */
#include "doorlib/answering_console.h"

#include <limits>

namespace mq {

std::optional<std::string> AnsweringConsole::ReadKeys(int n) {
  // A negative count becomes 0; cast directly, it would turn into a huge limit.
  return ReadAnswer(n < 0 ? 0 : static_cast<size_t>(n));
}

std::optional<std::string> AnsweringConsole::ReadLine() {
  return ReadAnswer(std::numeric_limits<size_t>::max());
}

std::optional<std::string> AnsweringConsole::ReadAnswer(size_t maxKeys) {
  return typed_ ? ReadTypedKeys(maxKeys) : ReadPipedAnswer(maxKeys);
}

std::optional<std::string> AnsweringConsole::ReadPipedAnswer(size_t maxKeys) {
  std::string line;
  unsigned char byte = 0;
  // Tells an empty line, which is an answer, from the end of input. A last line without a LF still
  // counts.
  bool any = false;
  while (NextPipedByte(byte)) {
    any = true;
    if (byte == '\n') break;
    line += static_cast<char>(byte);
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  // The rest of the line is dropped, not kept for the next question.
  if (line.size() > maxKeys) line.resize(maxKeys);
  return line;
}

}  // namespace mq
