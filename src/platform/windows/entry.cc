// The Windows entry: the command line split as Windows splits it and joined
// by blanks, the environment (names upper-cased, as Windows ignores their
// case), both turned from UTF-16 into code page 437, and the real console,
// clock and file system. Ctrl-C and a closed console end the run through
// interruption.h.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include "platform/entry.h"

#include <cwchar>
#include <string>

#include "doorlib/text.h"
#include "platform/host_file_system.h"
#include "platform/system_clock.h"
#include "platform/windows/console.h"
#include "platform/windows/interruption.h"
#include "platform/windows/process_identity.h"
#include "platform/windows/wide_text.h"

namespace mq {
namespace {

Environment CollectEnvironment() {
  Environment environment;
  wchar_t* block = ::GetEnvironmentStringsW();
  if (!block) return environment;
  for (const wchar_t* entry = block; *entry; entry += std::wcslen(entry) + 1) {
    std::string text = Narrow(entry);
    // "=C:=C:\BBS" entries keep each drive's current folder: not settings.
    size_t equals = text.find('=', 1);
    if (text[0] == '=' || equals == std::string::npos) continue;
    std::string name = text.substr(0, equals);
    UpperText(name);
    environment[name] = text.substr(equals + 1);
  }
  ::FreeEnvironmentStringsW(block);
  return environment;
}

std::string CollectCommandLine() {
  int count = 0;
  wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  if (!words) return "";
  std::string commandLine;
  for (int i = 1; i < count; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += Narrow(words[i]);
  }
  ::LocalFree(words);
  return commandLine;
}

}  // namespace

int PlatformMain(int, char**, const std::function<int(Machine&)>& run) {
  // A drive without a medium must fail as an error, not ask in a window.
  ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  InstallInterruptHandler();
  Environment environment = CollectEnvironment();
  WindowsConsole console(environment);
  SystemClock clock;
  HostFileSystem files{DriveMap(environment)};
  WindowsIdentity identity;
  Machine machine{console,  clock,       files,
                  identity, environment, CollectCommandLine()};
  return run(machine);
}

}  // namespace mq
