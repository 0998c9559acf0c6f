#include "platform/windows/console.h"

#include <string>

#include "doorlib/palette.h"
#include "platform/windows/interruption.h"
#include "platform/windows/wide_text.h"

namespace mq {
namespace {

bool IsConsole(HANDLE handle) {
  DWORD mode = 0;
  return ::GetConsoleMode(handle, &mode) != 0;
}

// Code page 437 text to a console as its characters, to anything else as
// it is; a closed console must not stop the run's work.
void WriteAll(HANDLE handle, std::string_view bytes) {
  if (IsConsole(handle)) {
    std::wstring text = Wide(bytes);
    DWORD written = 0;
    ::WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()),
                    &written, nullptr);
    return;
  }
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!::WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()),
                     &written, nullptr) ||
        written == 0) {
      return;
    }
    bytes.remove_prefix(written);
  }
}

// 1 byte read; 0 at end of input (a closed pipe included).
int ReadByte(HANDLE in, unsigned char& byte) {
  DWORD got = 0;
  if (!::ReadFile(in, &byte, 1, &got, nullptr)) return 0;
  return static_cast<int>(got);
}

// Raw key input for the life of the object: no line editing, no echo, and
// Ctrl-C a key like any other. Switching keeps what was typed ahead.
class RawKeys {
 public:
  explicit RawKeys(HANDLE in) : in_(in) {
    ok_ = ::GetConsoleMode(in_, &saved_) != 0;
    if (ok_) {
      ::SetConsoleMode(in_, saved_ & ~static_cast<DWORD>(
                                         ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT |
                                         ENABLE_PROCESSED_INPUT));
    }
  }
  ~RawKeys() {
    if (ok_) ::SetConsoleMode(in_, saved_);
  }
  RawKeys(const RawKeys&) = delete;
  RawKeys& operator=(const RawKeys&) = delete;

 private:
  HANDLE in_;
  DWORD saved_ = 0;
  bool ok_ = false;
};

// The next typed character; 0 for a key that types none (arrows, shift),
// nullopt when input has ended.
std::optional<wchar_t> ReadTyped(HANDLE in) {
  INPUT_RECORD record{};
  DWORD got = 0;
  if (!::ReadConsoleInputW(in, &record, 1, &got) || got == 0) {
    return std::nullopt;
  }
  if (record.EventType != KEY_EVENT || !record.Event.KeyEvent.bKeyDown) {
    return L'\0';
  }
  return record.Event.KeyEvent.uChar.UnicodeChar;
}

}  // namespace

WindowsConsole::WindowsConsole(const Environment& environment)
    : AnsweringConsole(IsConsole(::GetStdHandle(STD_INPUT_HANDLE))),
      in_(::GetStdHandle(STD_INPUT_HANDLE)),
      out_(::GetStdHandle(STD_OUTPUT_HANDLE)),
      err_(::GetStdHandle(STD_ERROR_HANDLE)) {
  WriteOutOnEnd([this] { Flush(); });
  if (!::GetConsoleMode(out_, &savedOutMode_) ||
      SettingOf(environment, "NO_COLOR")) {
    return;
  }
  if (::SetConsoleMode(out_,
                       savedOutMode_ | ENABLE_VIRTUAL_TERMINAL_PROCESSING)) {
    colours_ = Colours::kVirtualTerminal;
    return;
  }
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (::GetConsoleScreenBufferInfo(out_, &info)) {
    colours_ = Colours::kAttributes;
    savedAttributes_ = info.wAttributes;
  }
}

WindowsConsole::~WindowsConsole() {
  WriteOutOnEnd(nullptr);
  Flush();
  if (colours_ == Colours::kVirtualTerminal) {
    ::SetConsoleMode(out_, savedOutMode_);
  }
}

void WindowsConsole::Show(std::string_view text, int colour) {
  switch (colours_) {
    case Colours::kNone:
      Put(text);
      break;
    case Colours::kVirtualTerminal:
      Put(AnsiColourCode(colour, "\x1b"));
      Put(text);
      Put("\x1b[0m");
      break;
    case Colours::kAttributes:
      Flush();
      // The console's colour bits are the PC palette's: blue 1, green 2,
      // red 4, bright 8.
      ::SetConsoleTextAttribute(
          out_, static_cast<WORD>((savedAttributes_ & 0xf0) | (colour & 15)));
      WriteAll(out_, text);
      ::SetConsoleTextAttribute(out_, savedAttributes_);
      break;
  }
}

void WindowsConsole::EndLine() { Put("\r\n"); }

// Output is held back up to this much, then written out.
constexpr size_t kHeldAtMost = 4096;

void WindowsConsole::Put(std::string_view bytes) {
  std::lock_guard<std::mutex> lock(heldGuard_);
  held_ += bytes;
  if (held_.size() >= kHeldAtMost) WriteHeld();
}

void WindowsConsole::Flush() {
  std::lock_guard<std::mutex> lock(heldGuard_);
  WriteHeld();
}

void WindowsConsole::WriteHeld() {
  WriteAll(out_, held_);
  held_.clear();
}

void WindowsConsole::ShowLocal(std::string_view line) {
  Flush();
  WriteAll(err_, std::string(line) + "\r\n");
}

bool WindowsConsole::NextPipedByte(unsigned char& byte) {
  Flush();
  return ReadByte(in_, byte) == 1;
}

std::optional<std::string> WindowsConsole::ReadTypedKeys(size_t maxKeys) {
  Flush();
  RawKeys raw(in_);
  std::string keys;
  while (keys.size() < maxKeys) {
    std::optional<wchar_t> typed = ReadTyped(in_);
    if (!typed) {
      if (keys.empty()) return std::nullopt;
      break;
    }
    wchar_t key = *typed;
    if (key == L'\r' || key == L'\n') break;
    if (key == 3) {  // Ctrl-C
      WriteAll(out_, "^C\r\n");
      throw Interrupted{};
    }
    if ((key == 26 || key == 4) && keys.empty()) return std::nullopt;
    if (key == 8) {
      if (!keys.empty()) {
        keys.pop_back();
        WriteAll(out_, "\b \b");
      }
      continue;
    }
    if (key < 32) continue;  // no character, Escape and the like
    keys += Narrow(std::wstring(1, key));
    WriteAll(out_, std::string_view(&keys.back(), 1));
  }
  return keys;
}

}  // namespace mq
