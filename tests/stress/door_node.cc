// A stand-in for a door node: for a while, again and again, takes the score
// file's lock, reads the list, changes it and puts the new file in place,
// the way a door that shares the drive with mq38util must write (beside the
// file, then renamed over it, under the file's lock; LockFileEx on Windows).
// Usage: door_node FILE SECONDS SEED [add|busy]. Without "add" each write
// changes one entry's score; with it, each write adds an entry played today
// named "NodeSEED add N", N counting 1, 2, ... Prints the number of writes it
// made (with "add", the entries up to that N are the ones it put in place).
// A node pauses between its writes, unless it is "busy": that one changes
// scores back to back, taking the lock again the moment it lets it go.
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
#include <ctime>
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
        held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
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
  // Flushed before it is renamed, as a crash-safe writer does: the time
  // that takes is time the lock is held.
  if (out < 0 ||
      write(out, bytes.data(), bytes.size()) !=
          static_cast<ssize_t>(bytes.size()) ||
      fsync(out) != 0) {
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

// Where each CR LF line starts, and last where the next one would. A node
// changes the list in its bytes, without taking it apart into lines: the
// less time it spends under the lock, the more often the purges find the
// lock free.
std::vector<size_t> LineStarts(const std::string& bytes) {
  std::vector<size_t> starts;
  size_t at = 0;
  for (size_t end; (end = bytes.find("\r\n", at)) != std::string::npos;) {
    starts.push_back(at);
    at = end + 2;
  }
  starts.push_back(at);
  return starts;
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", std::localtime(&now));
  return text;
}

// Gives a random entry a new score. False when there is no entry, or the
// one picked has no score field.
bool ChangeScore(std::string& bytes) {
  std::vector<size_t> starts = LineStarts(bytes);
  size_t lines = starts.size() - 1;
  if (lines <= 8) return false;
  size_t entry = 7 + static_cast<size_t>(std::rand()) % (lines - 8);
  size_t comma = bytes.find(',', starts[entry]);
  if (comma >= starts[entry + 1]) return false;
  bytes.replace(starts[entry], comma - starts[entry],
                std::to_string(std::rand() % 100000));
  return true;
}

// Puts the entry at a random list position and counts it in the header.
// False when the list read under the lock is not whole: a twelve-field
// header, and after the six text lines as many entry lines as it counts
// and the closing line.
bool AddEntry(std::string& bytes, const std::string& entry) {
  std::vector<size_t> starts = LineStarts(bytes);
  size_t lines = starts.size() - 1;
  if (lines < 8) return false;
  std::string header = bytes.substr(0, starts[1] - 2);
  std::vector<std::string> fields;
  for (size_t start = 0;;) {
    size_t comma = header.find(',', start);
    fields.push_back(header.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 12) return false;
  long count = std::atol(fields[2].c_str());
  if (count < 0 || lines != 8 + static_cast<size_t>(count)) return false;
  size_t position = static_cast<size_t>(std::rand()) % (lines - 7);
  bytes.insert(starts[7 + position], entry + "\r\n");
  fields[2] = " " + std::to_string(count + 1);
  header = fields[0];
  for (size_t i = 1; i < fields.size(); ++i) header += "," + fields[i];
  bytes.replace(0, starts[1] - 2, header);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  bool adds = argc == 5 && std::string(argv[4]) == "add";
  bool busy = argc == 5 && std::string(argv[4]) == "busy";
  if (argc != 4 && !adds && !busy) return 2;
  const char* path = argv[1];
  std::string node = "Node" + std::string(argv[3]);
  double until = Now() + std::atof(argv[2]);
  std::srand(static_cast<unsigned>(std::atoi(argv[3])));
  std::string temp = std::string(path) + ".node" + std::to_string(ProcessId());
  long writes = 0;
  while (Now() < until) {
    File file = LockCurrent(path);
    if (file == kNoFile) return 1;
    std::string bytes = ReadWhole(file);
    bool changed;
    if (adds) {
      std::string entry = std::to_string(std::rand() % 100000) + "," + node +
                          " add " + std::to_string(writes + 1) + ",,,,0,,,," +
                          Today();
      if (!AddEntry(bytes, entry)) return 3;
      changed = true;
    } else {
      changed = ChangeScore(bytes);
    }
    if (changed) {
      if (!PutInPlace(temp, path, bytes, file)) return 1;
      ++writes;
    }
    Release(file);
    if (busy) continue;
    // An added entry stays, so a node that adds writes less often: the list
    // grows more slowly, each write holds the lock for less time, and the
    // purges, which pause whenever they find the lock held, still run often.
    Pause(adds ? 40000 + std::rand() % 80000 : 10000 + std::rand() % 20000);
  }
  std::printf("%ld\n", writes);
  return 0;
}
