// The real console on Windows: standard output, standard error and
// standard input.
//
// Colours are shown only when standard output is a console and NO_COLOR is
// unset or empty: as ANSI sequences where the console takes virtual-
// terminal output, else through SetConsoleTextAttribute (the console's
// sixteen colours are the PC palette's). Text reaches a console through
// WriteConsoleW, bytes 128 to 255 as their code page 437 characters;
// redirected output gets the bytes unchanged. Lines end in CR LF. What is
// shown is held back and written out in one write before an answer is
// read, before a local line (standard error) is written, before a colour is
// set through the console's attributes, at Flush and as the console goes;
// an event that ends the run writes it out too (interruption.h).
// Answers are read as doorlib/answering_console.h says; at a console,
// key by key from its input records, the console's modes restored on every
// way out.
#pragma once

#include <windows.h>

#include <mutex>
#include <string>

#include "doorlib/answering_console.h"
#include "doorlib/environment.h"

namespace mq {

class WindowsConsole : public AnsweringConsole {
 public:
  explicit WindowsConsole(const Environment& environment);
  ~WindowsConsole() override;
  WindowsConsole(const WindowsConsole&) = delete;
  WindowsConsole& operator=(const WindowsConsole&) = delete;

  void Show(std::string_view text, int colour) override;
  void EndLine() override;
  void ShowLocal(std::string_view line) override;
  void Flush() override;

 private:
  enum class Colours { kNone, kVirtualTerminal, kAttributes };

  void Put(std::string_view bytes);
  void WriteHeld();  // with heldGuard_ held

  std::optional<std::string> ReadTypedKeys(size_t maxKeys) override;
  bool NextPipedByte(unsigned char& byte) override;

  HANDLE in_;
  HANDLE out_;
  HANDLE err_;
  Colours colours_ = Colours::kNone;
  DWORD savedOutMode_ = 0;
  WORD savedAttributes_ = 7;
  std::mutex heldGuard_;  // the handler's thread writes it out too
  std::string held_;      // shown, not yet written
};

}  // namespace mq
