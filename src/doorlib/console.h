// The console the program talks through: the operator's screen and
// keyboard. Each platform has its real one (platform/); tests use
// testing/fake_console.h.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mq {

// Thrown when the operator breaks off an answer with Ctrl-C; the run then
// ends at once, writing nothing.
struct Interrupted {};

class Console {
 public:
  virtual ~Console() = default;

  // Shows a piece of text in a colour of the PC palette (0 to 15), leaving
  // the line open.
  virtual void Show(std::string_view text, int colour) = 0;
  virtual void EndLine() = 0;

  // Writes one line straight to the local screen (standard error), outside
  // the console.
  virtual void ShowLocal(std::string_view line) = 0;

  // At most n typed keys; ENTER alone gives the empty text. nullopt when
  // input has ended. Both may throw Interrupted.
  virtual std::optional<std::string> ReadKeys(int n) = 0;
  // One typed line; nullopt when input has ended.
  virtual std::optional<std::string> ReadLine() = 0;
  // True when answers are typed at a terminal, false when they are piped
  // in, one a line (where asking a question again would shift every later
  // answer).
  virtual bool AnswersAreTyped() = 0;

  // Writes out at once what the console still holds back. A console may
  // hold shown text back so that a run makes few writes, but writes it out
  // by itself before it reads an answer or writes a local line, and as the
  // run ends; the program calls this before it pauses.
  virtual void Flush() {}
};

}  // namespace mq
