// The real console: standard output, standard error and standard input.
//
// Colours are written as ANSI sequences only when standard output is a
// terminal and NO_COLOR is unset or empty; otherwise no escape code is
// written.
// On a terminal, answers are read key by key (echoed, Backspace edits,
// ENTER ends, ReadKeys stops by itself after n keys, Ctrl-C breaks off) and
// the terminal settings are restored on every way out, signals included.
// When input is not a terminal each answer is one input line, cut to n
// characters for ReadKeys, so that answers can be piped in. On a terminal
// whose locale is UTF-8, bytes 128 to 255 are shown as their code page 437
// characters (code_page.h); elsewhere they are written unchanged.
#pragma once

#include "doorlib/console.h"
#include "doorlib/environment.h"

namespace mq {

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(const Environment& environment);

  void Show(std::string_view text, int colour) override;
  void EndLine() override;
  void ShowLocal(std::string_view line) override;
  std::optional<std::string> ReadKeys(int n) override;
  std::optional<std::string> ReadLine() override;
  bool AnswersAreTyped() override { return inputIsTerminal_; }

 private:
  std::optional<std::string> ReadAnswer(size_t maxKeys);
  std::optional<std::string> ReadKeysFromTerminal(size_t maxKeys);

  bool colour_;
  bool inputIsTerminal_;
  bool cp437Out_;    // standard output shows code page 437 as UTF-8
  bool cp437Local_;  // so does standard error
};

}  // namespace mq
