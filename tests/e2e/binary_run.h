// Runs the built mq38util in a scratch folder, the way a sysop's batch file
// would, and collects what it printed and its exit status.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "scratch_folder.h"

namespace mq::e2e {

struct BinaryRun {
  std::vector<std::string> args;
  std::map<std::string, std::string> env;  // on top of PATH alone
  std::filesystem::path folder;            // where it runs
  std::string input;                       // piped to standard input
  // faketime's time, "@2026-02-14 10:15:00" (a speed such as " x50"
  // makes pauses that much shorter): run under faketime.
  std::string fakeTime;
  long fileSizeLimit = -1;      // bytes, as `ulimit -f` sets it
  long addressSpaceLimit = -1;  // bytes, as `ulimit -v` sets it (POSIX)
  long openFilesLimit = -1;     // as `ulimit -n` sets it (POSIX)
  double timeout = 400;         // seconds; a run that takes longer is killed
  // Run mq38util-test, the test build (tests/seams): fakeTime then goes to
  // its clock seam, and MQFAULT_ settings to its fault decorator. On
  // Windows, which has neither faketime nor a file size limit, any run with
  // fakeTime or fileSizeLimit is a run of the test build; under qemu, whose
  // pauses faketime cannot shorten, so is any run with a speed.
  bool testBuild = false;
};

struct BinaryResult {
  int status = -1;  // the exit status, or 128 + signal
  bool timedOut = false;
  // What the run printed, its line ends read as LF: on Windows console
  // lines end in CR LF, and rawOut keeps them so.
  std::string out;
  std::string err;
  std::string rawOut;
  double seconds = 0;
};

BinaryResult RunBinary(const BinaryRun& run);

// The command that starts one of the built programs (POSIX): in a cross
// build under its emulator (qemu-user, as binfmt_misc need not be set up),
// which is told to keep a preload to itself; faketime's clock then reaches
// the program through the emulator.
std::vector<std::string> ProgramCommand(const std::string& program);

// The settings, NAME=VALUE, that run a program under faketime's clock at
// the given time: its library preloaded, and the time it is to read.
std::vector<std::string> FakeTimeSettings(const std::string& fakeTime);

// The usual case: arguments and settings, in a folder.
inline BinaryResult RunIn(const std::filesystem::path& folder,
                          std::vector<std::string> args,
                          std::map<std::string, std::string> env = {},
                          std::string input = "", std::string fakeTime = "") {
  BinaryRun run;
  run.folder = folder;
  run.args = std::move(args);
  run.env = std::move(env);
  run.input = std::move(input);
  run.fakeTime = std::move(fakeTime);
  return RunBinary(run);
}

// Another process holding a whole-file lock, as a door node does while it
// writes (or a reader while it reads); it lets go after the given time or
// when this object goes. On POSIX the lock is an open-file-description
// lock, or a classic fcntl lock.
enum class HeldLock { kWrite, kClassicWrite, kRead };

class LockHolder {
 public:
  LockHolder(const std::filesystem::path& file, double seconds,
             HeldLock kind = HeldLock::kWrite);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

 private:
  int pid_;
};

}  // namespace mq::e2e
