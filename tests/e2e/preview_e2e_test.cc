// "/PREVIEW:" end to end: over many generated lists it says what the purge
// that follows it then does, it leaves every file as it was, and under
// share mode it reads the list under a read lock.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <system_error>

#include "binary_run.h"
#ifndef _WIN32
#include "as_nobody.h"
#endif
#include "doorlib/date.h"
#include "doorlib/testing/fixture.h"

namespace mq::e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kToday = "@2026-02-14 10:15:00";
constexpr bool kLinks =
#ifdef _WIN32
    false;  // a link takes a privilege there
#else
    true;
#endif

std::string DaysAgo(long days) {
  return Date::OfDayNumber(Date::Of(2026, 2, 14).DayNumber() - days).Text();
}

// The lines of a run's output that begin with prefix, prefix cut off.
std::vector<std::string> LinesAfter(const std::string& out,
                                    const std::string& prefix) {
  std::vector<std::string> found;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(prefix)) found.push_back(line.substr(prefix.size()));
  }
  return found;
}

// A list and the tree it is purged in: the door's folder DOOR (the current
// folder of the runs) inside the scratch folder, which stands for what is
// outside the tree.
struct Tree {
  std::string list;
  std::map<std::string, std::string> files;  // path from the scratch folder
  std::map<std::string, std::string> links;  // link -> what it leads to
  // Other names of the list and its backup (hard links), made once they are
  // laid: name -> the file it is another name of.
  std::map<std::string, std::string> hardLinks;
  // Each player-file name of the list that leads to a file inside the
  // tree, and the file (a path from the scratch folder).
  std::map<std::string, std::string> reaches;
};

// The player file of entry n: every way a name can lead to a file, or to
// none, or past what may be deleted.
std::string PlayerFileOf(std::mt19937& random, int n, Tree& tree,
                         const fs::path& scratch) {
  const std::string own = "P" + std::to_string(n) + ".PLR";
  auto present = [&](std::string name, std::string path) {
    tree.files[path] = "saved game " + std::to_string(n);
    tree.reaches[name] = path;
    return name;
  };
  switch (random() % (kLinks ? 16 : 12)) {
    case 0:
      return "";
    case 1:
      return present(own, "DOOR/" + own);
    case 2:  // in another case than the file's
      return present("p" + std::to_string(n) + ".plr", "DOOR/" + own);
    case 3:
      return "GONE" + std::to_string(n) + ".PLR";
    case 4:
      tree.files["OUT.PLR"] = "outside";
      return "..\\OUT.PLR";
    case 5:  // the list, a bulletin, or the web page where one is made
      if (random() % 3 == 0) return present("web.htm", "DOOR/WEB.HTM");
      return random() % 2 ? "SCORES.SCR" : "scores.asc";
    case 6:
      return present("SUB\\" + own, "DOOR/SUB/" + own);
    case 7:  // the same file as an earlier entry's, named again
      return tree.reaches.empty() ? own : tree.reaches.begin()->first;
    case 8:  // no file, but a folder
      return "SUB";
    case 9:  // the run log and the list's backup, there or to be made
      return random() % 2 ? "RUN.LOG" : "SCORES.SCR.BAK";
    case 10:  // a temporary name of this program's
      tree.files["DOOR/.P" + std::to_string(n) + ".PLR.mq-a1b2c3"] = "half";
      return ".P" + std::to_string(n) + ".PLR.mq-a1b2c3";
    case 11:  // a folder that is not there or closed, or twins in two cases
      if (random() % 3 == 0) return "NOPE\\" + own;
      if (random() % 2) return present("CLOSED\\" + own, "DOOR/CLOSED/" + own);
#ifdef _WIN32
      // Windows finds names in any case itself: the twins are one file.
      return present("Twin" + std::to_string(n),
                     "DOOR/TWIN" + std::to_string(n));
#endif
      tree.files["DOOR/TWIN" + std::to_string(n)] = "one";
      tree.files["DOOR/twin" + std::to_string(n)] = "two";
      return "Twin" + std::to_string(n);
    case 12:
      tree.files["OUT.PLR"] = "outside";
      return (scratch / "OUT.PLR").string();
    case 13:  // through a linked folder, though it leads inside the tree
      tree.files["DOOR/SUB/" + own] = "saved game";
      return "LINKED\\" + own;
    case 14:  // another name of the list
      tree.hardLinks["DOOR/" + own] = "DOOR/SCORES.SCR";
      return own;
    default:  // a link to a file
      tree.files["DOOR/SUB/" + own] = "saved game";
      tree.links["DOOR/" + own] = "SUB/" + own;
      return own;
  }
}

// A last-played date: unreadable, just old enough, ahead of the clock,
// young or old; with february false, none of this month's.
std::string DateOf(std::mt19937& random, bool february) {
  switch (random() % 8) {
    case 0:
      return "xx-yy-zzzz";
    case 1:
      return "13-01-2026";
    case 2:
      return DaysAgo(21);
    case 3:
      return february ? DaysAgo(-5) : DaysAgo(15);
    case 4:
    case 5:
      return DaysAgo(static_cast<long>(random() % 21) + (february ? 0 : 14));
    default:
      return DaysAgo(22 + static_cast<long>(random() % 100));
  }
}

// The list's period, and whether its entries may have played this month:
// it rolled over this month already; it is due to roll over as it loads
// (nobody played this month); it rolls over once purged (only empty slots
// played this month); it is due to be reset; it is not yet.
struct Period {
  const char* fields;  // header fields 9 to 12
  bool february;
  bool blankPlaysFebruary;
};
constexpr Period kPeriods[] = {
    {"0,02-28-2026,01-31-2026,01-01-2026", true, false},
    {"0,02-28-2026,01-31-2026,01-01-2026", true, false},
    {"0,01-31-2026,12-31-2025,12-01-2025", false, false},
    {"0,01-31-2026,12-31-2025,12-01-2025", false, true},
    {"30,02-10-2026,01-11-2026,12-12-2025", true, false},
    {"30,03-01-2026,01-30-2026,12-31-2025", true, false},
};

// A list of up to 24 entries in a tree of its player files.
Tree Generate(unsigned seed, const fs::path& scratch) {
  std::mt19937 random(seed);
  Tree tree;
  // An older backup, which is only a file where a run keeps no backup.
  tree.files["DOOR/SCORES.SCR.bak"] = "an older list\r\n";
  tree.reaches["SCORES.SCR.BAK"] = "DOOR/SCORES.SCR.bak";
  const Period& period = kPeriods[random() % std::size(kPeriods)];
  std::vector<std::string> entries;
  int count = static_cast<int>(random() % 25);
  for (int n = 1; n <= count; ++n) {
    bool blank = random() % 5 == 0;
    std::string name = blank ? "No Name" : "Player " + std::to_string(n);
    if (!blank && random() % 10 == 0) name += std::string(120, 'x');
    std::string file = PlayerFileOf(random, n, tree, scratch);
    std::string date = blank && period.blankPlaysFebruary
                           ? DaysAgo(static_cast<long>(random() % 13))
                           : DateOf(random, period.february);
    // Misshapen: one comma too many, which keeps the date in its place.
    std::string tail = random() % 10 == 0 ? ",x" : "";
    entries.push_back(std::to_string(n * 10) + "," + name + ",,,,0,,," + file +
                      "," + date + tail);
  }
  std::string bulletins =
      random() % 3 == 0 ? "SUB\\B.ASC\r\n\r\n" : "SCORES.ASC\r\nscores.ans\r\n";
  tree.list = " 99, 10, " + std::to_string(count) + ", 1, 1, 0, 0, 0, " +
              period.fields + "\r\n" + bulletins +
              "0,No Name,0,,,0,,,,01-20-2026\r\ntitle\r\ncolumns\r\nrule\r\n";
  for (const std::string& entry : entries) tree.list += entry + "\r\n";
  tree.list += "\r\n";
  return tree;
}

// The folder that no one but root may enter, where a tree has one.
const char* const kClosed = "DOOR/CLOSED";

void Lay(const Tree& tree, const fs::path& scratch) {
  fs::create_directories(scratch / "DOOR" / "SUB");
  fs::create_directories(scratch / kClosed);
  std::ofstream(scratch / "DOOR" / "SCORES.SCR", std::ios::binary) << tree.list;
  for (const auto& [path, bytes] : tree.files) {
    std::ofstream(scratch / path, std::ios::binary) << bytes;
  }
  fs::permissions(scratch / kClosed, fs::perms::none);
  if (!kLinks) return;
  for (const auto& [name, file] : tree.hardLinks) {
    fs::create_hard_link(scratch / file, scratch / name);
  }
  fs::create_directory_symlink("SUB", scratch / "DOOR" / "LINKED");
  for (const auto& [link, target] : tree.links) {
    fs::create_symlink(target, scratch / link);
  }
}

// What another program sees of every name in a tree: its kind and bytes
// (a link's target), its mode and its modification and change times. A
// file written, replaced, made or removed, or given another mode, shows;
// a file only read does not.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> seen;
  auto look = [&](const fs::path& path) {
    std::ostringstream facts;
    fs::file_status status = fs::symlink_status(path);
    facts << static_cast<int>(status.type()) << " "
          << static_cast<int>(status.permissions());
#ifndef _WIN32
    struct stat info {};
    ::lstat(path.c_str(), &info);
    facts << " " << info.st_mtim.tv_sec << "." << info.st_mtim.tv_nsec << " "
          << info.st_ctim.tv_sec << "." << info.st_ctim.tv_nsec;
#else
    facts << " " << fs::last_write_time(path).time_since_epoch().count();
#endif
    if (fs::is_symlink(status)) {
      facts << " -> " << fs::read_symlink(path).string();
    } else if (fs::is_regular_file(status)) {
      std::ifstream in(path, std::ios::binary);
      facts << "\n" << in.rdbuf();
    }
    seen[fs::relative(path, root).generic_string()] = facts.str();
  };
  look(root);
  for (auto it = fs::recursive_directory_iterator(
           root, fs::directory_options::skip_permission_denied);
       it != fs::recursive_directory_iterator(); ++it) {
    look(it->path());
  }
  return seen;
}

// The lines of a feed's entries, each without its comma.
std::vector<std::string> FeedEntries(const std::string& feed) {
  std::vector<std::string> lines = LinesAfter(feed, "    {");
  for (std::string& line : lines) {
    line.erase(line.find_last_not_of(",\r") + 1);
  }
  return lines;
}

// The entries of a list (no extra column, a bulletin limit of 10, no empty
// slot after a purge) as a feed gives them: its first ten, each with its
// position, name and whole-number score.
std::vector<std::string> EntriesShown(const std::string& list) {
  std::vector<std::string> lines;
  std::istringstream in(list);
  std::string line;
  for (int skipped = 0; skipped < 7; ++skipped) std::getline(in, line);
  for (int rank = 1; rank <= 10 && std::getline(in, line); ++rank) {
    size_t comma = line.find(',');
    if (comma == std::string::npos) break;  // the closing line
    size_t nameEnd = line.find(',', comma + 1);
    lines.push_back("\"rank\": " + std::to_string(rank) + ", \"name\": \"" +
                    line.substr(comma + 1, nameEnd - comma - 1) +
                    "\", \"score\": " + line.substr(0, comma) +
                    ", \"extra\": []}");
  }
  return lines;
}

BinaryResult RunInDoor(const fs::path& scratch, const std::string& action,
                       std::map<std::string, std::string> env = {}) {
  return RunIn(scratch / "DOOR", {"SCORES.SCR", action}, env, "", kToday);
}

// For lists of every kind, the preview names each entry and player file as
// the purge that follows it treats them, line for line, and the purge
// deletes the files the preview said it would, and no other.
TEST(Preview, SaysWhatThePurgeThenDoesForEveryKindOfList) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ScratchFolder scratch;
    Tree tree = Generate(seed, scratch.path());
    Lay(tree, scratch.path());
    // Every other list also has the web page the settings add, and two in
    // three the JSON feed.
    std::map<std::string, std::string> settings;
    if (seed % 2) settings["MQUTIL_HTML_BULLETIN"] = "WEB.HTM";
    if (seed % 3) settings["MQUTIL_JSON_BULLETIN"] = "feed.json";
    // Every fourth keeps a backup, and every fifth a run log.
    if (seed % 4 == 0) settings["MQUTIL_BACKUP"] = "1";
    if (seed % 5 == 0) settings["MQUTIL_LOG"] = "RUN.LOG";
    auto before = Snapshot(scratch.path());
    BinaryResult preview = RunInDoor(scratch.path(), "/PREVIEW:21", settings);
    ASSERT_EQ(preview.status, 0) << preview.out << preview.err;
    EXPECT_EQ(Snapshot(scratch.path()), before);
    BinaryResult purge = RunInDoor(scratch.path(), "/PURGE:21", settings);
    ASSERT_EQ(purge.status, 0) << purge.out << purge.err;
    const std::string& said = preview.out;
    const std::string& done = purge.out;

    EXPECT_EQ(LinesAfter(said, "Would remove: "),
              LinesAfter(done, "Removed: "));
    EXPECT_EQ(LinesAfter(said, "Would keep: "), LinesAfter(done, "Kept: "));
    EXPECT_EQ(LinesAfter(said, "Would keep player file: "),
              LinesAfter(done, "Player file not deleted: "));
    EXPECT_EQ(LinesAfter(said, "Would write bulletins: "),
              LinesAfter(done, "Bulletins written: "));
    std::vector<std::string> closing =
        LinesAfter(said, "Preview of /PURGE:21: ");
    ASSERT_EQ(closing.size(), 1u) << said;
    const std::string kUnchanged = "; nothing was changed.";
    ASSERT_TRUE(closing[0].ends_with(kUnchanged));
    EXPECT_EQ(
        std::vector<std::string>{
            closing[0].substr(0, closing[0].size() - kUnchanged.size()) + "."},
        LinesAfter(done, "Done: "));

    fs::permissions(scratch.path() / kClosed, fs::perms::owner_all);
    // The files gone are those the preview named, each once.
    std::set<std::string> named, gone;
    std::vector<std::string> deletions =
        LinesAfter(said, "Would delete player file: ");
    for (std::string name : deletions) {
      name.pop_back();  // its full stop
      ASSERT_TRUE(tree.reaches.count(name)) << name;
      named.insert(tree.reaches[name]);
    }
    EXPECT_EQ(named.size(), deletions.size());
    for (const auto& [path, bytes] : tree.files) {
      if (!fs::exists(scratch.path() / path)) gone.insert(path);
    }
    EXPECT_EQ(named, gone);

    // The feed lists the entries the bulletins show, as the list holds
    // them after the purge.
    if (!settings.count("MQUTIL_JSON_BULLETIN")) continue;
    EXPECT_EQ(FeedEntries(scratch.Read("DOOR/feed.json")),
              EntriesShown(scratch.Read("DOOR/SCORES.SCR")));
  }
}

// The door's user, nobody, where a test runs as root (POSIX).
#ifndef _WIN32
constexpr uid_t kDoorsUser = kNobody;
void Own(const fs::path& path, uid_t user) {
  EXPECT_EQ(::lchown(path.c_str(), user, user == 0 ? 0 : user), 0) << path;
}
#else
constexpr int kDoorsUser = 0;
void Own(const fs::path&, int) {}
#endif

// Each case where a preview once said one thing and the purge did another:
// the preview ends as the purge then does, with its status and its first
// report line, says where the purge would stop, and gives each player file
// the purge's verdict.
TEST(Preview, EndsAsThePurgeThatFollowsIt) {
#ifndef _WIN32
  const bool root = ::geteuid() == 0;
#else
  const bool root = false;
#endif
  struct Case {
    const char* why;
    bool asRoot;  // the door's folder and files nobody's, the run root's
    std::function<void(const fs::path& door, std::string& list,
                       std::map<std::string, std::string>& env)>
        arrange;
    int status;
  };
  const Case cases[] = {
      {"the door's folder is read-only", true,
       [](const fs::path& door, std::string&, auto&) {
         fs::permissions(door, fs::perms(0555));
       },
       70},
      {"a list root owns in the door's folder", true,
       [](const fs::path& door, std::string&, auto&) {
         Own(door / "SCORES.SCR", 0);
       },
       70},
      {"the web page in a folder that is not there", false,
       [](const fs::path&, std::string&, auto& env) {
         env["MQUTIL_HTML_BULLETIN"] = "NOWHERE/page.html";
       },
       76},
      {"a bulletin that is a link to a file only root may write", true,
       [](const fs::path& door, std::string&, auto&) {
         std::ofstream(door.parent_path() / "ROOTS", std::ios::binary)
             << "root's\n";
         fs::permissions(door.parent_path() / "ROOTS", fs::perms(0644));
         fs::remove(door / "SCORES.ASC");
         fs::create_symlink("../ROOTS", door / "SCORES.ASC");
         Own(door / "SCORES.ASC", kDoorsUser);
       },
       70},
      {"player files that are the run log, the backup and other names of "
       "the list and the backup",
       false,
       [](const fs::path& door, std::string& list, auto& env) {
         env["MQUTIL_LOG"] = "RUN.LOG";
         env["MQUTIL_BACKUP"] = "1";
         std::ofstream(door / "SCORES.SCR.bak", std::ios::binary) << "older";
         std::ofstream(door / "RUN.LOG", std::ios::binary) << "a line\n";
         for (const char* name : {"LOGGED", "BACKED", "LISTED", "BACKUP"}) {
           list.insert(list.rfind("\r\n\r\n") + 2, std::string("1,") + name +
                                                       ",0,,,0,,," + name +
                                                       ".PLR,01-01-2026\r\n");
         }
         list.replace(list.find(" 4,"), 3, " 8,");
         if (kLinks) {
           fs::create_hard_link(door / "RUN.LOG", door / "LOGGED.PLR");
           fs::create_hard_link(door / "SCORES.SCR.bak", door / "BACKUP.PLR");
         }
         list.replace(list.find("BACKED.PLR"), 10, "SCORES.SCR.BAK");
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    if (c.asRoot && !root) continue;
    ScratchFolder scratch;
    const fs::path door = scratch.path() / "DOOR";
    fs::create_directories(door);
    std::string list = testing::Fixture("purge/SCORES.SCR");
    std::map<std::string, std::string> env = {{"MQUTIL_EXTRA_FIELDS", "1"}};
    std::ofstream(door / "OLDTIMER.PLR", std::ios::binary) << "saved game";
    std::ofstream(door / "SCORES.ASC", std::ios::binary) << "old bulletin";
    std::ofstream(door / "SCORES.SCR", std::ios::binary) << list;
    if (c.asRoot) {
      for (const auto& entry : fs::recursive_directory_iterator(door)) {
        Own(entry.path(), kDoorsUser);
      }
      Own(door, kDoorsUser);
    }
    c.arrange(door, list, env);
    if (list != testing::Fixture("purge/SCORES.SCR")) {
      std::ofstream(door / "SCORES.SCR", std::ios::binary) << list;
      if (kLinks && fs::exists(door / "LISTED.PLR") == false &&
          list.find("LISTED.PLR") != std::string::npos) {
        fs::create_hard_link(door / "SCORES.SCR", door / "LISTED.PLR");
      }
    }
    auto before = Snapshot(scratch.path());
    BinaryResult preview = RunInDoor(scratch.path(), "/PREVIEW:21", env);
    EXPECT_EQ(Snapshot(scratch.path()), before);
    BinaryResult purge = RunInDoor(scratch.path(), "/PURGE:21", env);
    fs::permissions(door, fs::perms(0755));
    EXPECT_EQ(preview.status, c.status) << preview.out << preview.err;
    EXPECT_EQ(purge.status, c.status) << purge.out << purge.err;
    auto firstOf = [](const std::string& out, const std::string& after) {
      size_t at = out.find(after);
      return at == std::string::npos ? ""
                                     : out.substr(at, out.find('\n', at) - at);
    };
    if (c.status != 0) {
      // The report's message and file, word for word.
      const std::string message(c.status == 70 ? "Permission denied."
                                               : "Path not found.");
      EXPECT_EQ(firstOf(preview.out, message), message);
      EXPECT_EQ(firstOf(preview.out, "The file: "),
                firstOf(purge.out, "The file: "));
      EXPECT_NE(preview.out.find("; nothing was changed.\n"), std::string::npos)
          << preview.out;
    }
    EXPECT_EQ(LinesAfter(preview.out, "Would keep player file: "),
              LinesAfter(purge.out, "Player file not deleted: "))
        << preview.out << purge.out;
  }
}

// With share mode on and off, a preview of a list with much to do (old
// entries, player files, both bulletins there already, a period change
// due) leaves every file, folder and link as it was: the backup and the
// run log that a purge would write are not made either.
TEST(Preview, LeavesTheTreeAsItWas) {
  for (const char* shareMode : {"0", "1"}) {
    SCOPED_TRACE(std::string("share mode ") + shareMode);
    ScratchFolder scratch;
    Tree tree;
    tree.list = testing::Fixture("purge/SCORES.SCR");
    tree.files = {{"DOOR/OLDTIMER.PLR", "saved game"},
                  {"DOOR/ZORBA.PLR", "saved game"},
                  {"DOOR/SCORES.ASC", "old plain bulletin\r\n"},
                  {"DOOR/scores.ans", "old ANSI bulletin\r\n"}};
    Lay(tree, scratch.path());
    auto before = Snapshot(scratch.path());
    for (const char* today : {kToday, "@2026-03-05 10:15:00"}) {
      BinaryResult preview =
          RunIn(scratch.path() / "DOOR", {"SCORES.SCR", "/PREVIEW:21"},
                {{"MQUTIL_SHARE_MODE", shareMode},
                 {"MQUTIL_BACKUP", "1"},
                 {"MQUTIL_LOG", "RUN.LOG"}},
                "", today);
      EXPECT_EQ(preview.status, 0) << preview.out << preview.err;
      EXPECT_NE(preview.out.find("Would delete player file: OLDTIMER.PLR."),
                std::string::npos)
          << preview.out;
      EXPECT_EQ(Snapshot(scratch.path()), before);
    }
  }
}

// Under share mode the list is read under a read lock: it waits for a door
// node that writes the list, and not for another reader.
TEST(Preview, UnderShareModeItWaitsForAWriterOnly) {
  ScratchFolder scratch;
  Tree tree;
  tree.list = testing::Fixture("purge/SCORES.SCR");
  Lay(tree, scratch.path());
  const fs::path list = scratch.path() / "DOOR" / "SCORES.SCR";
  const std::map<std::string, std::string> shared = {
      {"MQUTIL_SHARE_MODE", "1"}};
  {
    LockHolder reader(list, 30, HeldLock::kRead);
    BinaryResult result = RunInDoor(scratch.path(), "/PREVIEW:21", shared);
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    EXPECT_EQ(result.err.find("locked by another program"), std::string::npos);
  }
  LockHolder writer(list, 3.0);
  BinaryResult result = RunInDoor(scratch.path(), "/PREVIEW:21", shared);
  EXPECT_EQ(result.status, 0) << result.out << result.err;
  EXPECT_NE(result.err.find("SCORES.SCR) is locked by another program"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(scratch.Read("DOOR/SCORES.SCR"),
            testing::Fixture("purge/SCORES.SCR"));
}

}  // namespace
}  // namespace mq::e2e
