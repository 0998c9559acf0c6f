// What must happen when a signal ends the run (Ctrl-C, a hang-up, a
// termination, a quit): the terminal is given back the settings it had
// before keys were read raw, and this run's temporary files are removed;
// then the signal ends the process as it would have. Everything here is
// safe to use from a signal handler: fixed storage, no allocation.
#pragma once

#include <termios.h>

namespace mq {

// Installs the handler for SIGINT, SIGTERM, SIGHUP and SIGQUIT.
void InstallSignalCleanup();

// A temporary file the handler removes; the slot to release once it is
// renamed into place or removed. -1 when every slot is taken (the file is
// then only removed the ordinary way).
int HoldTemporaryFile(const char* path);
void ReleaseTemporaryFile(int slot);

// The terminal's settings to restore while keys are read raw; nullptr once
// they are restored.
void RestoreTerminalOnSignal(const struct termios* saved);

}  // namespace mq
