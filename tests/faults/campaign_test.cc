// The fault and kill campaign on every platform, through the test build's
// fault decorator (tests/seams/fault_file_system.h) where the LD_PRELOAD
// shim cannot reach (Windows). A clean run of a whole /CREATE (new, and
// over an old list) and a whole /PURGE:21 under shareMode 1 counts the file
// layer's operations; then each operation in turn fails with each code a
// real failure of its kind gives, or the process ends there. After every
// run the folder must hold, file by file, the old bytes or the new complete
// ones (in the order the files are written), no temporary file after a
// reported failure, and a reported failure must be the report of the
// injected code (three lines, and those naming the file and what was done),
// with that code as the exit status.
#include "campaign.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "binary_run.h"
#include "doorlib/failure.h"

namespace mq::faults {
namespace {

using e2e::BinaryResult;
using e2e::BinaryRun;
using e2e::ScratchFolder;

constexpr long kForever = 60;  // more refusals than a commit is retried

struct Fault {
  long at = 0;
  std::string action;  // a code ("61", "70held") or "kill"; empty for none
  long times = 1;
  Op op;
};

// The codes a real failure of each kind of operation gives.
const std::map<std::string, std::vector<std::string>>& CodesOf() {
  static const std::map<std::string, std::vector<std::string>> codes = {
      {"exists", {"70", "76"}},
      {"open", {"70", "76"}},
      {"read", {"57"}},
      {"lock", {"70held", "70"}},
      {"create", {"61", "70", "76"}},
      {"write", {"61", "57"}},
      {"commit", {"61", "57", "70held"}},
      {"sync", {"57"}},
      {"remove", {"70", "53"}},
      {"unlink", {"refused"}}};
  return codes;
}

struct Outcome {
  BinaryResult result;
  Files after;
  std::vector<Op> ops;
  bool hit = false;
};

struct Tally {
  int injected = 0;
  int survived = 0;
  int kills = 0;
  int killsSurvived = 0;
  int absorbed = 0;
};

std::map<std::string, Tally>& Tallies() {
  static std::map<std::string, Tally> tallies;
  return tallies;
}

std::string Upper(std::string text) {
  for (char& c : text) c = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  return text;
}

Outcome RunJob(const Job& job, const Fault& fault, const ScratchFolder& logs) {
  ScratchFolder folder;
  for (const auto& [name, bytes] : job.before) folder.Write(name, bytes);
  std::filesystem::path log = logs.path() / "operations.log";
  std::filesystem::remove(log);
  BinaryRun run;
  run.testBuild = true;
  run.folder = folder.path();
  run.args = job.args;
  run.input = job.input;
  run.fakeTime = "2026-02-14 10:15:00 x100000";  // and no real pauses
  run.env = job.env;
  run.env["MQUTIL_CONSOLE_ACTIVE"] = "0";  // the report alone on stderr
  run.env["MQFAULT_LOG"] = log.string();
  if (fault.at > 0) {
    run.env["MQFAULT_AT"] = std::to_string(fault.at);
    run.env["MQFAULT_ACTION"] = fault.action;
    run.env["MQFAULT_TIMES"] = std::to_string(fault.times);
  }
  Outcome outcome;
  outcome.result = e2e::RunBinary(run);
  MakeComparable(outcome.result, folder.path());
  outcome.after = ReadFolder(folder);
  std::ifstream in(log, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> field;
    std::istringstream parts(line);
    for (std::string part; std::getline(parts, part, '\t');) {
      field.push_back(part);
    }
    field.resize(3);
    if (field[0] == "fault") {
      outcome.hit = true;
    } else if (field[0] != "end") {
      outcome.ops.push_back({field[1], field[2]});
    }
  }
  return outcome;
}

// Before it asks, a create looks at the list it would replace, leniently: a
// list it cannot look at is warned of without a count, and the create goes
// on. The operations of that look: those on the list before its lock.
bool IsLenientLook(const Job& job, const Fault& fault) {
  return job.args.size() > 1 && job.args[1] == "/create" &&
         Upper(fault.op.name) == "SCORES.SCR" &&
         (fault.op.kind == "exists" || fault.op.kind == "open" ||
          fault.op.kind == "read");
}

// A fault the run may absorb and still end normally with its work done: a
// lock or a rename refused once by another process (retried), a player
// file the system would not delete (left, and said so), the create's look
// at the list it replaces (warned of without a count).
bool Absorbable(const Job& job, const Fault& fault) {
  if (fault.op.kind == "unlink" || IsLenientLook(job, fault)) return true;
  return fault.action == "70held" && fault.times == 1;
}

// Empty when the run kept its promise; else what went wrong.
std::string Judge(const Job& job, const Outcome& clean, const Fault& fault,
                  const Outcome& outcome) {
  std::vector<std::string> problems;
  const BinaryResult& result = outcome.result;
  bool killed = fault.action == "kill";
  if (!outcome.hit) problems.push_back("the fault was never reached");
  if (killed && result.status != kKilled) {
    problems.push_back("not killed, status " + std::to_string(result.status));
  }

  FileVerdict files =
      JudgeFiles(job.before, clean.after, outcome.after, killed, job.order);
  problems.insert(problems.end(), files.problems.begin(), files.problems.end());
  const std::map<std::string, bool>& isNew = files.isNew;

  if (result.status == 0) {
    for (const auto& [name, fresh] : isNew) {
      bool mayStay = job.expendable.count(name) && fault.op.kind == "unlink";
      if (!fresh && !mayStay) {
        problems.push_back("ended normally with " + name + " still old");
      }
    }
    if (!Absorbable(job, fault)) {
      problems.push_back("ended normally: the failed " + fault.op.kind +
                         " went unreported");
    }
    // A deletion or a look that failed shows in what the run says it did.
    bool saysSo = fault.op.kind == "unlink" || IsLenientLook(job, fault);
    if (result.out != clean.result.out && !saysSo) {
      problems.push_back("unexpected output");
    }
    if (!result.err.empty()) problems.push_back("stderr: " + result.err);
  } else if (!killed) {
    int code = std::atoi(fault.action.c_str());
    std::vector<std::string> report = Lines(result.err);
    if (result.status != code || report.size() < 3 ||
        report[0] != FailureMessage(static_cast<int16_t>(code)) ||
        report[1] != kNotice || ErrorLineCode(report[2]) != code) {
      problems.push_back("status " + std::to_string(result.status) +
                         ", report \"" + result.err + "\"");
    }
    // The file whose new version failed to be made, written or put in place
    // keeps its old version.
    if (fault.op.kind == "create" || fault.op.kind == "write" ||
        fault.op.kind == "commit") {
      for (const auto& [name, fresh] : isNew) {
        if (fresh && Upper(name) == Upper(fault.op.name)) {
          problems.push_back("the failed " + fault.op.kind +
                             " was reported, yet " + name + " was replaced");
        }
      }
    }
    if (clean.result.out.compare(0, result.out.size(), result.out) != 0) {
      problems.push_back("unexpected output \"" + result.out + "\"");
    }
  }
  return Joined(problems);
}

class FaultCampaign : public ::testing::Test {
 protected:
  void Campaign(const Job& job, const Files& expected) {
    Outcome clean = RunJob(job, Fault{}, logs_);
    ASSERT_EQ(clean.result.status, 0) << clean.result.err;
    ASSERT_FALSE(clean.ops.empty());
    for (const auto& [name, bytes] : expected) {
      ASSERT_TRUE(clean.after.count(name)) << name;
      EXPECT_EQ(clean.after.at(name), bytes) << name;
    }
    Tally& tally = Tallies()[job.name];
    for (size_t i = 0; i < clean.ops.size(); ++i) {
      const Op& op = clean.ops[i];
      long at = static_cast<long>(i) + 1;
      std::vector<Fault> faults;
      for (const std::string& action : CodesOf().at(op.kind)) {
        faults.push_back({at, action, 1, op});
        if (action == "70held") faults.push_back({at, action, kForever, op});
      }
      for (const Fault& fault : faults) {
        Outcome outcome = RunJob(job, fault, logs_);
        ++tally.injected;
        std::string problem = Judge(job, clean, fault, outcome);
        if (problem.empty()) {
          ++tally.survived;
          if (outcome.result.status == 0) ++tally.absorbed;
        } else {
          ADD_FAILURE() << job.name << ": " << fault.action << " at " << at
                        << " (" << op.kind << " " << op.name
                        << "): " << problem;
        }
      }
      Fault kill{at, "kill", 1, op};
      ++tally.kills;
      std::string problem = Judge(job, clean, kill, RunJob(job, kill, logs_));
      if (problem.empty()) {
        ++tally.killsSurvived;
      } else {
        ADD_FAILURE() << job.name << ": kill at " << at << " (" << op.kind
                      << " " << op.name << "): " << problem;
      }
    }
  }

  ScratchFolder logs_;
};

TEST_F(FaultCampaign, CreateSurvivesAFaultOrAKillAtEveryOperation) {
  Campaign(CreateJob(), CreatedFiles());
}

TEST_F(FaultCampaign, CreateOverAnOldListSurvivesEveryFaultAndKill) {
  Campaign(CreateOverOldListJob(), CreatedFiles());
}

TEST_F(FaultCampaign, PurgeSurvivesAFaultOrAKillAtEveryOperation) {
  Campaign(PurgeJob(), PurgedFiles());
}

class Summary : public ::testing::Environment {
 public:
  void TearDown() override {
    Tally all;
    for (const auto& [name, tally] : Tallies()) {
      std::printf(
          "%s: %d faults injected, %d survived (%d ended normally, work "
          "complete); %d kills, %d survived\n",
          name.c_str(), tally.injected, tally.survived, tally.absorbed,
          tally.kills, tally.killsSurvived);
      all.injected += tally.injected;
      all.survived += tally.survived;
      all.kills += tally.kills;
      all.killsSurvived += tally.killsSurvived;
    }
    std::printf("all: %d faults injected, %d survived; %d kills, %d survived\n",
                all.injected, all.survived, all.kills, all.killsSurvived);
  }
};

const auto* const kSummary =
    ::testing::AddGlobalTestEnvironment(new Summary);  // NOLINT

}  // namespace
}  // namespace mq::faults
