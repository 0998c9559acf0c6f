// The fault campaign on every platform, through the test build's file layer
// decorator (tests/seams/fault_file_system.h), which reaches where the
// LD_PRELOAD shim cannot (Windows). Each of the layer's operations fails in
// turn with each code a real failure of its kind gives, or the process ends
// there; the runner and judge are campaign.h's. Then purges under file size
// limits: the system's own on POSIX, the decorator's on Windows.
#include "campaign.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace mq::faults {
namespace {

constexpr long kForever = 60;  // more refusals than a commit is retried

// The codes a real failure of each kind of operation gives; "70held" is
// one held by another process (a refused lock or rename).
const std::map<std::string, std::vector<std::string>>& CodesOf() {
  static const std::map<std::string, std::vector<std::string>> codes = {
      {"exists", {"70", "76"}},
      {"open", {"70", "76"}},
      {"read", {"57"}},
      {"lock", {"70held", "70"}},
      {"create", {"61", "70", "76"}},
      {"backup", {"61", "70", "76"}},
      {"write", {"61", "57"}},
      {"commit", {"61", "57", "70held"}},
      {"sync", {"57"}},
      {"remove", {"70", "53"}},
      {"unlink", {"refused"}},
      {"append", {"61", "57"}}};
  return codes;
}

// A fault the run may absorb and end normally with its work done: a lock
// or a rename refused once by another process (retried), a player file the
// system would not delete (left, and said so), the create's look at the
// list it replaces before it locks it (warned of without a count), the run
// log that could not be opened or written (one warning).
Absorption AbsorbedBy(const Job& job, const Fault& fault) {
  const Op& op = fault.op;
  if (!job.runLog.empty() && Upper(op.name) == Upper(job.runLog)) {
    return {.why = kRunLogNotWritten};
  }
  if (op.kind == "unlink")
    return {.why = kPlayerFileLeft, .shows = true, .leaves = {op.name}};
  bool look = op.kind == "exists" || op.kind == "read" ||
              (op.kind == "open" && fault.next.kind != "lock");
  if (job.args.size() > 1 && job.args[1] == "/create" &&
      Upper(op.name) == "SCORES.SCR" && look) {
    return {.why = kLenientLook, .shows = true};
  }
  if (fault.action == "70held" && fault.times == 1) {
    return {.why = op.kind + " held elsewhere once, retried"};
  }
  return {};
}

class DecoratorInjector : public Injector {
 public:
  // The test build, its clock fixed and pauses cut short; the MQFAULT_
  // settings go to its decorator.
  void Inject(e2e::BinaryRun& run, const Fault&) const override {
    run.testBuild = true;
    run.fakeTime = "2026-02-14 10:15:00 x100000";
  }
  void UnderLimit(e2e::BinaryRun& run, long bytes) const override {
    Inject(run, Fault{});
    run.fileSizeLimit = bytes;
  }
  std::vector<Fault> FaultsAt(const Job& job,
                              const Fault& base) const override {
    std::vector<Fault> faults;
    for (const std::string& code : CodesOf().at(base.op.kind)) {
      for (long times : {1L, kForever}) {
        if (times > 1 && code != "70held") continue;
        Fault fault = base;
        fault.action = code;
        fault.times = times;
        // A folder that cannot be flushed says what is in place, and a
        // file still held when the wait is spent says so.
        fault.report = {.codes = {std::atoi(code.c_str())},
                        .notes = base.op.kind == "sync",
                        .note = times == 1               ? ""
                                : base.op.kind == "lock" ? kStillLocked
                                                         : kStillHeldOpen};
        fault.absorbed = AbsorbedBy(job, fault);
        faults.push_back(fault);
      }
    }
    Fault kill = base;
    kill.action = "kill";
    faults.push_back(kill);
    return faults;
  }
  std::string Writes(const Op& op) const override {
    bool writes = op.kind == "create" || op.kind == "backup" ||
                  op.kind == "write" || op.kind == "commit";
    return writes ? op.name : "";
  }
  bool PutsInPlace(const Op& op) const override { return op.kind == "commit"; }
};

class DecoratorCampaign : public ::testing::Test {
 protected:
  DecoratorInjector injector_;
  Campaign campaign_{injector_};
};

TEST_F(DecoratorCampaign, CreateSurvivesAFaultOrAKillAtEveryOperation) {
  campaign_.AtEveryOperation(CreateJob(), CreatedFiles());
}

TEST_F(DecoratorCampaign, CreateOverAnOldListSurvivesEveryFaultAndKill) {
  campaign_.AtEveryOperation(CreateOverOldListJob(), CreatedOverOldListFiles());
}

TEST_F(DecoratorCampaign, PurgeSurvivesAFaultOrAKillAtEveryOperation) {
  campaign_.AtEveryOperation(PurgeJob(), PurgedFiles());
}

TEST_F(DecoratorCampaign, PurgeUnderFileSizeLimits) {
  campaign_.UnderFileSizeLimits(PurgeUnderLimitsJob());
}

}  // namespace
}  // namespace mq::faults
