// mq38util: the SysOp's maintenance utility for the score files of door
// games. This file only joins the real machine to the program.
#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "doorlib/code_page.h"
#include "doorlib/door_library.h"
#include "doorlib/posix_file_system.h"
#include "doorlib/system_clock.h"
#include "doorlib/terminal_console.h"
#include "frame/startup.h"

extern char** environ;

int main(int argc, char** argv) {
  // A closed console must not cut a write short, and a file size limit must
  // show as a failing write ("Disk is full!"), not end the run mid-write.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  mq::Environment environment;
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
  auto noColour = environment.find("NO_COLOR");
  bool colour = ::isatty(STDOUT_FILENO) == 1 &&
                (noColour == environment.end() || noColour->second.empty());

  mq::SharedBlock block;
  mq::TerminalConsole console(colour, mq::LocaleIsUtf8(environment));
  mq::SystemClock clock;
  mq::PosixFileSystem files{mq::DriveMap(environment)};
  mq::DoorLibrary door(block, console, clock, files);
  return mq::RunUtility(door, environment, std::move(commandLine));
}
