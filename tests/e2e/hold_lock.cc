// A stand-in for a door node: holds a whole-file write lock on a file for a
// while. Usage: hold_lock FILE SECONDS. Prints "locked" once it holds it.
#define _GNU_SOURCE 1
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  int fd = ::open(argv[1], O_RDWR | O_CREAT, 0644);
  if (fd < 0) return 1;
  struct flock whole {};
  whole.l_type = F_WRLCK;
  whole.l_whence = SEEK_SET;
  if (::fcntl(fd, F_OFD_SETLKW, &whole) != 0) return 1;
  std::printf("locked\n");
  std::fflush(stdout);
  ::usleep(static_cast<useconds_t>(std::atof(argv[2]) * 1e6));
  return 0;
}
