// Runs a command and prints its wall time in seconds, its peak resident
// memory in KiB and the page faults it took that needed no disk (minor
// faults), as "seconds kib faults", on standard error. A launcher of its own
// keeps the figure honest: a child forked from a large process (Python)
// would report that process's memory as its own peak.
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  timespec start{}, end{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child = fork();
  if (child == 0) {
    execv(argv[1], argv + 1);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  clock_gettime(CLOCK_MONOTONIC, &end);
  double seconds = static_cast<double>(end.tv_sec - start.tv_sec) +
                   static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e9;
  std::fprintf(stderr, "%.6f %ld %ld\n", seconds, usage.ru_maxrss,
               usage.ru_minflt);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128;
}
