// A console for tests: answers come from a script, everything shown is
// recorded, nothing touches the terminal.
#pragma once

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "doorlib/console.h"

namespace mq::testing {

class FakeConsole : public Console {
 public:
  // An answer that breaks off the dialogue as Ctrl-C does.
  static constexpr const char* kCtrlC = "\x03";

  void Show(std::string_view text, int colour) override {
    screen += text;
    pieces.emplace_back(std::string(text), colour);
  }
  void EndLine() override { screen += '\n'; }
  void ShowLocal(std::string_view line) override {
    local += line;
    local += '\n';
  }
  // Like piped input: one scripted answer a call, cut to n keys.
  std::optional<std::string> ReadKeys(int n) override {
    auto answer = Next();
    if (answer && answer->size() > static_cast<size_t>(n < 0 ? 0 : n)) {
      answer->resize(static_cast<size_t>(n < 0 ? 0 : n));
    }
    return answer;
  }
  std::optional<std::string> ReadLine() override { return Next(); }
  bool AnswersAreTyped() override { return typed; }

  std::deque<std::string> answers;  // what the operator will type
  bool typed = false;               // answers typed at a terminal
  int answersRead = 0;
  std::string screen;  // what was shown, lines ended with '\n'
  std::vector<std::pair<std::string, int>> pieces;  // each piece and colour
  std::string local;  // lines written straight to the local screen

 private:
  std::optional<std::string> Next() {
    if (answers.empty()) return std::nullopt;
    std::string answer = std::move(answers.front());
    answers.pop_front();
    ++answersRead;
    if (answer == kCtrlC) throw Interrupted{};
    return answer;
  }
};

}  // namespace mq::testing
