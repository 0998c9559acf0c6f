/*
 * Keeps, in static storage, what a signal handler needs to leave things tidy, and lets ordinary
 * code register and withdraw it. Files, terminal settings and pending output each have a flag or
 * pointer that tells the handler whether they count. A separate SIGALRM handler serves only to
 * interrupt blocking calls.
 */
#include "platform/posix/signals.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <string.h>
#include <sys/time.h>
#include <unistd.h>

namespace mq {
namespace {

// A run has at most one file being written at a time; a few slots spare.
constexpr int kSlots = 4;

char names[kSlots][NAME_MAX + 1];
int folders[kSlots];
volatile sig_atomic_t held[kSlots];
struct termios terminal;
volatile sig_atomic_t terminalSaved = 0;
const HeldOutput* volatile heldOutput = nullptr;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The signal is blocked while its handler runs, so the one raised at the end stays pending until
// the return and then ends the process by the default action.
void CleanUpAndEnd(int signalNumber) {
  if (terminalSaved) ::tcsetattr(STDIN_FILENO, TCSANOW, &terminal);
  for (int slot = 0; slot < kSlots; ++slot) {
    if (held[slot]) ::unlinkat(folders[slot], names[slot], 0);
  }
  // Last, as a write to a pipe nobody reads can wait: the files are
  // cleared by then.
  if (const HeldOutput* output = heldOutput) {
    sig_atomic_t from = output->written, to = output->size;
    // A Flush cut short between its two resets leaves size at 0 and written at, say, 300; nothing
    // is due then.
    if (to > from) {
      ssize_t ignored = ::write(STDOUT_FILENO, output->bytes + from,
                                static_cast<size_t>(to - from));
      (void)ignored;
    }
  }
  ::signal(signalNumber, SIG_DFL);
  ::raise(signalNumber);
}

void Interrupt(int) {}

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signalNumber : kSignals) sigaddset(&set, signalNumber);
  return set;
}

}  // namespace

void InstallSignalCleanup() {
  struct sigaction action {};
  action.sa_handler = CleanUpAndEnd;
  // With all four in the mask, none of them can interrupt the cleanup another has started.
  action.sa_mask = HandledSignals();
  for (int signalNumber : kSignals) ::sigaction(signalNumber, &action, nullptr);
}

SignalsHeldBack::SignalsHeldBack() {
  sigset_t handled = HandledSignals();
  ::sigprocmask(SIG_BLOCK, &handled, &before_);
}

SignalsHeldBack::~SignalsHeldBack() {
  ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

WaitTimer::WaitTimer() {
  struct sigaction action {};
  action.sa_handler = Interrupt;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGALRM, &action, &before_);
}

WaitTimer::~WaitTimer() {
  // The timer stops before the former handler returns; a late SIGALRM could otherwise meet the
  // default action and end the process.
  struct itimerval off {};
  ::setitimer(ITIMER_REAL, &off, nullptr);
  ::sigaction(SIGALRM, &before_, nullptr);
}

void WaitTimer::Arm(double seconds) {
  // A timer value of zero would switch the timer off, so 1 ms is the least. 2.5 seconds give
  // 2500000 micros, split into 2 s and 500000 µs.
  long micros = seconds < 1e-3 ? 1000 : static_cast<long>(seconds * 1e6);
  struct itimerval timer {};
  timer.it_value.tv_sec = micros / 1000000;
  timer.it_value.tv_usec = micros % 1000000;
  timer.it_interval.tv_sec = 1;
  ::setitimer(ITIMER_REAL, &timer, nullptr);
}

int HoldTemporaryFile(int folder, const char* name) {
  if (strlen(name) > NAME_MAX) return -1;
  for (int slot = 0; slot < kSlots; ++slot) {
    if (held[slot]) continue;
    strcpy(names[slot], name);
    folders[slot] = folder;
    // Set last, once the slot's name and folder are in place, as the handler goes by this flag.
    held[slot] = 1;
    return slot;
  }
  return -1;
}

void ReleaseTemporaryFile(int slot) {
  // The -1 of a file that got no slot is accepted and ignored.
  if (slot >= 0 && slot < kSlots) held[slot] = 0;
}

void WriteOutOnSignal(const HeldOutput* output) { heldOutput = output; }

void RestoreTerminalOnSignal(const struct termios* saved) {
  // Cleared during the copy, so that the handler does not apply half-copied settings.
  terminalSaved = 0;
  if (saved) {
    terminal = *saved;
    terminalSaved = 1;
  }
}

}  // namespace mq
