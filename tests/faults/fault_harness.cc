// The fault harness: whole runs of the built binary with one file operation
// made to fail (ENOSPC, EIO, EACCES, ENOENT, and EAGAIN for a lock), or the
// process killed there, or sent SIGINT, SIGTERM or SIGHUP there, at every
// operation of the run in turn, and the same signals just after each
// temporary file is made; then a purge under a real file size limit.
// After every run the folder must hold, file by file, the old bytes or the
// new complete ones (files written in order: a later one is new only once
// the earlier one is), no temporary file after a reported failure or a
// signal, and a reported failure must be the three-line report of the code
// the errno stands for (a folder that cannot be flushed: 57, with lines on
// what is in place), with that code as the exit status.
//
// The shim (fault_shim.so, preloaded) counts the operations, injects the
// fault, freezes the clock at 02-14-2026 10:15 and skips the pauses between
// lock retries; see fault_shim.cc.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "binary_run.h"
#include "campaign.h"
#include "doorlib/temporary_names.h"
#include "doorlib/testing/fixture.h"

namespace mq::faults {
namespace {

namespace fs = std::filesystem;
using e2e::BinaryResult;
using e2e::BinaryRun;
using e2e::ScratchFolder;
using mq::testing::Fixture;

const char* const kErrnos[] = {"ENOSPC", "EIO", "EACCES", "ENOENT"};
constexpr int kForever = 60;  // a lock refused this often never frees

struct Log {
  std::vector<Op> ops;
  std::vector<std::string> faults;  // the faults the shim injected
  int pauses = 0;                   // pauses skipped (lock retries)
  bool ended = false;               // the process reached its exit
};

// One run's fault: at operation k (from 1), fail with the errno or kill.
struct Fault {
  long at = 0;
  std::string action;  // "kill", an errno name; empty for none
  long times = 1;      // a lock that never frees fails every time
  bool after = false;  // a signal raised once the operation is done
  Op op;               // the operation at k in a clean run
  Op next;             // and the one after it
  // The file this operation writes when nothing has replaced it yet in the
  // run: a reported failure here must leave it old.
  std::string keeps;
};

struct Outcome {
  BinaryResult result;
  Files after;
  std::map<std::string, unsigned> modes;  // permission bits, by name
  Log log;
};

struct Tally {
  int injected = 0;
  int survived = 0;
  int kills = 0;
  int killsSurvived = 0;
  int signals = 0;
  int signalsSurvived = 0;
  std::map<std::string, int> absorbed;  // ended normally, by kind of fault
  double seconds = 0;
};

std::map<std::string, Tally>& Tallies() {
  static std::map<std::string, Tally> tallies;
  return tallies;
}

Log ReadLog(const fs::path& file) {
  Log log;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> field;
    std::istringstream parts(line);
    for (std::string part; std::getline(parts, part, '\t');) {
      field.push_back(part);
    }
    field.resize(3);
    if (field[0] == "end") {
      log.ended = true;
    } else if (field[0] == "fault") {
      log.faults.push_back(field[1] + " " + field[2]);
    } else if (field[0] == "sleep") {
      ++log.pauses;
    } else {
      log.ops.push_back({field[1], field[2]});
    }
  }
  return log;
}

// The moment every shimmed run sees, in the zone the runs use.
std::string FrozenClock() {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 1;
  when.tm_mday = 14;
  when.tm_hour = 10;
  when.tm_min = 15;
  when.tm_isdst = -1;
  return std::to_string(static_cast<long long>(std::mktime(&when)));
}

std::string Today() {
  std::time_t now = std::time(nullptr);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", std::localtime(&now));
  return text;
}

std::string DaysAgo(int days) {
  std::time_t then = std::time(nullptr) - days * 86400L;
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", std::localtime(&then));
  return text;
}

Outcome RunJob(const Job& job, const Fault& fault, const fs::path& logFile,
               bool shim = true, long fileSizeLimit = -1) {
  ScratchFolder folder;
  for (const auto& [name, bytes] : job.before) folder.Write(name, bytes);
  BinaryRun run;
  run.folder = folder.path();
  run.args = job.args;
  run.input = job.input;
  run.fileSizeLimit = fileSizeLimit;
  run.env = job.env;
  run.env["TZ"] = "UTC0";
  run.env["MQUTIL_CONSOLE_ACTIVE"] = "0";  // the report alone on stderr
  if (shim) {
    fs::remove(logFile);
    run.env["LD_PRELOAD"] = FAULT_SHIM;
    run.env["MQFAULT_LOG"] = logFile.string();
    run.env["MQFAULT_CLOCK"] = FrozenClock();
    if (fault.at > 0) {
      run.env["MQFAULT_AT"] = std::to_string(fault.at);
      run.env["MQFAULT_ACTION"] = fault.action;
      run.env["MQFAULT_TIMES"] = std::to_string(fault.times);
      if (fault.after) run.env["MQFAULT_WHEN"] = "after";
    }
  }
  Outcome outcome;
  outcome.result = e2e::RunBinary(run);
  MakeComparable(outcome.result, folder.path());
  outcome.after = ReadFolder(folder);
  for (const auto& entry : outcome.after) {
    outcome.modes[entry.first] = static_cast<unsigned>(
        fs::status(folder.path() / entry.first).permissions());
  }
  if (shim) outcome.log = ReadLog(logFile);
  return outcome;
}

// The flush of a folder after a rename: the opening of the folder for it,
// or the flush itself.
bool IsFolderFlush(const Fault& fault) {
  return fault.op.name == "." &&
         (fault.op.kind == "fsync" ||
          (fault.op.kind == "open" && fault.next.kind == "fsync" &&
           fault.next.name == "."));
}

constexpr const char* kPlayerFileLeft = "player file left";

constexpr const char* kLenientLook =
    "the old list looked at before the first question: warned without a count";

constexpr const char* kFolderToDeleteFrom =
    "a folder to delete from not opened: the player file left";

// The number of a signal the harness raises, 0 for any other action.
int SignalNamed(const std::string& action) {
  if (action == "SIGINT") return SIGINT;
  if (action == "SIGTERM") return SIGTERM;
  if (action == "SIGHUP") return SIGHUP;
  return 0;
}

// The code and message a failing operation's errno is reported with.
std::vector<std::pair<int, std::string>> ReportsFor(const std::string& error) {
  if (error == "ENOSPC" || error == "EFBIG") return {{61, "Disk is full!"}};
  if (error == "EIO") return {{57, "Comm Port I/O Error."}};
  if (error == "EACCES" || error == "EAGAIN") {
    return {{70, "Permission denied."}};
  }
  if (error == "ENOENT") {
    return {{53, "File not found."}, {76, "Path not found."}};
  }
  return {};
}

// The file an operation on a temporary file, or its rename, is writing:
// "./.SCORES.SCR.mq-XXXXXX" and "./.SCORES.SCR.mq-a1b2c3 -> SCORES.SCR"
// both stand for SCORES.SCR; empty for any other operation.
std::string TargetOf(const Op& op) {
  static const std::regex temporary(
      R"((?:\./)?\.(.+)\.mq-[A-Za-z0-9]{6}(?: -> .*)?)");
  std::smatch match;
  if (!std::regex_match(op.name, match, temporary)) return "";
  return match[1];
}

// The order a clean run must write each file in: the temporary file's last
// write, then its flush, then the rename, then the folder's flush. A fault
// cannot show a missing flush (nothing here cuts the power), so the order
// is read from the operations themselves. Empty when kept; else what is not.
std::string WriteOrder(const std::vector<Op>& ops) {
  std::map<std::string, std::string> state;  // by file: its last step
  std::string problems;
  for (const Op& op : ops) {
    std::string target = TargetOf(op);
    if (!target.empty()) {
      std::string& last = state[target];
      if (op.kind == "write" || op.kind == "mkstemp") {
        last = "write";
      } else if (op.kind == "fsync") {
        last = "fsync";
      } else if (op.kind == "rename") {
        if (last != "fsync" && last != "close") {
          problems += target + " renamed into place before its flush; ";
        }
        last = "rename";
      } else if (op.kind == "close" && last == "fsync") {
        last = "close";
      }
    } else if (op.kind == "fsync" && op.name == ".") {
      for (auto& [name, last] : state) {
        if (last == "rename") last = "done";
      }
    }
  }
  for (const auto& [name, last] : state) {
    if (last != "done") problems += name + " ends at " + last + "; ";
  }
  return problems;
}

std::string Masked(const Job& job, std::string bytes) {
  if (!job.maskPosted) return bytes;
  static const std::regex posted(
      R"(\[Posted \d\d-\d\d-\d\d\d\d at \d\d:\d\d\])");
  return std::regex_replace(bytes, posted, "[Posted]");
}

// A fault the program may absorb and still end normally with its work done,
// named; empty for any other. A lock refused once, the opening of a file
// to lock that finds none (looked at again), a close it has no more use
// for, a player file that cannot be deleted.
std::string Absorbable(const Job& job, const Fault& fault) {
  const Op& op = fault.op;
  bool refused = fault.action == "EAGAIN" || fault.action == "EACCES";
  if (op.kind == "lock") return refused ? "lock refused, retried" : "";
  // Opening the file to lock it, not found: the name is looked at again,
  // and a name that is free is taken by the new file at the end.
  if (op.kind == "open" && fault.action == "ENOENT") {
    if (fault.next.kind == "lock") {
      return "not found on opening to lock, looked again";
    }
    if (fault.next.kind == "mkstemp") {
      return "no file to lock, the name taken at the end";
    }
  }
  if (op.kind == "close" && op.name.find(".mq-") == std::string::npos) {
    return "close of a file done with";
  }
  // Before it asks, the create looks at the list it would replace, leniently:
  // a list that cannot be read is warned of without a count.
  if (job.args.size() > 1 && job.args[1] == "/create" &&
      op.name == "SCORES.SCR" &&
      (op.kind == "read" || (op.kind == "open" && fault.next.kind != "lock"))) {
    return kLenientLook;
  }
  // The purge walks each player file's name from the folder it starts in,
  // and reads that folder's names once.
  if (op.kind == "open" && op.name == "." && !IsFolderFlush(fault)) {
    return kFolderToDeleteFrom;
  }
  if (op.kind == "unlink" && job.expendable.count(op.name) != 0) {
    return kPlayerFileLeft;
  }
  return "";
}

// Empty when the run kept its promise; else what went wrong.
std::string Judge(const Job& job, const Outcome& clean, const Fault& fault,
                  const Outcome& outcome, bool shim = true) {
  const Files& complete = clean.after;
  const std::string& completeOut = clean.result.out;
  const BinaryResult& result = outcome.result;
  std::vector<std::string> problems;
  bool killed = fault.action == "kill";
  int signalled = SignalNamed(fault.action);
  if (shim && fault.at > 0 && outcome.log.faults.empty()) {
    problems.push_back("the fault was never reached");
  }
  if (killed && result.status != kKilled) {
    problems.push_back("not killed, status " + std::to_string(result.status));
  }
  if (signalled != 0) {
    // A signal ends the run as it would have, after the run has removed its
    // temporary files; only a kill may leave one.
    if (result.status != 128 + signalled) {
      problems.push_back("status " + std::to_string(result.status) + " after " +
                         fault.action);
    }
    killed = true;
    for (const auto& entry : outcome.after) {
      if (IsTemporaryName(entry.first)) {
        problems.push_back("temporary file " + entry.first + " left after " +
                           fault.action);
      }
    }
  }
  bool normal = result.status == 0;

  // File by file: old, or new and complete with its permission bits.
  FileVerdict files =
      JudgeFiles(job.before, complete, outcome.after, killed, job.order,
                 [&](const std::string& bytes) { return Masked(job, bytes); });
  problems.insert(problems.end(), files.problems.begin(), files.problems.end());
  std::map<std::string, bool>& isNew = files.isNew;
  for (const auto& [name, fresh] : isNew) {
    if (!fresh || !outcome.after.count(name)) continue;
    unsigned mode = outcome.modes.at(name), wanted = clean.modes.at(name);
    if (mode != wanted) {
      char text[64];
      std::snprintf(text, sizeof text, " has mode %03o, not %03o", mode,
                    wanted);
      problems.push_back(name + text);
    }
  }

  if (normal) {
    for (const auto& [name, fresh] : isNew) {
      bool mayStay = job.expendable.count(name) != 0 &&
                     ((fault.op.kind == "unlink" && fault.op.name == name) ||
                      Absorbable(job, fault) == kFolderToDeleteFrom);
      if (!fresh && !mayStay) {
        problems.push_back("ended normally with " + name + " still old");
      }
    }
    if (fault.at > 0 && Absorbable(job, fault).empty()) {
      problems.push_back("ended normally: the failed " + fault.op.kind +
                         " of " + fault.op.name + " went unreported");
    }
    // A look or a deletion that failed shows in what the run says it did.
    std::string absorbed = Absorbable(job, fault);
    bool saysSo = absorbed == kLenientLook || absorbed == kFolderToDeleteFrom ||
                  absorbed == kPlayerFileLeft;
    if (result.out != completeOut && !saysSo) {
      problems.push_back("unexpected output");
    }
    if (!result.err.empty()) problems.push_back("stderr: " + result.err);
  } else if (!killed) {
    std::vector<std::string> report = Lines(result.err);
    bool known = false;
    // A folder that cannot be flushed after a rename is a device error,
    // whatever the system said; its report goes on to say what is in place
    // and what was not done yet.
    bool folderFlush = IsFolderFlush(fault);
    // A new file that cannot get the old one's access control list would
    // widen or narrow who may use it: refused, whatever the system said.
    bool accessList = fault.op.kind == "acl";
    // A folder that refuses the new file is named, with the user.
    bool folderRefused = fault.op.kind == "mkstemp" && fault.action == "EACCES";
    auto reports =
        folderFlush
            ? std::vector<std::pair<int, std::string>>{{57,
                                                        "Comm Port I/O Error."}}
        : accessList
            ? std::vector<std::pair<int, std::string>>{{70,
                                                        "Permission denied."}}
            : ReportsFor(fault.action);
    // The three lines, then the file the failure concerns; after a folder
    // flush, notes on what is in place and what was not done, after a
    // refused access list why and what was left, after a refusing folder
    // the folder and the user.
    bool fileLine = report.size() >= 4 && report[3].rfind("The file: ", 0) == 0;
    size_t lines = report.size() <= 3 ? report.size() : fileLine ? 4 : 3;
    bool shape =
        report.size() == 3 || (fileLine && report.size() == 4) ||
        ((folderFlush || accessList || folderRefused) && report.size() > lines);
    if (folderRefused &&
        (report.size() <= lines ||
         report[lines].rfind("The folder <folder> does not let user ", 0) !=
             0)) {
      shape = false;
    }
    for (const auto& [code, message] : reports) {
      known = known || (result.status == code && shape && report[0] == message);
    }
    if (!known || report[1] != kNotice ||
        ErrorLineCode(report[2]) != result.status) {
      problems.push_back("status " + std::to_string(result.status) +
                         ", report \"" + result.err + "\"");
    }
    // The file whose new version failed to be written or put in place
    // keeps its old version.
    const std::string& target = fault.keeps;
    if (!target.empty() && isNew.count(target) && isNew[target]) {
      problems.push_back("the failed " + fault.op.kind + " was reported, yet " +
                         target + " was replaced");
    }
    if (completeOut.compare(0, result.out.size(), result.out) != 0) {
      problems.push_back("unexpected output \"" + result.out + "\"");
    }
  }
  return Joined(problems);
}

std::string Describe(const Job& job, const Fault& fault) {
  static const std::regex random(R"(\.mq-[A-Za-z0-9]{6})");
  std::string name = std::regex_replace(fault.op.name, random, ".mq-XXXXXX");
  if (fault.at == 0) return job.name + ": " + fault.op.name;
  std::string what = fault.action;
  if (fault.times > 1) what += " every time";
  if (fault.after) what += " just after";
  return job.name + ": " + what + " at operation " + std::to_string(fault.at) +
         " (" + fault.op.kind + " " + name + ")";
}

// A lock held elsewhere is tried once, then waited for in one wait of the
// kernel's, not in pauses. Empty when it was; else what went wrong.
std::string WaitedInTheKernel(const Outcome& outcome) {
  auto waits = std::count_if(
      outcome.log.ops.begin(), outcome.log.ops.end(), [](const Op& op) {
        return op.kind == "lock" && op.name.ends_with(" (waiting)");
      });
  if (waits == 1 && outcome.log.pauses == 0) return "";
  return std::to_string(waits) + " waits for the lock, " +
         std::to_string(outcome.log.pauses) + " pauses";
}

class FaultHarness : public ::testing::Test {
 protected:
  // Counts the operations of a clean run and takes its files as the
  // complete result; then every fault, and every kill.
  void InjectEverywhere(const Job& job, const Files& expected) {
    auto start = std::chrono::steady_clock::now();
    Outcome clean = RunJob(job, Fault{}, LogFile());
    ASSERT_EQ(clean.result.status, 0) << clean.result.err;
    ASSERT_TRUE(clean.log.ended);
    ASSERT_FALSE(clean.log.ops.empty());
    for (const auto& [name, bytes] : expected) {
      auto at = clean.after.find(name);
      ASSERT_TRUE(at != clean.after.end()) << name;
      EXPECT_EQ(at->second, bytes) << name;
    }
    EXPECT_EQ(WriteOrder(clean.log.ops), "") << job.name;
    Tally& tally = Tallies()[job.name];

    const std::vector<Op>& ops = clean.log.ops;
    std::vector<Fault> faults, kills, signals;
    std::set<std::string> replaced;
    for (size_t i = 0; i < ops.size(); ++i) {
      long at = static_cast<long>(i) + 1;
      Op next = i + 1 < ops.size() ? ops[i + 1] : Op{};
      std::string target = TargetOf(ops[i]);
      std::string keeps = replaced.count(target) ? "" : target;
      if (ops[i].kind == "rename") replaced.insert(target);
      for (const char* error : kErrnos) {
        faults.push_back({at, error, 1, false, ops[i], next, keeps});
      }
      if (ops[i].kind == "lock") {
        faults.push_back({at, "EAGAIN", 1, false, ops[i], next, keeps});
        faults.push_back({at, "EAGAIN", kForever, false, ops[i], next, keeps});
      }
      kills.push_back({at, "kill", 1, false, ops[i], next, keeps});
      for (const char* signal : {"SIGINT", "SIGTERM", "SIGHUP"}) {
        signals.push_back({at, signal, 1, false, ops[i], next, keeps});
        // The moment between a temporary file's making and its holding for
        // removal: the file is there, but the program has not seen it yet.
        if (ops[i].kind == "mkstemp") {
          signals.push_back({at, signal, 1, true, ops[i], next, keeps});
        }
      }
    }
    for (const Fault& fault : faults) {
      Outcome outcome = RunJob(job, fault, LogFile());
      std::string problem = Judge(job, clean, fault, outcome);
      if (problem.empty() && fault.times > 1) {
        problem = WaitedInTheKernel(outcome);
      }
      ++tally.injected;
      if (outcome.result.status == 0 && problem.empty()) {
        ++tally.absorbed[Absorbable(job, fault)];
      }
      Record(job, fault, problem, tally.survived);
    }
    for (const Fault& fault : kills) {
      Outcome outcome = RunJob(job, fault, LogFile());
      ++tally.kills;
      Record(job, fault, Judge(job, clean, fault, outcome),
             tally.killsSurvived);
    }
    for (const Fault& fault : signals) {
      Outcome outcome = RunJob(job, fault, LogFile());
      ++tally.signals;
      Record(job, fault, Judge(job, clean, fault, outcome),
             tally.signalsSurvived);
    }
    tally.seconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count();
  }

  void Record(const Job& job, const Fault& fault, const std::string& problem,
              int& survived) {
    if (problem.empty()) {
      ++survived;
      return;
    }
    ADD_FAILURE() << "NOT SURVIVED: " << Describe(job, fault) << ": "
                  << problem;
  }

  fs::path LogFile() const { return logs_.path() / "operations.log"; }

  ScratchFolder logs_;
};

TEST_F(FaultHarness, CreateSurvivesAFaultOrAKillAtEveryOperation) {
  InjectEverywhere(CreateJob(), CreatedFiles());
}

TEST_F(FaultHarness, CreateOverAnOldListSurvivesEveryFaultAndKill) {
  InjectEverywhere(CreateOverOldListJob(), CreatedFiles());
}

TEST_F(FaultHarness, PurgeSurvivesAFaultOrAKillAtEveryOperation) {
  InjectEverywhere(PurgeJob(), PurgedFiles());
}

// A real file size limit, nothing preloaded: the list's dates are set
// relative to today, and the posted line is left out of the comparison.
TEST_F(FaultHarness, PurgeUnderARealFileSizeLimit) {
  auto start = std::chrono::steady_clock::now();
  Job job = PurgeJob();
  job.name = "purge, real file size limit";
  job.maskPosted = true;
  std::string list = Fixture("purge/SCORES.SCR");
  const std::pair<const char*, int> dates[] = {{"02-13-2026", 0},
                                               {"01-05-2026", 40},
                                               {"02-01-2026", 3},
                                               {"02-10-2026", 4}};
  for (const auto& [fixed, age] : dates) {
    size_t at = list.find(std::string(fixed) + "\r\n");
    ASSERT_NE(at, std::string::npos) << fixed;
    list.replace(at, 10, age == 0 ? Today() : DaysAgo(age));
  }
  job.before["SCORES.SCR"] = list;
  Fault none;
  Outcome clean = RunJob(job, none, LogFile(), false);
  ASSERT_EQ(clean.result.status, 0) << clean.result.err;
  ASSERT_FALSE(clean.after.count("OLDTIMER.PLR"));
  const Files& complete = clean.after;

  // Just short of each file's size and just enough for it, nothing at all.
  std::set<long> limits = {0};
  for (const char* name : {"SCORES.SCR", "SCORES.ASC", "scores.ans"}) {
    long size = static_cast<long>(complete.at(name).size());
    limits.insert({size / 2, size - 1, size});
  }
  Tally& tally = Tallies()[job.name];
  Fault full;
  full.action = "EFBIG";
  bool reachedTheEnd = false;
  for (long limit : limits) {
    Outcome outcome = RunJob(job, full, LogFile(), false, limit);
    std::string problem = Judge(job, clean, full, outcome, false);
    // The files are written one after the other, the player file deleted
    // once the list is in place: each that fits is new up to the first that
    // does not, which and all after it stay old.
    Files expected = job.before;
    for (const char* name : {"SCORES.SCR", "SCORES.ASC", "scores.ans"}) {
      if (static_cast<long>(complete.at(name).size()) > limit) break;
      expected[name] = complete.at(name);
      expected.erase("OLDTIMER.PLR");
    }
    for (Files* files : {&expected, &outcome.after}) {
      for (auto& entry : *files) entry.second = Masked(job, entry.second);
    }
    if (problem.empty() && outcome.after != expected) {
      problem = "not as far as the limit lets it go";
    }
    ++tally.injected;
    if (outcome.result.status == 0) {
      ++tally.absorbed["limit above every file's size"];
      reachedTheEnd = true;
    }
    full.op = {"write", "a limit of " + std::to_string(limit) + " bytes"};
    Record(job, full, problem, tally.survived);
  }
  EXPECT_TRUE(reachedTheEnd);  // the largest limit lets every file through
  tally.seconds +=
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
}

class Summary : public ::testing::Environment {
 public:
  // The harness's dates and the runs' are taken in one zone.
  void SetUp() override {
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
  }
  void TearDown() override {
    for (const auto& [name, tally] : Tallies()) {
      std::printf(
          "%s: %d faults injected, %d survived; %d kills, %d "
          "survived; %d signals, %d survived; %.1f s\n",
          name.c_str(), tally.injected, tally.survived, tally.kills,
          tally.killsSurvived, tally.signals, tally.signalsSurvived,
          tally.seconds);
      std::string normal;
      for (const auto& [kind, count] : tally.absorbed) {
        normal +=
            (normal.empty() ? "" : ", ") + kind + " " + std::to_string(count);
      }
      if (!normal.empty()) {
        std::printf("  ended normally, work complete: %s\n", normal.c_str());
      }
    }
  }
};

const auto* const kSummary =
    ::testing::AddGlobalTestEnvironment(new Summary);  // NOLINT

}  // namespace
}  // namespace mq::faults
