#include "platform/windows/interruption.h"

#include <windows.h>

#include <mutex>
#include <set>
#include <utility>

namespace mq {
namespace {

std::mutex& Guard() {
  static std::mutex guard;
  return guard;
}

std::set<std::wstring>& Temporaries() {
  static std::set<std::wstring> paths;
  return paths;
}

std::function<void()>& WriteOut() {
  static std::function<void()> writeOut;
  return writeOut;
}

// Runs on a thread of its own. The files are opened with delete sharing, so
// a file still being written goes as soon as the process's handles close.
BOOL WINAPI EndRun(DWORD event) {
  std::lock_guard<std::mutex> lock(Guard());
  if (WriteOut()) WriteOut()();
  for (const std::wstring& path : Temporaries()) ::DeleteFileW(path.c_str());
  bool interrupted = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  ::ExitProcess(interrupted ? 130 : 129);
  return TRUE;
}

}  // namespace

void InstallInterruptHandler() { ::SetConsoleCtrlHandler(EndRun, TRUE); }

void WriteOutOnEnd(std::function<void()> writeOut) {
  std::lock_guard<std::mutex> lock(Guard());
  WriteOut() = std::move(writeOut);
}

HANDLE MakeEnrolled(const std::wstring& path,
                    const std::function<HANDLE()>& make) {
  std::lock_guard<std::mutex> lock(Guard());
  HANDLE made = make();
  DWORD error = ::GetLastError();
  if (made != INVALID_HANDLE_VALUE) Temporaries().insert(path);
  ::SetLastError(error);
  return made;
}

void DropTemporaryFile(const std::wstring& path) {
  std::lock_guard<std::mutex> lock(Guard());
  Temporaries().erase(path);
}

}  // namespace mq
