/* The floor a purge run is measured against: the least work that puts the
 * same bytes crash-safely in the same three files. Each file is written to
 * a temporary file beside it, flushed to disk and renamed over the target;
 * the folder is flushed once after the score file and once after the two
 * bulletins, as the purge orders its writes.
 *
 * Usage: bench_floor SCORE_SOURCE SCORE ASCII_SOURCE ASCII ANSI_SOURCE ANSI
 * Each SOURCE holds the bytes its target gets (a copy of what a purge run
 * wrote). Linked statically and calling the system directly, it starts as
 * cheaply as a C program can. Exit status 0, or 1 with the failing step on
 * standard error. */
#define _GNU_SOURCE 1
#include <fcntl.h>
#include <stdio.h> /* rename */
#include <string.h>
#include <sys/mman.h>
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

/* The folder of a path into folder (PATH_MAX bytes): "." for a bare name. */
static void FolderOf(const char* path, char* folder, size_t room) {
  const char* slash = strrchr(path, '/');
  size_t length = slash ? (size_t)(slash - path) : 0;
  if (!slash) {
    folder[0] = '.';
    folder[1] = '\0';
    return;
  }
  if (length == 0) length = 1; /* the root */
  if (length >= room) length = room - 1;
  memcpy(folder, path, length);
  folder[length] = '\0';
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

static int Replace(const char* source, const char* target) {
  char temporary[4096];
  TemporaryOf(target, temporary, sizeof temporary);
  if (!temporary[0]) return Fail("name too long", target);

  int in = open(source, O_RDONLY | O_CLOEXEC);
  if (in < 0) return Fail("open", source);
  struct stat info;
  if (fstat(in, &info) != 0) return Fail("fstat", source);
  size_t size = (size_t)info.st_size;
  const char* bytes = "";
  if (size > 0) {
    void* mapped =
        mmap(NULL, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, in, 0);
    if (mapped == MAP_FAILED) return Fail("mmap", source);
    bytes = mapped;
  }
  close(in);

  int out = open(temporary, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return Fail("open", temporary);
  for (size_t done = 0; done < size;) {
    ssize_t written = write(out, bytes + done, size - done);
    if (written < 0) return Fail("write", temporary);
    done += (size_t)written;
  }
  if (fsync(out) != 0) return Fail("fsync", temporary);
  if (close(out) != 0) return Fail("close", temporary);
  if (rename(temporary, target) != 0) return Fail("rename", target);
  return 0;
}

static int SyncFolderOf(const char* target) {
  char folder[4096];
  FolderOf(target, folder, sizeof folder);
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail("open", folder);
  if (fsync(fd) != 0) return Fail("fsync", folder);
  close(fd);
  return 0;
}

int main(int argc, char** argv) {
  if (argc != 7)
    return Fail("usage:",
                "SCORE_SOURCE SCORE ASCII_SOURCE ASCII"
                " ANSI_SOURCE ANSI");
  if (Replace(argv[1], argv[2]) || SyncFolderOf(argv[2])) return 1;
  if (Replace(argv[3], argv[4]) || Replace(argv[5], argv[6])) return 1;
  return SyncFolderOf(argv[6]);
}
