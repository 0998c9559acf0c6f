/*
 * Starts the programs under test as child processes and reports how they ended. RunBinary picks
 * the binary and builds its command line and environment, then feeds its input and collects both
 * outputs in one poll loop until they close or the time limit kills it. LockHolder runs a helper
 * program that keeps a file locked for as long as the object lives. Both go through
 * ProgramCommand, which puts the emulator in front when there is one.
 */
#include "binary_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace mq::e2e {

namespace fs = std::filesystem;

// The emulator's command words, blank-separated; empty in a native build.
constexpr const char* kEmulator = MQ_EMULATOR;

// With an emulator of "emu -a" the result is emu, -U, LD_PRELOAD, -a, program. The first word must
// be a path, since the exec calls here do not search PATH.
std::vector<std::string> ProgramCommand(const std::string& program) {
  std::vector<std::string> argv;
  if (*kEmulator) {
    std::istringstream words(kEmulator);
    for (std::string word; words >> word;) argv.push_back(word);
    // qemu's own option, before what it runs.
    argv.insert(argv.begin() + 1, {"-U", "LD_PRELOAD"});
  }
  argv.push_back(program);
  return argv;
}

std::vector<std::string> FakeTimeSettings(const std::string& fakeTime) {
  return {std::string("LD_PRELOAD=") + LIBFAKETIME, "FAKETIME=" + fakeTime};
}

BinaryResult RunBinary(const BinaryRun& run) {
  // A run that ends before it has read all its input must not take the
  // test down with a broken pipe.
  ::signal(SIGPIPE, SIG_IGN);
  // The child gets only this list and not the test's own environment. The ASan option lets the
  // preloaded time library come ahead of the ASan runtime.
  std::vector<std::string> env = {"PATH=/usr/bin:/bin",
                                  "ASAN_OPTIONS=verify_asan_link_order=0"};
  // A speed factor in the fake time, as in "@2026-02-14 10:15:00 x10". Under the emulator such a
  // run takes the test binary, which gets its time from MQTEST_TIME.
  bool sped = run.fakeTime.find(" x") != std::string::npos;
  std::vector<std::string> argv;
  if (run.testBuild || (*kEmulator && sped)) {
    argv = ProgramCommand(MQ38UTIL_TEST_BINARY);
    if (!run.fakeTime.empty()) env.push_back("MQTEST_TIME=" + run.fakeTime);
  } else {
    argv = ProgramCommand(MQ38UTIL_BINARY);
    if (!run.fakeTime.empty()) {
      for (auto& setting : FakeTimeSettings(run.fakeTime))
        env.push_back(setting);
    }
  }
  argv.insert(argv.end(), run.args.begin(), run.args.end());

  for (const auto& [name, value] : run.env) env.push_back(name + "=" + value);

  int in[2], out[2], err[2];
  if (::pipe(in) || ::pipe(out) || ::pipe(err))
    throw std::runtime_error("pipe");
  auto start = std::chrono::steady_clock::now();
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // A child that kept its own copy of in[1] would never see the end of its input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    if (!run.folder.empty() && ::chdir(run.folder.c_str()) != 0) _exit(126);
    for (auto [resource, bytes] : {std::pair{RLIMIT_FSIZE, run.fileSizeLimit},
                                   {RLIMIT_AS, run.addressSpaceLimit},
                                   {RLIMIT_NOFILE, run.openFilesLimit}}) {
      // A negative value leaves that limit as inherited.
      if (bytes < 0) continue;
      struct rlimit limit {};
      limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(bytes);
      ::setrlimit(resource, &limit);
    }
    std::vector<char*> args, envp;
    for (auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    for (auto& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    args.push_back(nullptr);
    envp.push_back(nullptr);
    ::execve(args[0], args.data(), envp.data());
    _exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);

  BinaryResult result;
  size_t written = 0;
  // Non-blocking, so a child that is slow to read cannot stall the loop while its outputs fill up.
  int writeFd = in[1];
  ::fcntl(writeFd, F_SETFL, O_NONBLOCK);
  if (run.input.empty()) {
    ::close(writeFd);
    writeFd = -1;
  }
  bool outOpen = true, errOpen = true;
  while (outOpen || errOpen) {
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count();
    // Poll waits at most a second, so the limit is noticed soon after it passes. The loop goes on
    // after the kill to collect what was already printed.
    if (elapsed > run.timeout && !result.timedOut) {
      result.timedOut = true;
      ::kill(child, SIGKILL);
    }
    // Poll skips a descriptor of -1, which is how closed streams drop out.
    pollfd fds[3] = {{outOpen ? out[0] : -1, POLLIN, 0},
                     {errOpen ? err[0] : -1, POLLIN, 0},
                     {writeFd, POLLOUT, 0}};
    ::poll(fds, 3, 1000);
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
      if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
      ssize_t got = ::read(fds[i].fd, buffer, sizeof buffer);
      if (got <= 0) {
        ::close(fds[i].fd);
        (i == 0 ? outOpen : errOpen) = false;
      } else {
        (i == 0 ? result.out : result.err).append(buffer, got);
      }
    }
    if (writeFd >= 0 && (fds[2].revents & (POLLOUT | POLLERR | POLLHUP))) {
      ssize_t put = ::write(writeFd, run.input.data() + written,
                            run.input.size() - written);
      if (put > 0) written += static_cast<size_t>(put);
      // With SIGPIPE ignored, a child that has closed its input shows up as a failed write, and
      // the rest of the input is dropped.
      if (put < 0 || written == run.input.size()) {
        ::close(writeFd);
        writeFd = -1;
      }
    }
  }
  if (writeFd >= 0) ::close(writeFd);
  int status = 0;
  ::waitpid(child, &status, 0);
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  // Death by signal becomes 128 plus its number, so a run killed at the time limit by SIGKILL (9)
  // gives 137.
  result.status =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.rawOut = result.out;
  return result;
}

LockHolder::LockHolder(const fs::path& file, double seconds, HeldLock kind) {
  int out[2];
  if (::pipe(out)) throw std::runtime_error("pipe");
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
    std::string time = std::to_string(seconds);
    std::vector<std::string> argv = ProgramCommand(HOLD_LOCK_BINARY);
    argv.insert(argv.end(), {file.string(), time});
    if (kind == HeldLock::kClassicWrite) argv.push_back("classic");
    if (kind == HeldLock::kRead) argv.push_back("read");
    std::vector<char*> args;
    for (auto& a : argv) args.push_back(a.data());
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    _exit(127);
  }
  ::close(out[1]);
  char buffer[16] = {};
  // Blocks until the helper reports "locked", so the lock is held once the constructor returns. A
  // helper that fails to start closes the pipe and gives 0 here.
  ssize_t got = ::read(out[0], buffer, sizeof buffer - 1);
  ::close(out[0]);
  if (got <= 0 || std::string(buffer).rfind("locked", 0) != 0) {
    throw std::runtime_error("the lock holder did not take its lock");
  }
}

// Waiting after the kill ensures the process, and with it the lock, is gone before the test goes
// on.
LockHolder::~LockHolder() {
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace mq::e2e
