// A stand-in for a door node: holds a whole-file write lock on a file for a
// while. Usage: hold_lock FILE SECONDS [classic|read]. Prints "locked" once
// it holds it. On POSIX the lock is an open-file-description lock, or with
// "classic" the classic fcntl form (F_SETLK) that older doors take; "read"
// holds a read lock instead (on Windows a shared LockFileEx), as a reader
// of the list does.
#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#else
#define _GNU_SOURCE 1
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#ifdef _WIN32
// LockFileEx over the whole file, exclusive, waiting for it: the lock a
// Windows door node takes, on a handle that shares everything.
int main() {
  int argc = 0;
  wchar_t** argv = ::CommandLineToArgvW(::GetCommandLineW(), &argc);
  bool read = argc == 4 && std::wstring(argv[3]) == L"read";
  if (argc != 3 && !read) return 2;
  HANDLE file =
      ::CreateFileW(argv[1], GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 1;
  OVERLAPPED whole{};
  if (!::LockFileEx(file, read ? 0 : LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD,
                    MAXDWORD, &whole)) {
    return 1;
  }
  std::printf("locked\n");
  std::fflush(stdout);
  ::Sleep(static_cast<DWORD>(std::wcstod(argv[2], nullptr) * 1000));
  return 0;
}
#else
int main(int argc, char** argv) {
  std::string kind = argc == 4 ? argv[3] : "";
  bool classic = kind == "classic";
  if (argc != 3 && !classic && kind != "read") return 2;
  int fd = ::open(argv[1], O_RDWR | O_CREAT, 0644);
  if (fd < 0) return 1;
  struct flock whole {};
  whole.l_type = kind == "read" ? F_RDLCK : F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, classic ? F_SETLK : F_OFD_SETLKW, &whole) != 0) return 1;
  std::printf("locked\n");
  std::fflush(stdout);
  ::usleep(static_cast<useconds_t>(std::atof(argv[2]) * 1e6));
  return 0;
}
#endif
