// fault_shim: an LD_PRELOAD library for the fault harness. It counts the
// file operations a run makes on files in its folder (the working folder at
// start) and can make one of them fail, or kill the process there.
//
// Counted, in the order they happen (the console's fds 0, 1 and 2 never):
//   open    open, openat, creat (and their 64 and fortified forms)
//   mkstemp mkstemp, mkostemp and kin (glibc opens those files internally),
//           and an open that makes a file only where none has its name
//           (O_CREAT | O_EXCL): a new file made beside the one it replaces
//   read    read, pread on a counted file
//   write   write on a counted file
//   fsync   fsync, fdatasync on a counted file or folder
//   close   close of a counted file (the descriptor is closed either way)
//   rename  rename, renameat, renameat2 with either name in the folder
//   unlink  unlink, unlinkat, remove
//   lock    fcntl F_SETLK, F_SETLKW, F_OFD_SETLK, F_OFD_SETLKW (a waiting
//           one logged with " (waiting)" after the name); flock
//   chmod   fchmod, fchown on a counted file (a new file's permission bits)
//   acl     fgetxattr, fsetxattr, fremovexattr on a counted file, getxattr
//           on a name in the folder (its access control list)
//
// Settings (environment):
//   MQFAULT_LOG     a file to append one line per counted operation to,
//                   "k<TAB>kind<TAB>name", then "end<TAB>total" at exit;
//                   an injected fault adds "fault<TAB>kill" or
//                   "fault<TAB>errno<TAB>number" after its line, and every
//                   skipped pause "sleep<TAB>function<TAB>seconds"
//   MQFAULT_AT      the operation k (from 1) to hit; unset or 0: none
//   MQFAULT_ACTION  kill; SIGINT, SIGTERM or SIGHUP, raised there; or the
//                   errno to fail with: ENOSPC, EIO, EACCES, ENOENT, EAGAIN
//                   or a number
//   MQFAULT_TIMES   how many operations of the hit one's kind fail, from k
//                   on (default 1; a large number is a lock that never frees)
//   MQFAULT_WHEN    "after": a signal is raised once the operation is done
//                   (an open or a mkstemp), before the program sees it
//                   return; otherwise before the operation
//   MQFAULT_CLOCK   seconds since 1970: time, gettimeofday and the real-time
//                   clock_gettime return this moment, frozen
// Pauses (nanosleep, clock_nanosleep, sleep, usleep) always return at once,
// so that the program's 3-second retry pauses do not slow the harness.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

namespace {

constexpr int kMaxFd = 1024;
constexpr size_t kNameSize = 128;

template <typename Fn>
Fn Real(const char* name) {
  void* symbol = dlsym(RTLD_NEXT, name);
  Fn fn;
  static_assert(sizeof fn == sizeof symbol);
  memcpy(&fn, &symbol, sizeof fn);
  return fn;
}

#define REAL(name) \
  static const auto real = Real<decltype(&name)>(#name)  // NOLINT

using OpenFn = int (*)(const char*, int, ...);
using WriteFn = ssize_t (*)(int, const void*, size_t);
using CloseFn = int (*)(int);

struct Shim {
  bool ready = false;
  char folder[PATH_MAX] = {};
  size_t folderLength = 0;
  int logFd = -1;
  long count = 0;
  long at = 0;
  bool kill = false;
  int signal = 0;            // raised at the operation instead of failing it
  bool signalAfter = false;  // once the operation is done
  int pendingSignal = 0;     // to raise when the operation returns
  int error = 0;
  long times = 1;
  long failed = 0;
  char hitKind[16] = {};
  bool clockSet = false;
  time_t clock = 0;
  bool tracked[kMaxFd] = {};
  char names[kMaxFd][kNameSize] = {};
};

Shim shim;

WriteFn RealWrite() {
  static const WriteFn fn = Real<WriteFn>("write");
  return fn;
}

OpenFn RealOpen() {
  static const OpenFn fn = Real<OpenFn>("open");
  return fn;
}

int ErrnoNamed(const char* text) {
  struct Named {
    const char* name;
    int value;
  };
  static const Named known[] = {{"ENOSPC", ENOSPC},
                                {"EIO", EIO},
                                {"EACCES", EACCES},
                                {"ENOENT", ENOENT},
                                {"EAGAIN", EAGAIN}};
  for (const Named& entry : known) {
    if (strcmp(text, entry.name) == 0) return entry.value;
  }
  return atoi(text);
}

// The settings are read on first use, not in a constructor: the loader or
// another preloaded library may call in before constructors have run.
Shim& State() {
  if (shim.ready) return shim;
  shim.ready = true;
  int saved = errno;
  if (getcwd(shim.folder, sizeof shim.folder) != nullptr) {
    shim.folderLength = strlen(shim.folder);
  }
  if (const char* log = getenv("MQFAULT_LOG"); log && *log) {
    shim.logFd =
        RealOpen()(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  }
  if (const char* at = getenv("MQFAULT_AT")) shim.at = atol(at);
  if (const char* action = getenv("MQFAULT_ACTION")) {
    shim.kill = strcmp(action, "kill") == 0;
    if (strcmp(action, "SIGINT") == 0) shim.signal = SIGINT;
    if (strcmp(action, "SIGTERM") == 0) shim.signal = SIGTERM;
    if (strcmp(action, "SIGHUP") == 0) shim.signal = SIGHUP;
    if (!shim.kill && shim.signal == 0) shim.error = ErrnoNamed(action);
  }
  if (const char* times = getenv("MQFAULT_TIMES")) shim.times = atol(times);
  if (const char* when = getenv("MQFAULT_WHEN")) {
    shim.signalAfter = strcmp(when, "after") == 0;
  }
  if (const char* clock = getenv("MQFAULT_CLOCK"); clock && *clock) {
    shim.clockSet = true;
    shim.clock = static_cast<time_t>(atoll(clock));
  }
  errno = saved;
  return shim;
}

void Log(const char* first, const char* second, const char* third) {
  Shim& s = State();
  if (s.logFd < 0) return;
  char line[3 * kNameSize + 64];
  int length = snprintf(line, sizeof line, "%s\t%s\t%s\n", first, second,
                        third ? third : "");
  if (length <= 0) return;
  size_t size = static_cast<size_t>(length) < sizeof line
                    ? static_cast<size_t>(length)
                    : sizeof line - 1;
  int saved = errno;
  [[maybe_unused]] ssize_t ignored = RealWrite()(s.logFd, line, size);
  errno = saved;
}

// A name in the folder: relative to the working folder (not climbing out of
// it), or absolute and inside it; relative to a counted folder descriptor.
bool InFolder(int dirFd, const char* path) {
  Shim& s = State();
  if (path == nullptr || *path == '\0') return false;
  if (path[0] == '/') {
    return s.folderLength > 1 && strncmp(path, s.folder, s.folderLength) == 0 &&
           (path[s.folderLength] == '/' || path[s.folderLength] == '\0');
  }
  if (strcmp(path, "..") == 0 || strncmp(path, "../", 3) == 0) return false;
  if (dirFd == AT_FDCWD) return true;
  return dirFd > 2 && dirFd < kMaxFd && s.tracked[dirFd];
}

bool Counted(int fd) {
  Shim& s = State();
  return fd > 2 && fd < kMaxFd && s.tracked[fd];
}

void Track(int fd, const char* name) {
  Shim& s = State();
  if (fd <= 2 || fd >= kMaxFd) return;
  s.tracked[fd] = true;
  snprintf(s.names[fd], kNameSize, "%s", name);
}

// Counts one operation; true when it is to fail (errno is then set). A kill
// ends the process here, before the operation is done.
bool Hit(const char* kind, const char* name) {
  Shim& s = State();
  ++s.count;
  char number[24];
  snprintf(number, sizeof number, "%ld", s.count);
  Log(number, kind, name);
  bool hit = false;
  if (s.at > 0 && s.count == s.at) {
    snprintf(s.hitKind, sizeof s.hitKind, "%s", kind);
    hit = true;
  } else if (s.at > 0 && s.count > s.at && s.failed < s.times &&
             strcmp(kind, s.hitKind) == 0) {
    hit = true;
  }
  if (!hit || s.failed >= s.times) return false;
  ++s.failed;
  if (s.kill) {
    Log("fault", "kill", nullptr);
    ::kill(getpid(), SIGKILL);
  }
  if (s.signal != 0) {
    Log("fault", "signal", nullptr);
    if (s.signalAfter) {
      s.pendingSignal = s.signal;
    } else {
      ::raise(s.signal);
    }
    return false;  // a signal the program goes on after: do the operation
  }
  char error[24];
  snprintf(error, sizeof error, "%d", s.error);
  Log("fault", "errno", error);
  errno = s.error;
  return true;
}

// Raises the signal held for the end of the operation just done.
void RaisePending() {
  Shim& s = State();
  if (s.pendingSignal == 0) return;
  int signal = s.pendingSignal;
  s.pendingSignal = 0;
  int saved = errno;
  ::raise(signal);
  errno = saved;
}

bool HitFd(const char* kind, int fd) {
  return Counted(fd) && Hit(kind, State().names[fd]);
}

int OpenCounted(int dirFd, const char* path, int flags, mode_t mode,
                int (*open)(int, const char*, int, mode_t)) {
  bool inFolder = InFolder(dirFd, path);
  bool making = (flags & (O_CREAT | O_EXCL)) == (O_CREAT | O_EXCL);
  if (inFolder && Hit(making ? "mkstemp" : "open", path)) return -1;
  int fd = open(dirFd, path, flags, mode);
  if (fd >= 0 && inFolder) Track(fd, path);
  RaisePending();
  return fd;
}

mode_t ModeOf(int flags, va_list& args) {
  if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
    return static_cast<mode_t>(va_arg(args, int));
  }
  return 0;
}

int ViaOpen(int, const char* path, int flags, mode_t mode) {
  static const OpenFn fn = RealOpen();
  return fn(path, flags, mode);
}

int ViaOpenat(int dirFd, const char* path, int flags, mode_t mode) {
  static const auto fn = Real<int (*)(int, const char*, int, ...)>("openat");
  return fn(dirFd, path, flags, mode);
}

int ViaCreat(int, const char* path, int, mode_t mode) {
  static const auto fn = Real<int (*)(const char*, mode_t)>("creat");
  return fn(path, mode);
}

bool IsLock(int command) {
  return command == F_SETLK || command == F_SETLKW || command == F_OFD_SETLK ||
         command == F_OFD_SETLKW;
}

// A lock operation on a counted file, counted: true when it is to fail.
bool LockHit(int fd, int command) {
  if (!IsLock(command) || !Counted(fd)) return false;
  bool waiting = command == F_SETLKW || command == F_OFD_SETLKW;
  char name[kNameSize + 16];
  snprintf(name, sizeof name, "%s%s", State().names[fd],
           waiting ? " (waiting)" : "");
  return Hit("lock", name);
}

// The temporary file's name is logged as its pattern, the same every run.
template <typename Fn, typename Call>
int MakeTemp(const char* name, char* pattern, Call call) {
  char shown[kNameSize];
  snprintf(shown, sizeof shown, "%s", pattern ? pattern : "");
  bool inFolder = InFolder(AT_FDCWD, pattern);
  if (inFolder && Hit("mkstemp", shown)) return -1;
  Fn real = Real<Fn>(name);  // rare: looked up each time
  int fd = call(real);
  if (fd >= 0 && inFolder) Track(fd, shown);
  RaisePending();
  return fd;
}

bool RenameHit(int fromDir, const char* from, int toDir, const char* to) {
  if (!InFolder(fromDir, from) && !InFolder(toDir, to)) return false;
  char both[kNameSize];
  snprintf(both, sizeof both, "%s -> %s", from ? from : "", to ? to : "");
  return Hit("rename", both);
}

int Skip(const char* how, double seconds) {
  char text[32];
  snprintf(text, sizeof text, "%.3f", seconds);
  Log("sleep", how, text);
  return 0;
}

}  // namespace

extern "C" {

int open(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeOf(flags, args);
  va_end(args);
  return OpenCounted(AT_FDCWD, path, flags, mode, ViaOpen);
}

int open64(const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeOf(flags, args);
  va_end(args);
  return OpenCounted(AT_FDCWD, path, flags, mode, ViaOpen);
}

int __open_2(const char* path, int flags) {
  return OpenCounted(AT_FDCWD, path, flags, 0, ViaOpen);
}

int __open64_2(const char* path, int flags) {
  return OpenCounted(AT_FDCWD, path, flags, 0, ViaOpen);
}

int openat(int dirFd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeOf(flags, args);
  va_end(args);
  return OpenCounted(dirFd, path, flags, mode, ViaOpenat);
}

int openat64(int dirFd, const char* path, int flags, ...) {
  va_list args;
  va_start(args, flags);
  mode_t mode = ModeOf(flags, args);
  va_end(args);
  return OpenCounted(dirFd, path, flags, mode, ViaOpenat);
}

int __openat_2(int dirFd, const char* path, int flags) {
  return OpenCounted(dirFd, path, flags, 0, ViaOpenat);
}

int creat(const char* path, mode_t mode) {
  return OpenCounted(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode,
                     ViaCreat);
}

int creat64(const char* path, mode_t mode) {
  return OpenCounted(AT_FDCWD, path, O_CREAT | O_WRONLY | O_TRUNC, mode,
                     ViaCreat);
}

int mkstemp(char* pattern) {
  return MakeTemp<int (*)(char*)>(
      "mkstemp", pattern, [=](int (*fn)(char*)) { return fn(pattern); });
}

int mkstemp64(char* pattern) {
  return MakeTemp<int (*)(char*)>(
      "mkstemp64", pattern, [=](int (*fn)(char*)) { return fn(pattern); });
}

int mkostemp(char* pattern, int flags) {
  return MakeTemp<int (*)(char*, int)>(
      "mkostemp", pattern,
      [=](int (*fn)(char*, int)) { return fn(pattern, flags); });
}

int mkostemp64(char* pattern, int flags) {
  return MakeTemp<int (*)(char*, int)>(
      "mkostemp64", pattern,
      [=](int (*fn)(char*, int)) { return fn(pattern, flags); });
}

int mkstemps(char* pattern, int suffix) {
  return MakeTemp<int (*)(char*, int)>(
      "mkstemps", pattern,
      [=](int (*fn)(char*, int)) { return fn(pattern, suffix); });
}

int mkostemps(char* pattern, int suffix, int flags) {
  return MakeTemp<int (*)(char*, int, int)>(
      "mkostemps", pattern,
      [=](int (*fn)(char*, int, int)) { return fn(pattern, suffix, flags); });
}

ssize_t read(int fd, void* buffer, size_t size) {
  REAL(read);
  if (HitFd("read", fd)) return -1;
  return real(fd, buffer, size);
}

ssize_t pread(int fd, void* buffer, size_t size, off_t at) {
  REAL(pread);
  if (HitFd("read", fd)) return -1;
  return real(fd, buffer, size, at);
}

ssize_t pread64(int fd, void* buffer, size_t size, off64_t at) {
  REAL(pread64);
  if (HitFd("read", fd)) return -1;
  return real(fd, buffer, size, at);
}

ssize_t __read_chk(int fd, void* buffer, size_t size, size_t) {
  return read(fd, buffer, size);
}

ssize_t write(int fd, const void* buffer, size_t size) {
  if (HitFd("write", fd)) return -1;
  return RealWrite()(fd, buffer, size);
}

int fsync(int fd) {
  REAL(fsync);
  if (HitFd("fsync", fd)) return -1;
  return real(fd);
}

int fdatasync(int fd) {
  REAL(fdatasync);
  if (HitFd("fsync", fd)) return -1;
  return real(fd);
}

int close(int fd) {
  static const CloseFn real = Real<CloseFn>("close");
  bool failing = HitFd("close", fd);
  if (fd > 2 && fd < kMaxFd) State().tracked[fd] = false;
  int saved = errno;
  int result = real(fd);  // a failing close still frees the descriptor
  if (!failing) return result;
  errno = saved;
  return -1;
}

int rename(const char* from, const char* to) noexcept {
  REAL(rename);
  if (RenameHit(AT_FDCWD, from, AT_FDCWD, to)) return -1;
  return real(from, to);
}

int renameat(int fromDir, const char* from, int toDir,
             const char* to) noexcept {
  REAL(renameat);
  if (RenameHit(fromDir, from, toDir, to)) return -1;
  return real(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to,
              unsigned flags) noexcept {
  REAL(renameat2);
  if (RenameHit(fromDir, from, toDir, to)) return -1;
  return real(fromDir, from, toDir, to, flags);
}

int unlink(const char* path) noexcept {
  REAL(unlink);
  if (InFolder(AT_FDCWD, path) && Hit("unlink", path)) return -1;
  return real(path);
}

int unlinkat(int dirFd, const char* path, int flags) noexcept {
  REAL(unlinkat);
  if (InFolder(dirFd, path) && Hit("unlink", path)) return -1;
  return real(dirFd, path, flags);
}

int remove(const char* path) noexcept {
  REAL(remove);
  if (InFolder(AT_FDCWD, path) && Hit("unlink", path)) return -1;
  return real(path);
}

int fcntl(int fd, int command, ...) {
  va_list args;
  va_start(args, command);
  void* argument = va_arg(args, void*);
  va_end(args);
  static const auto real = Real<int (*)(int, int, ...)>("fcntl");
  if (LockHit(fd, command)) return -1;
  return real(fd, command, argument);
}

int fcntl64(int fd, int command, ...) {
  va_list args;
  va_start(args, command);
  void* argument = va_arg(args, void*);
  va_end(args);
  static const auto real = Real<int (*)(int, int, ...)>("fcntl64");
  if (LockHit(fd, command)) return -1;
  return real(fd, command, argument);
}

int fchmod(int fd, mode_t mode) noexcept {
  REAL(fchmod);
  if (HitFd("chmod", fd)) return -1;
  return real(fd, mode);
}

int fchown(int fd, uid_t owner, gid_t group) noexcept {
  REAL(fchown);
  if (HitFd("chmod", fd)) return -1;
  return real(fd, owner, group);
}

ssize_t fgetxattr(int fd, const char* name, void* value, size_t size) noexcept {
  REAL(fgetxattr);
  if (HitFd("acl", fd)) return -1;
  return real(fd, name, value, size);
}

ssize_t getxattr(const char* path, const char* name, void* value,
                 size_t size) noexcept {
  REAL(getxattr);
  if (InFolder(AT_FDCWD, path) && Hit("acl", path)) return -1;
  return real(path, name, value, size);
}

int fsetxattr(int fd, const char* name, const void* value, size_t size,
              int flags) noexcept {
  REAL(fsetxattr);
  if (HitFd("acl", fd)) return -1;
  return real(fd, name, value, size, flags);
}

int fremovexattr(int fd, const char* name) noexcept {
  REAL(fremovexattr);
  if (HitFd("acl", fd)) return -1;
  return real(fd, name);
}

int flock(int fd, int operation) noexcept {
  REAL(flock);
  if ((operation & (LOCK_SH | LOCK_EX)) != 0 && HitFd("lock", fd)) return -1;
  return real(fd, operation);
}

int nanosleep(const struct timespec* wanted, struct timespec* left) {
  if (left) *left = timespec{};
  return Skip(
      "nanosleep",
      wanted ? static_cast<double>(wanted->tv_sec) + wanted->tv_nsec / 1e9 : 0);
}

int clock_nanosleep(clockid_t, int, const struct timespec* wanted,
                    struct timespec* left) {
  return nanosleep(wanted, left);
}

unsigned sleep(unsigned seconds) {
  Skip("sleep", seconds);
  return 0;
}

int usleep(useconds_t microseconds) {
  return Skip("usleep", microseconds / 1e6);
}

time_t time(time_t* out) noexcept {
  REAL(time);
  Shim& s = State();
  if (!s.clockSet) return real(out);
  if (out) *out = s.clock;
  return s.clock;
}

int gettimeofday(struct timeval* now, void* zone) noexcept {
  REAL(gettimeofday);
  Shim& s = State();
  if (!s.clockSet) return real(now, zone);
  now->tv_sec = s.clock;
  now->tv_usec = 0;
  return 0;
}

int clock_gettime(clockid_t which, struct timespec* now) noexcept {
  REAL(clock_gettime);
  Shim& s = State();
  bool wall = which == CLOCK_REALTIME || which == CLOCK_REALTIME_COARSE;
  if (!s.clockSet || !wall) return real(which, now);
  now->tv_sec = s.clock;
  now->tv_nsec = 0;
  return 0;
}

}  // extern "C"

namespace {

// The total, for the harness to know every k.
__attribute__((destructor)) void ReportTotal() {
  char total[24];
  snprintf(total, sizeof total, "%ld", State().count);
  Log("end", total, nullptr);
}

}  // namespace
