/* The floor a run of mq38util is measured against: the least work that
 * leaves the same files in the same state crash-safely. It does the steps
 * its command line names, in order:
 *
 *   write SOURCE TARGET   SOURCE's bytes (a copy of what the program wrote)
 *                         go to a temporary file beside TARGET, which is
 *                         flushed to disk and renamed over TARGET;
 *   flush FOLDER          the folder is flushed to disk;
 *   remove PATH           the file is deleted.
 *
 * The benchmark gives it the steps of the run it is paired with: for a
 * purge, the score file written, the folder flushed, both bulletins
 * written, the folder flushed again. Linked statically and calling the
 * system directly, it starts as cheaply as a C program can; with no steps
 * it does nothing else. Exit status 0, or 1 with the failing step on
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

static int Flush(const char* folder) {
  int fd = open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Fail("open", folder);
  if (fsync(fd) != 0) return Fail("fsync", folder);
  close(fd);
  return 0;
}

int main(int argc, char** argv) {
  for (int i = 1; i < argc;) {
    const char* step = argv[i];
    if (strcmp(step, "write") == 0 && i + 2 < argc) {
      if (Replace(argv[i + 1], argv[i + 2])) return 1;
      i += 3;
    } else if (strcmp(step, "flush") == 0 && i + 1 < argc) {
      if (Flush(argv[i + 1])) return 1;
      i += 2;
    } else if (strcmp(step, "remove") == 0 && i + 1 < argc) {
      if (unlink(argv[i + 1]) != 0) return Fail("unlink", argv[i + 1]);
      i += 2;
    } else {
      return Fail("no step (write SOURCE TARGET, flush FOLDER, remove PATH):",
                  step);
    }
  }
  return 0;
}
