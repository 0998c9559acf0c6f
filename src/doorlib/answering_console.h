// How every platform's console reads an answer. Typed at a console, it is
// read key by key by the platform's own means (ReadTypedKeys: echoed,
// Backspace edits, ENTER ends, ReadKeys stops by itself after n keys,
// Ctrl-C breaks off). Piped in, each answer is one input line: the bytes up
// to a LF, a CR before it dropped, cut to n characters for ReadKeys;
// nullopt when input ends before a single byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "doorlib/console.h"

namespace mq {

class AnsweringConsole : public Console {
 public:
  std::optional<std::string> ReadKeys(int n) final;
  std::optional<std::string> ReadLine() final;
  bool AnswersAreTyped() final { return typed_; }

 protected:
  // typed: answers are typed at a console rather than piped in.
  explicit AnsweringConsole(bool typed) : typed_(typed) {}
  // Up to maxKeys keys typed at the console; nullopt when input has ended.
  // May throw Interrupted.
  virtual std::optional<std::string> ReadTypedKeys(size_t maxKeys) = 0;
  // One byte of piped input: false at its end.
  virtual bool NextPipedByte(unsigned char& byte) = 0;

 private:
  std::optional<std::string> ReadAnswer(size_t maxKeys);
  std::optional<std::string> ReadPipedAnswer(size_t maxKeys);

  bool typed_;
};

}  // namespace mq
