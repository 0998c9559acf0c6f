// The real console on Windows: standard output, standard error and
// standard input.
//
// Colours are shown only when standard output is a console and NO_COLOR is
// unset or empty: as ANSI sequences where the console takes virtual-
// terminal output, else through SetConsoleTextAttribute (the console's
// sixteen colours are the PC palette's). Text reaches a console through
// WriteConsoleW, bytes 128 to 255 as their code page 437 characters;
// redirected output gets the bytes unchanged. Lines end in CR LF.
// On a console, answers are read key by key (echoed, Backspace edits,
// ENTER ends, ReadKeys stops by itself after n keys, Ctrl-C breaks off) and
// the console's modes are restored on every way out. When input is not a
// console each answer is one input line, read as bytes and cut to n
// characters for ReadKeys, so that answers can be piped in.
#pragma once

#include <windows.h>

#include "doorlib/console.h"
#include "doorlib/environment.h"

namespace mq {

class WindowsConsole : public Console {
 public:
  explicit WindowsConsole(const Environment& environment);
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void Show(std::string_view text, int colour) override;
  void EndLine() override;
  void ShowLocal(std::string_view line) override;
  std::optional<std::string> ReadKeys(int n) override;
  std::optional<std::string> ReadLine() override;
  bool AnswersAreTyped() override { return inIsConsole_; }

 private:
  enum class Colours { kNone, kVirtualTerminal, kAttributes };

  std::optional<std::string> ReadAnswer(size_t maxKeys);
  std::optional<std::string> ReadKeysFromConsole(size_t maxKeys);

  HANDLE in_;
  HANDLE out_;
  HANDLE err_;
  bool inIsConsole_;
  Colours colours_ = Colours::kNone;
  DWORD savedOutMode_ = 0;
  WORD savedAttributes_ = 7;
};

}  // namespace mq
