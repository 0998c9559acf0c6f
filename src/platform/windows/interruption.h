// What ends a run from outside on Windows: Ctrl-C, Ctrl-Break, the console
// closed, a log-off or a shut-down. One handler writes out the console
// output still held back, removes every temporary file the run still has
// (the file layer enrols each while it exists) and ends the process: status 130
// for Ctrl-C and Ctrl-Break, 129 otherwise. Keys typed while the console reads
// raw input never get here: there Ctrl-C is a key, and the console breaks off
// the answer itself.
#pragma once

#include <windows.h>

#include <functional>
#include <string>

namespace mq {

void InstallInterruptHandler();
// What the handler calls first to write out held console output; an empty
// function for none. It runs on the handler's thread.
void WriteOutOnEnd(std::function<void()> writeOut);
// Makes a temporary file (make returns its handle, or INVALID_HANDLE_VALUE
// with the last error set) and enrols it in one step the handler cannot
// come between: an event while the file is being made waits for it.
HANDLE MakeEnrolled(const std::wstring& path,
                    const std::function<HANDLE()>& make);
void DropTemporaryFile(const std::wstring& path);

}  // namespace mq
