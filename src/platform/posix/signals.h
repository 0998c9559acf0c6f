// What must happen when a signal ends the run (Ctrl-C, a hang-up, a
// termination, a quit): the console output still held back is written,
// the terminal is given back the settings it had before keys were read
// raw, and this run's temporary files are removed; then the signal ends
// the process as it would have. Everything here is
// safe to use from a signal handler: fixed storage, no allocation.
#pragma once

#include <signal.h>
#include <termios.h>

#include <cstddef>

namespace mq {

// Installs the handler for SIGINT, SIGTERM, SIGHUP and SIGQUIT.
void InstallSignalCleanup();

// A temporary file the handler removes: name in the folder (a descriptor
// that stays open while the file is there, or AT_FDCWD); the slot to
// release once it is renamed into place or removed. -1 when every slot is
// taken (the file is then only removed the ordinary way).
int HoldTemporaryFile(int folder, const char* name);
void ReleaseTemporaryFile(int slot);

// Holds those four signals back while it lives; one that comes meanwhile is
// handled as it ends. A file made in that time and held (HoldTemporaryFile)
// before it ends is removed by the handler, however soon the signal came.
class SignalsHeldBack {
 public:
  SignalsHeldBack();
  ~SignalsHeldBack();
  SignalsHeldBack(const SignalsHeldBack&) = delete;
  SignalsHeldBack& operator=(const SignalsHeldBack&) = delete;

 private:
  sigset_t before_;
};

// While it lives, a blocking call (a wait for a lock) is interrupted, and
// fails with EINTR, once the time it was last armed for has passed: by
// SIGALRM, caught by a handler that does nothing and restarts nothing.
// Should the signal come just before the call blocks, it comes again each
// second after. At its end the timer is off and SIGALRM as it was.
class WaitTimer {
 public:
  WaitTimer();
  ~WaitTimer();
  WaitTimer(const WaitTimer&) = delete;
  WaitTimer& operator=(const WaitTimer&) = delete;
  void Arm(double seconds);

 private:
  struct sigaction before_;
};

// Console output held back for standard output until the console writes it
// out, in storage the handler can read: a byte goes in before the count
// that covers it, and written counts what is already out. A large purge
// shows thousands of lines: 16 KiB of them go out in each write.
struct HeldOutput {
  static constexpr size_t kSize = 16 * 1024;
  char bytes[kSize];
  volatile sig_atomic_t size = 0;
  volatile sig_atomic_t written = 0;
};

// The output the handler writes out first; nullptr for none.
void WriteOutOnSignal(const HeldOutput* output);

// The terminal's settings to restore while keys are read raw; nullptr once
// they are restored.
void RestoreTerminalOnSignal(const struct termios* saved);

}  // namespace mq
