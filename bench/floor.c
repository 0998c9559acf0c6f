/* The floor a run of mq38util is measured against: the least work that
 * leaves the same files in the same state crash-safely. It does the steps
 * its command line names, in order:
 *
 *   read PATH             PATH is read once, whole, into a buffer of its
 *                         size (its size looked at, then read to the end),
 *                         as a run must read the list it works on;
 *   write SOURCE TARGET   SOURCE's bytes (a copy of what the program wrote)
 *                         go to a temporary file beside TARGET, which is
 *                         flushed to disk and renamed over TARGET; the
 *                         kernel copies them from file to file, so the
 *                         floor pays for writing them and not for having
 *                         them in memory;
 *   flush FOLDER          the folder is flushed to disk;
 *   scan FOLDER           the folder's names are read once, to the end, as
 *                         a run must to match names in any case;
 *   remove PATH           the file is deleted.
 *
 * The benchmark gives it the steps of the run it is paired with: for a
 * purge, the list read, the score file written, the folder flushed, both
 * bulletins written, the folder flushed again. It is built as mq38util is
 * (position-independent, relocations read-only and bound at start, the C
 * library's checked calls, a stack protector, the C library shared), so
 * its start costs what the program's must; with no steps it does nothing
 * else. Exit status 0, or 1 with the failing step on standard error. */
#define _GNU_SOURCE 1
#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <stdio.h> /* rename */
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static int Fail(const char* step, const char* path) {
  static const char kPrefix[] = "bench_floor: ";
  if (write(2, kPrefix, sizeof kPrefix - 1) < 0) return 1;
  if (write(2, step, strlen(step)) < 0) return 1;
  if (write(2, " ", 1) < 0) return 1;
  if (write(2, path, strlen(path)) < 0) return 1;
  if (write(2, "\n", 1) < 0) return 1;
  return 1;
}

static int Read(const char* path) {
  int in = open(path, O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail("open", path);
  struct stat info;
  if (fstat(in, &info) != 0) return Fail("fstat", path);
  /* One byte more than the file holds, so that the read which finds the
   * end has room to say so. */
  size_t room = (size_t)info.st_size + 1;
  char* bytes = malloc(room);
  if (!bytes) return Fail("malloc", path);
  for (size_t done = 0;;) {
    ssize_t got = read(in, bytes + done, room - done);
    if (got < 0) return Fail("read", path);
    if (got == 0) break;
    done += (size_t)got;
    if (done == room) return Fail("grew while read", path);
  }
  free(bytes);
  close(in);
  return 0;
}

/* target's temporary name: ".NAME.floor" in the same folder. */
static void TemporaryOf(const char* target, char* temporary, size_t room) {
  const char* slash = strrchr(target, '/');
  size_t folder = slash ? (size_t)(slash - target) + 1 : 0;
  const char* base = target + folder;
  size_t baseLength = strlen(base);
  if (folder + 1 + baseLength + 7 >= room) {
    temporary[0] = '\0';
    return;
  }
  memcpy(temporary, target, folder);
  temporary[folder] = '.';
  memcpy(temporary + folder + 1, base, baseLength);
  memcpy(temporary + folder + 1 + baseLength, ".floor", 7);
}

/* in's bytes to the end appended to out, by the kernel where it can copy
 * between the two files, else through a buffer. */
static int Copy(int in, int out) {
  ssize_t copied;
  while ((copied = copy_file_range(in, NULL, out, NULL, 1 << 30, 0)) > 0) {
  }
  if (copied == 0) return 0;
  if (errno != EXDEV && errno != EINVAL && errno != ENOSYS &&
      errno != EOPNOTSUPP)
    return -1;
  static char buffer[1 << 16];
  for (;;) {
    ssize_t got = read(in, buffer, sizeof buffer);
    if (got <= 0) return (int)got;
    for (ssize_t done = 0; done < got;) {
      ssize_t written = write(out, buffer + done, (size_t)(got - done));
      if (written < 0) return -1;
      done += written;
    }
  }
}

static int Replace(const char* source, const char* target) {
  char temporary[4096];
  TemporaryOf(target, temporary, sizeof temporary);
  if (!temporary[0]) return Fail("name too long", target);

  int in = open(source, O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail("open", source);
  int out = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return Fail("open", temporary);
  if (Copy(in, out) != 0) return Fail("copy", temporary);
  close(in);
  if (fsync(out) != 0) return Fail("fsync", temporary);
  if (close(out) != 0) return Fail("close", temporary);
  if (rename(temporary, target) != 0) return Fail("rename", target);
  return 0;
}

static int Flush(const char* folder) {
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail("open", folder);
  if (fsync(fd) != 0) return Fail("fsync", folder);
  close(fd);
  return 0;
}

static int Scan(const char* folder) {
  DIR* names = opendir(folder);
  if (!names) return Fail("opendir", folder);
  errno = 0;
  while (readdir(names)) {
  }
  if (errno != 0) return Fail("readdir", folder);
  closedir(names);
  return 0;
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc;) {
    const char* step = argv[i];
    if (strcmp(step, "read") == 0 && i + 1 < argc) {
      if (Read(argv[i + 1])) return 1;
      i += 2;
    } else if (strcmp(step, "write") == 0 && i + 2 < argc) {
      if (Replace(argv[i + 1], argv[i + 2])) return 1;
      i += 3;
    } else if (strcmp(step, "flush") == 0 && i + 1 < argc) {
      if (Flush(argv[i + 1])) return 1;
      i += 2;
    } else if (strcmp(step, "scan") == 0 && i + 1 < argc) {
      if (Scan(argv[i + 1])) return 1;
      i += 2;
    } else if (strcmp(step, "remove") == 0 && i + 1 < argc) {
      if (unlink(argv[i + 1]) != 0) return Fail("unlink", argv[i + 1]);
      i += 2;
    } else {
      return Fail(
          "no step (read PATH, write SOURCE TARGET, flush FOLDER, "
          "scan FOLDER, remove PATH):",
          step);
    }
  }
  return 0;
}
