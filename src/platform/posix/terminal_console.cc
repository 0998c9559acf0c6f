#include "platform/posix/terminal_console.h"

#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include "doorlib/code_page.h"
#include "doorlib/palette.h"
#include "platform/posix/signals.h"

namespace mq {
namespace {

void WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;  // a closed console must not stop the run's work
    }
    // A write may take only part of the bytes; the rest goes round again.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// 1 byte read; 0 at end of input.
int ReadByte(unsigned char& byte) {
  for (;;) {
    ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got >= 0) return static_cast<int>(got);
    if (errno != EINTR) return 0;
  }
}

// Raw key input for the life of the object. Switching takes effect at once
// and keeps what was typed ahead; a signal that ends the run meanwhile gives
// the terminal its settings back (signals.h).
class RawMode {
 public:
  RawMode() {
    ok_ = ::tcgetattr(STDIN_FILENO, &saved_) == 0;
    if (!ok_) return;
    struct termios raw = saved_;
    // Without ISIG, Ctrl-C arrives as byte 3 instead of a signal; without ICRNL, ENTER arrives as
    // a carriage return.
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG | IEXTEN);
    raw.c_iflag &= ~static_cast<tcflag_t>(IXON | ICRNL);
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    // Registered before the switch and withdrawn after the restore, so no signal finds raw mode
    // unregistered.
    RestoreTerminalOnSignal(&saved_);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
  }
  ~RawMode() {
    if (!ok_) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_);
    RestoreTerminalOnSignal(nullptr);
  }
  RawMode(const RawMode&) = delete;
  RawMode& operator=(const RawMode&) = delete;

 private:
  bool ok_ = false;
  struct termios saved_ {};
};

}  // namespace

TerminalConsole::TerminalConsole(const Environment& environment)
    : AnsweringConsole(::isatty(STDIN_FILENO) == 1),
      colour_(::isatty(STDOUT_FILENO) == 1 &&
              !SettingOf(environment, "NO_COLOR")),
      cp437Out_(LocaleIsUtf8(environment) && ::isatty(STDOUT_FILENO) == 1),
      cp437Local_(LocaleIsUtf8(environment) && ::isatty(STDERR_FILENO) == 1) {
  WriteOutOnSignal(&out_);
}

TerminalConsole::~TerminalConsole() {
  Flush();
  WriteOutOnSignal(nullptr);
}

void TerminalConsole::Show(std::string_view text, int colour) {
  if (colour_) Put(AnsiColourCode(colour, "\x1b"));
  if (cp437Out_) {
    Put(Cp437ToUtf8(text));
  } else {
    Put(text);
  }
  if (colour_) Put("\x1b[0m");
}

void TerminalConsole::EndLine() { Put("\n"); }

void TerminalConsole::Put(std::string_view bytes) {
  size_t held = static_cast<size_t>(out_.size);
  if (bytes.size() > HeldOutput::kSize - held) {
    Flush();
    held = 0;
  }
  if (bytes.size() > HeldOutput::kSize) {
    WriteAll(STDOUT_FILENO, bytes);
    return;
  }
  std::memcpy(out_.bytes + held, bytes.data(), bytes.size());
  std::atomic_signal_fence(std::memory_order_release);
  out_.size = static_cast<sig_atomic_t>(held + bytes.size());
}

// Writes the held output out as WriteAll would, counting each part written
// so that a signal meanwhile writes only the rest.
void TerminalConsole::Flush() {
  while (out_.written < out_.size) {
    ssize_t written = ::write(STDOUT_FILENO, out_.bytes + out_.written,
                              static_cast<size_t>(out_.size - out_.written));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) break;  // a closed console must not stop the run's work
    out_.written = out_.written + static_cast<sig_atomic_t>(written);
  }
  out_.size = 0;
  out_.written = 0;
}

void TerminalConsole::ShowLocal(std::string_view line) {
  Flush();
  std::string text = cp437Local_ ? Cp437ToUtf8(line) : std::string(line);
  text += '\n';
  WriteAll(STDERR_FILENO, text);
}

bool TerminalConsole::NextPipedByte(unsigned char& byte) {
  Flush();
  return ReadByte(byte) == 1;
}

std::optional<std::string> TerminalConsole::ReadTypedKeys(size_t maxKeys) {
  Flush();
  RawMode raw;
  std::string keys;
  unsigned char byte = 0;
  while (keys.size() < maxKeys) {
    if (ReadByte(byte) == 0) {
      if (keys.empty()) return std::nullopt;
      break;
    }
    if (byte == '\r' || byte == '\n') break;
    if (byte == 3) {  // Ctrl-C
      WriteAll(STDOUT_FILENO, "^C\n");
      throw Interrupted{};
    }
    if (byte == 4 && keys.empty()) return std::nullopt;  // Ctrl-D
    if (byte == 127 || byte == 8) {
      if (!keys.empty()) {
        keys.pop_back();
        WriteAll(STDOUT_FILENO, "\b \b");
      }
      continue;
    }
    if (byte == 27) {  // an escape sequence (arrow keys and the like)
      if (ReadByte(byte) == 1 && (byte == '[' || byte == 'O')) {
        while (ReadByte(byte) == 1 && !(byte >= 0x40 && byte <= 0x7e)) {
        }
      }
      continue;
    }
    if (byte < 32) continue;
    keys += static_cast<char>(byte);
    WriteAll(STDOUT_FILENO, std::string_view(&keys.back(), 1));
  }
  return keys;
}

}  // namespace mq
