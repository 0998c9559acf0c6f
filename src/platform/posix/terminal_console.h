// The real console: standard output, standard error and standard input.
//
// What is shown is held back in a buffer and written out in one write
// before an answer is read, before a local line (standard error) is
// written, when the buffer is full, at Flush and as the console goes; a
// signal that ends the run writes it out too (signals.h).
// Colours are written as ANSI sequences only when standard output is a
// terminal and NO_COLOR is unset or empty; otherwise no escape code is
// written.
// Answers are read as doorlib/answering_console.h says; on a terminal,
// key by key in raw mode, the terminal settings restored on every way out,
// signals included. On a terminal whose locale is UTF-8, bytes 128 to 255
// are shown as their code page 437 characters (code_page.h); elsewhere
// they are written unchanged.
#pragma once

#include "doorlib/answering_console.h"
#include "doorlib/environment.h"
#include "platform/posix/signals.h"

namespace mq {

class TerminalConsole : public AnsweringConsole {
 public:
  explicit TerminalConsole(const Environment& environment);
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void Show(std::string_view text, int colour) override;
  void EndLine() override;
  void ShowLocal(std::string_view line) override;
  void Flush() override;

 private:
  // Adds bytes to the held output; what would not fit goes out first.
  void Put(std::string_view bytes);

  std::optional<std::string> ReadTypedKeys(size_t maxKeys) override;
  bool NextPipedByte(unsigned char& byte) override;

  bool colour_;
  bool cp437Out_;    // standard output shows code page 437 as UTF-8
  bool cp437Local_;  // so does standard error
  HeldOutput out_;   // shown, not yet written
};

}  // namespace mq
