// Many nodes at once: door nodes rewrite the score file under its lock, some
// changing scores and some adding entries, purges run again and again, and a
// reader without a lock reads the file in a loop. Every version the reader
// sees must be a complete, consistent score file: a twelve-field header whose
// entry count matches the entry lines, and the closing line. And every entry
// a node added must still be in the list at the end: a purge that wrote back
// a list it had read before taking the lock would throw away what nodes put
// in place meanwhile.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <set>
#include <sstream>

#include "binary_run.h"

namespace mq::e2e {
namespace {

constexpr double kSeconds = 20;
constexpr int kScoreNodes = 3;  // numbered 1 to 3
constexpr int kAddNodes = 3;    // numbered 4 to 6

double Now() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9;
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", std::localtime(&now));
  return text;
}

std::string ListOf(int entries) {
  std::string text =
      " 99, 50, " + std::to_string(entries) +
      ", 1, 1, 0, 0, 0, 0,12-31-2099,01-31-2026,01-01-2026\r\n"
      "SCORES.ASC\r\nSCORES.ANS\r\n0,No Name,,,,0,,,,01-20-2026\r\n"
      "=====[ COMET RALLY SCOREBOARD ]====[ BULLETIN # 7 ]=====\r\n"
      "columns\r\nrule\r\n";
  for (int i = 1; i <= entries; ++i) {
    text += std::to_string(i * 10) + ",Player " + std::to_string(i) +
            ",,,,0,,,," + Today() + "\r\n";
  }
  return text + std::string(79, '=') + "\r\n";
}

std::vector<std::string> LinesOf(const std::string& bytes) {
  std::vector<std::string> lines;
  for (size_t start = 0; start < bytes.size();) {
    size_t end = bytes.find("\r\n", start);
    lines.push_back(bytes.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 2;
  }
  return lines;
}

// Empty when the bytes are a complete, consistent score file; else why not.
std::string Inconsistency(const std::string& bytes) {
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) {
    return "does not end with a line end";
  }
  std::vector<std::string> lines = LinesOf(bytes);
  std::vector<std::string> fields;
  std::stringstream header(lines[0]);
  for (std::string field; std::getline(header, field, ',');) {
    fields.push_back(field);
  }
  if (fields.size() != 12) return "header of " + std::to_string(fields.size());
  size_t count = static_cast<size_t>(std::atoi(fields[2].c_str()));
  if (lines.size() != 8 + count) {
    return std::to_string(lines.size()) + " lines for " + fields[2];
  }
  if (lines.back() != std::string(79, '=')) return "no closing line";
  return "";
}

// A door node; it prints its number of writes into FILE.countSEED. kind is
// nullptr, "add" or "busy" (door_node.cc).
int StartNode(const std::filesystem::path& file, int seed, const char* kind,
              double seconds = kSeconds) {
  pid_t pid = fork();
  if (pid == 0) {
    int null = ::open("/dev/null", O_WRONLY);
    std::string until = std::to_string(seconds);
    std::string seedText = std::to_string(seed);
    std::string out = file.string() + ".count" + seedText;
    int counted = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(counted, 1);
    ::dup2(null, 2);
    ::execl(DOOR_NODE_BINARY, DOOR_NODE_BINARY, file.c_str(), until.c_str(),
            seedText.c_str(), kind, static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

TEST(ManyNodes, EveryVersionAReaderSeesIsCompleteAndNoAddIsLost) {
  ScratchFolder folder;
  folder.Write("SCORES.SCR", ListOf(40));
  std::filesystem::path file = folder.path() / "SCORES.SCR";

  std::vector<pid_t> nodes;
  for (int i = 0; i < kScoreNodes + kAddNodes; ++i) {
    nodes.push_back(StartNode(file, i + 1, i >= kScoreNodes ? "add" : nullptr));
  }

  // The purges run in a process of their own, so that this one only reads.
  int counts[2];
  ASSERT_EQ(::pipe(counts), 0);
  pid_t purger = fork();
  if (purger == 0) {
    ::close(counts[0]);
    long runs = 0, reported = 0, odd = 0;
    double until = Now() + kSeconds;
    while (Now() < until) {
      BinaryResult result = RunIn(folder.path(), {"SCORES.SCR", "/PURGE:99"},
                                  {{"MQUTIL_SHARE_MODE", "1"}});
      ++runs;
      if (result.status != 0) {
        ++reported;
        if (result.out.find("Please notify SysOp") == std::string::npos) ++odd;
      }
    }
    std::string line = std::to_string(runs) + " " + std::to_string(reported) +
                       " " + std::to_string(odd) + "\n";
    [[maybe_unused]] ssize_t put = ::write(counts[1], line.data(), line.size());
    _exit(0);
  }
  ::close(counts[1]);

  long reads = 0, versions = 0, inconsistencies = 0;
  std::string last, firstProblem;
  double until = Now() + kSeconds;
  while (Now() < until) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)),
                      std::istreambuf_iterator<char>());
    ++reads;
    if (bytes == last) continue;
    ++versions;
    std::string why = Inconsistency(bytes);
    if (!why.empty()) {
      ++inconsistencies;
      if (firstProblem.empty()) firstProblem = why;
    }
    last = std::move(bytes);
  }

  long nodeWrites = 0;
  std::vector<long> adds(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    int status = 0;
    ::waitpid(nodes[i], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "node " << i + 1 << " ended with " << status;
    std::ifstream count(file.string() + ".count" + std::to_string(i + 1));
    long writes = 0;
    count >> writes;
    nodeWrites += writes;
    if (static_cast<int>(i) >= kScoreNodes) adds[i] = writes;
  }
  char buffer[64] = {};
  [[maybe_unused]] ssize_t got = ::read(counts[0], buffer, sizeof buffer - 1);
  ::waitpid(purger, nullptr, 0);
  long purges = 0, reported = 0, odd = 0;
  std::sscanf(buffer, "%ld %ld %ld", &purges, &reported, &odd);

  // The names in the list now, all nodes and purges done. Every entry a node
  // added is dated today, so none is old enough for /PURGE:99 to remove.
  std::string list = folder.Read("SCORES.SCR");
  EXPECT_EQ(Inconsistency(list), "");
  std::vector<std::string> lines = LinesOf(list);
  std::set<std::string> names;
  for (size_t i = 7; i + 1 < lines.size(); ++i) {
    std::string fields = lines[i].substr(lines[i].find(',') + 1);
    names.insert(fields.substr(0, fields.find(',')));
  }
  long committed = 0, lost = 0;
  std::string firstLost;
  for (size_t i = 0; i < nodes.size(); ++i) {
    for (long n = 1; n <= adds[i]; ++n) {
      std::string name =
          "Node" + std::to_string(i + 1) + " add " + std::to_string(n);
      ++committed;
      if (names.count(name) == 0) {
        ++lost;
        if (firstLost.empty()) firstLost = name;
      }
    }
  }

  std::printf(
      "many nodes: %ld reads, %ld versions read, %ld purges run (%ld "
      "reported a failure), %ld node writes, %ld adds committed, %ld adds "
      "lost, %ld inconsistencies\n",
      reads, versions, purges, reported, nodeWrites, committed, lost,
      inconsistencies);
  EXPECT_EQ(lost, 0) << "the first lost: " << firstLost;
  EXPECT_EQ(inconsistencies, 0) << firstProblem;
  EXPECT_EQ(odd, 0) << "a run ended badly without a report";
  EXPECT_GT(purges, 0);
  EXPECT_GT(nodeWrites, 0);
  EXPECT_GT(committed, 0);
  // At the end the file loads, and a last purge runs through.
  EXPECT_EQ(RunIn(folder.path(), {"SCORES.SCR", "/PURGE:99"}).status, 0);
  EXPECT_EQ(Inconsistency(folder.Read("SCORES.SCR")), "");
}

// Busy doors: sixteen nodes that take the lock again the moment they let
// it go. A purge that only tried now and then would almost never find the
// lock free; one that waits in the kernel is woken among the nodes and gets
// its turn, though the kernel serves its waiters in no fixed order. Each
// purge must end normally with the list whole; how long each took is
// measured and shown (median, slowest tenth, longest), not held to a limit.
TEST(ManyNodes, APurgeFinishesAgainstSixteenNodesLockingBackToBack) {
  constexpr int kBusyNodes = 16;
  constexpr int kPurges = 10;
  ScratchFolder folder;
  folder.Write("SCORES.SCR", ListOf(1000));
  std::filesystem::path file = folder.path() / "SCORES.SCR";
  std::vector<pid_t> nodes;
  for (int i = 0; i < kBusyNodes; ++i) {
    nodes.push_back(StartNode(file, i + 1, "busy", 900));
  }
  ::usleep(200000);  // every node at work
  std::vector<double> seconds;
  for (int i = 0; i < kPurges; ++i) {
    BinaryResult result = RunIn(folder.path(), {"SCORES.SCR", "/PURGE:99"},
                                {{"MQUTIL_SHARE_MODE", "1"}});
    EXPECT_EQ(result.status, 0) << result.out << result.err;
    seconds.push_back(result.seconds);
  }
  for (pid_t node : nodes) {
    ::kill(node, SIGKILL);
    ::waitpid(node, nullptr, 0);
  }
  std::sort(seconds.begin(), seconds.end());
  std::printf(
      "busy nodes: %d purges against %d nodes: median %.2f s, 90th "
      "percentile %.2f s, longest %.2f s\n",
      kPurges, kBusyNodes, seconds[seconds.size() / 2],
      seconds[(seconds.size() * 9 + 9) / 10 - 1], seconds.back());
  EXPECT_EQ(Inconsistency(folder.Read("SCORES.SCR")), "");
}

}  // namespace
}  // namespace mq::e2e
