// What ends a run from outside on Windows: Ctrl-C, Ctrl-Break, the console
// closed, a log-off or a shut-down. One handler removes every temporary
// file the run still has (the file layer enrols each while it exists) and
// ends the process: status 130 for Ctrl-C and Ctrl-Break, 129 otherwise.
// Keys typed while the console reads raw input never get here: there Ctrl-C
// is a key, and the console breaks off the answer itself.
#pragma once

#include <string>

namespace mq {

void InstallInterruptHandler();
void EnrolTemporaryFile(const std::wstring& path);
void DropTemporaryFile(const std::wstring& path);

}  // namespace mq
