// A stand-in for a door node: for a while, again and again, takes the score
// file's lock, reads the list, changes one entry's score and puts the new
// file in place, the way a door that shares the drive with mq38util must
// write (beside the file, then renamed over it, under the file's lock).
// Usage: door_node FILE SECONDS SEED. Prints the number of writes it made.
#define _GNU_SOURCE 1
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// Opens and locks the file the name stands for now.
int LockCurrent(const char* path) {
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

std::string Contents(int fd) {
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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return 2;
  const char* path = argv[1];
  double until = Now() + std::atof(argv[2]);
  std::srand(static_cast<unsigned>(std::atoi(argv[3])));
  std::string temp = std::string(path) + ".node" + std::to_string(getpid());
  long writes = 0;
  while (Now() < until) {
    int fd = LockCurrent(path);
    if (fd < 0) return 1;
    std::string bytes = Contents(fd);
    if (ChangeScore(bytes)) {
      int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (out < 0 || write(out, bytes.data(), bytes.size()) !=
                         static_cast<ssize_t>(bytes.size())) {
        return 1;
      }
      close(out);
      if (rename(temp.c_str(), path) != 0) return 1;
      ++writes;
    }
    close(fd);
    usleep(static_cast<useconds_t>(10000 + std::rand() % 20000));
  }
  std::printf("%ld\n", writes);
  return 0;
}
