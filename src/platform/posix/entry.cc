// The POSIX entry: the arguments joined by blanks, the environment, and
// the real console, clock and file system.
#include "platform/entry.h"

#include <signal.h>
#include <sys/types.h>
#include <time.h>

#include <string>

#include "platform/host_file_system.h"
#include "platform/posix/process_identity.h"
#include "platform/posix/signals.h"
#include "platform/posix/terminal_console.h"
#include "platform/system_clock.h"

extern char** environ;

// Dates past 2038, files past 2 GiB and the inode numbers that tell a
// locked file from its replacement need these 64 bits wide; a 32-bit build
// (armhf) gets them from _TIME_BITS=64 and _FILE_OFFSET_BITS=64.
static_assert(sizeof(time_t) == 8 && sizeof(off_t) == 8 && sizeof(ino_t) == 8,
              "build with -D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64");

namespace mq {

int PlatformMain(int argc, char** argv,
                 const std::function<int(Machine&)>& run) {
  // A closed console must not cut a write short, and a file size limit must
  // show as a failing write ("Disk is full!"), not end the run mid-write.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  // Ctrl-C, a hang-up or a termination removes this run's temporary files.
  InstallSignalCleanup();
  Environment environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    size_t equals = text.find('=');
    if (equals != std::string::npos) {
      environment[text.substr(0, equals)] = text.substr(equals + 1);
    }
  }
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  TerminalConsole console(environment);
  SystemClock clock;
  HostFileSystem files{DriveMap(environment)};
  PosixIdentity identity;
  Machine machine{console,  clock,       files,
                  identity, environment, std::move(commandLine)};
  return run(machine);
}

}  // namespace mq
