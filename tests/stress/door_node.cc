// A stand-in for a door node: for a while, again and again, takes the score
// file's lock, reads the list, changes one entry's score and puts the new
// file in place, the way a door that shares the drive with mq38util must
// write (beside the file, then renamed over it, under the file's lock).
// Usage: door_node FILE SECONDS SEED. Prints the number of writes it made.
#ifdef _WIN32
#include <windows.h>
#else
#define _GNU_SOURCE 1
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

#ifdef _WIN32
using File = HANDLE;
const File kNoFile = INVALID_HANDLE_VALUE;

double Now() { return static_cast<double>(::GetTickCount64()) / 1000; }

bool SameFile(File held, const char* path) {
  HANDLE named =
      ::CreateFileA(path, FILE_READ_ATTRIBUTES,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
  BY_HANDLE_FILE_INFORMATION a{}, b{};
  bool same = named != INVALID_HANDLE_VALUE &&
              ::GetFileInformationByHandle(held, &a) &&
              ::GetFileInformationByHandle(named, &b) &&
              a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
              a.nFileIndexHigh == b.nFileIndexHigh &&
              a.nFileIndexLow == b.nFileIndexLow;
  if (named != INVALID_HANDLE_VALUE) ::CloseHandle(named);
  return same;
}

// Opens and locks the file the name stands for now (LockFileEx, waiting).
File LockCurrent(const char* path) {
  for (;;) {
    HANDLE file =
        ::CreateFileA(path, GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return kNoFile;
    OVERLAPPED whole{};
    if (!::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK, 0, MAXDWORD, MAXDWORD,
                      &whole)) {
      ::CloseHandle(file);
      return kNoFile;
    }
    if (SameFile(file, path)) return file;
    ::CloseHandle(file);  // replaced while this node waited: lock the new one
  }
}

std::string ReadWhole(File file) {
  std::string bytes;
  char buffer[65536];
  OVERLAPPED at{};
  DWORD got = 0;
  while (::ReadFile(file, buffer, sizeof buffer, &got, &at) && got > 0) {
    bytes.append(buffer, got);
    at.Offset += got;
  }
  return bytes;
}

// Writes the new file beside the old one and renames it over it. Without a
// rename that replaces a file held open, the lock goes just before.
bool PutInPlace(const std::string& temp, const char* path,
                const std::string& bytes, File& lock) {
  HANDLE out = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  DWORD written = 0;
  bool ok = out != INVALID_HANDLE_VALUE &&
            ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()),
                        &written, nullptr) &&
            written == bytes.size() && ::FlushFileBuffers(out);
  if (out != INVALID_HANDLE_VALUE) ::CloseHandle(out);
  ::CloseHandle(lock);
  lock = kNoFile;
  return ok &&
         ::MoveFileExA(temp.c_str(), path,
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

void Release(File file) {
  if (file != kNoFile) ::CloseHandle(file);
}

void Pause(int microseconds) {
  ::Sleep(static_cast<DWORD>(microseconds / 1000));
}

long ProcessId() { return static_cast<long>(::GetCurrentProcessId()); }
#else
using File = int;
constexpr File kNoFile = -1;

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// Opens and locks the file the name stands for now.
File LockCurrent(const char* path) {
  for (;;) {
    int fd = open(path, O_RDWR);
    if (fd < 0) return -1;
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    if (fcntl(fd, F_OFD_SETLKW, &whole) != 0) {
      close(fd);
      return -1;
    }
    struct stat held {};
    struct stat named {};
    if (fstat(fd, &held) == 0 && stat(path, &named) == 0 &&
        held.st_ino == named.st_ino) {
      return fd;
    }
    close(fd);  // replaced while this node waited: lock the new one
  }
}

std::string ReadWhole(File fd) {
  std::string bytes;
  char buffer[65536];
  ssize_t got;
  off_t at = 0;
  while ((got = pread(fd, buffer, sizeof buffer, at)) > 0) {
    bytes.append(buffer, static_cast<size_t>(got));
    at += got;
  }
  return bytes;
}

// Writes the new file beside the old one and renames it over it, the lock
// held through the rename.
bool PutInPlace(const std::string& temp, const char* path,
                const std::string& bytes, File&) {
  int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0 || write(out, bytes.data(), bytes.size()) !=
                     static_cast<ssize_t>(bytes.size())) {
    return false;
  }
  close(out);
  return rename(temp.c_str(), path) == 0;
}

void Release(File fd) {
  if (fd != kNoFile) close(fd);
}

void Pause(int microseconds) { usleep(static_cast<useconds_t>(microseconds)); }

long ProcessId() { return static_cast<long>(getpid()); }
#endif

std::vector<std::string> Lines(File file) {
  std::string bytes = ReadWhole(file);
  std::vector<std::string> lines;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) break;
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const char* path = argv[1];
  double until = Now() + std::atof(argv[2]);
  std::srand(static_cast<unsigned>(std::atoi(argv[3])));
  std::string temp = std::string(path) + ".node" + std::to_string(ProcessId());
  long writes = 0;
  while (Now() < until) {
    File file = LockCurrent(path);
    if (file == kNoFile) return 1;
    std::vector<std::string> lines = Lines(file);
    if (lines.size() > 8) {
      size_t entry = 7 + static_cast<size_t>(std::rand()) % (lines.size() - 8);
      std::string& line = lines[entry];
      line = std::to_string(std::rand() % 100000) + line.substr(line.find(','));
      std::string bytes;
      for (const std::string& l : lines) bytes += l + "\r\n";
      if (!PutInPlace(temp, path, bytes, file)) return 1;
      ++writes;
    }
    Release(file);
    Pause(10000 + std::rand() % 20000);
  }
  std::printf("%ld\n", writes);
  return 0;
}
