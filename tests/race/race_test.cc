// Player files deleted while another process plays with the folders on the
// way: purges of 2,000 entries run again and again while a racer either
// swaps the players' folder for a link to a folder outside the tree and
// back, or makes a link to the door's own folder appear and disappear under
// the players' folder's name. Whatever the timing, no file outside the
// tree may be deleted, and no purge may delete the list it has just saved.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "binary_run.h"

namespace mq::e2e {
namespace {

namespace fs = std::filesystem;

constexpr int kEntries = 2000;
constexpr double kSecondsEach = 4;

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

// A list of old entries, each naming its player's file in SUB.
std::string ListNaming(const std::string& file) {
  std::string text =
      " 99, 10, " + std::to_string(kEntries) +
      ", 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026\r\n"
      "SCORES.ASC\r\n\r\n0,No Name,,,,0,,,,01-20-2026\r\ntitle\r\ncolumns\r\n"
      "rule\r\n";
  for (int i = 0; i < kEntries; ++i) {
    std::string name = file.empty() ? "P" + std::to_string(i) + ".PLR" : file;
    text += std::to_string(i) + ",Player " + std::to_string(i) +
            ",,,,0,,,SUB\\" + name + ",01-01-2026\r\n";
  }
  return text + "\r\n";
}

// Runs racer in a process of its own until the object goes.
class Racer {
 public:
  explicit Racer(void (*race)(const fs::path&), const fs::path& door) {
    pid_ = ::fork();
    if (pid_ == 0) {
      for (;;) race(door);
    }
  }
  ~Racer() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  Racer(const Racer&) = delete;
  Racer& operator=(const Racer&) = delete;

 private:
  pid_t pid_;
};

// SUB is the players' folder, then for a moment a link to OUTSIDE.
void SwapForALinkOut(const fs::path& door) {
  std::error_code ignored;
  fs::rename(door / "SUB", door / "SUB.REAL", ignored);
  fs::create_directory_symlink("../OUTSIDE", door / "SUB", ignored);
  ::usleep(200);
  fs::remove(door / "SUB", ignored);
  fs::rename(door / "SUB.REAL", door / "SUB", ignored);
  ::usleep(200);
}

// SUB is nothing, then for a moment a link to the door's own folder.
void FlipALinkToItself(const fs::path& door) {
  std::error_code ignored;
  fs::create_directory_symlink(".", door / "SUB", ignored);
  ::usleep(100);
  fs::remove(door / "SUB", ignored);
  ::usleep(100);
}

struct Tally {
  long runs = 0;
  long done = 0;  // runs that ended with status 0
  long outsideDeleted = 0;
  long listsDeleted = 0;
  long playerFilesDeleted = 0;
};

size_t Count(const fs::path& folder) {
  size_t count = 0;
  for (auto& entry : fs::directory_iterator(folder)) {
    (void)entry;
    ++count;
  }
  return count;
}

void Bait(const fs::path& folder) {
  for (int i = 0; i < kEntries; ++i) {
    std::ofstream(folder / ("P" + std::to_string(i) + ".PLR")) << "not yours";
  }
  std::ofstream(folder / "SCORES.SCR") << "not yours either";
}

TEST(PlayerFileRaces, NothingOutsideTheTreeAndNeverTheListIsDeleted) {
  struct Scenario {
    const char* what;
    void (*race)(const fs::path&);
    std::string named;  // "": each its own player file
  } scenarios[] = {
      {"the players' folder swapped for a link out", SwapForALinkOut, ""},
      {"a link to the door's own folder flipping", FlipALinkToItself,
       "SCORES.SCR"},
  };
  for (const Scenario& s : scenarios) {
    ScratchFolder scratch;
    fs::path door = scratch.path() / "DOOR";
    fs::path outside = scratch.path() / "OUTSIDE";
    fs::create_directories(outside);
    Bait(outside);
    const size_t bait = Count(outside);
    Tally tally;
    double until = Now() + kSecondsEach;
    while (Now() < until || tally.runs == 0) {
      fs::remove_all(door);
      fs::create_directories(door);
      if (s.named.empty()) {
        fs::create_directories(door / "SUB");
        Bait(door / "SUB");
      }
      std::ofstream(door / "SCORES.SCR", std::ios::binary)
          << ListNaming(s.named);
      size_t players = s.named.empty() ? Count(door / "SUB") : 0;
      {
        Racer racer(s.race, door);
        if (RunIn(door, {"SCORES.SCR", "/PURGE:21"}).status == 0) ++tally.done;
      }
      ++tally.runs;
      if (!fs::exists(door / "SCORES.SCR")) ++tally.listsDeleted;
      std::error_code ignored;
      fs::remove(door / "SUB", ignored);  // a link the racer left
      if (fs::exists(door / "SUB.REAL")) {
        fs::rename(door / "SUB.REAL", door / "SUB");
      }
      if (s.named.empty() && fs::exists(door / "SUB")) {
        tally.playerFilesDeleted +=
            static_cast<long>(players - Count(door / "SUB"));
      }
      tally.outsideDeleted = static_cast<long>(bait - Count(outside));
    }
    std::printf(
        "player-file races, %s: %ld runs of %d entries (%ld done), %ld player "
        "files deleted, %ld outside files deleted, %ld lists deleted\n",
        s.what, tally.runs, kEntries, tally.done, tally.playerFilesDeleted,
        tally.outsideDeleted, tally.listsDeleted);
    // A race keeps a purge from nothing: every run ends its work, whatever
    // player file it had to leave. (A binary that cannot start at all
    // would otherwise pass, having deleted nothing.)
    EXPECT_EQ(tally.done, tally.runs) << s.what;
    EXPECT_EQ(tally.outsideDeleted, 0) << s.what;
    EXPECT_EQ(tally.listsDeleted, 0) << s.what;
  }
}

}  // namespace
}  // namespace mq::e2e
