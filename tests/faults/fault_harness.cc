// The fault campaign through the preloaded shim (fault_shim.so; see
// fault_shim.cc), on the real binary's system calls: each file operation in
// turn fails (ENOSPC, EIO, EACCES, ENOENT, and EAGAIN once and for good for
// a lock), or the process is killed there, or sent SIGINT, SIGTERM or
// SIGHUP there, and the same signals just after each temporary file is
// made. The shim also freezes the clock at 02-14-2026 10:15 and skips the
// pauses between lock retries. Then purges under a real file size limit,
// nothing preloaded. The runner and judge are campaign.h's.
#include <gtest/gtest.h>
#include <signal.h>
#include <time.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "campaign.h"

namespace mq::faults {
namespace {

const char* const kErrnos[] = {"ENOSPC", "EIO", "EACCES", "ENOENT"};
constexpr int kForever = 60;  // a lock refused this often never frees
const std::pair<const char*, int> kSignals[] = {
    {"SIGINT", SIGINT}, {"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}};

// The moment every shimmed run sees; the runs keep time in UTC.
std::string FrozenClock() {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 1;
  when.tm_mday = 14;
  when.tm_hour = 10;
  when.tm_min = 15;
  return std::to_string(static_cast<long long>(::timegm(&when)));
}

std::string DaysAgo(int days) {
  std::time_t then = std::time(nullptr) - days * 86400L;
  std::tm when{};
  ::gmtime_r(&then, &when);
  char text[16];
  std::strftime(text, sizeof text, "%m-%d-%Y", &when);
  return text;
}

// The flush of a folder after a rename: the opening of the folder for it,
// or the flush itself.
bool IsFolderFlush(const Fault& fault) {
  return fault.op.name == "." &&
         (fault.op.kind == "fsync" ||
          (fault.op.kind == "open" && fault.next.kind == "fsync" &&
           fault.next.name == "."));
}

// How a failing operation must be reported. A folder that cannot be flushed
// after a rename is a device error, whatever the system said, and the
// report goes on to say what is in place and what was not done yet. A new
// file that cannot get the old one's access list would widen or narrow who
// may use it: refused, whatever the system said, with why and what was
// left. A folder that refuses the new file is named, with the user. A lock
// still held when the wait is spent says so.
Report ReportOf(const Fault& fault) {
  if (IsFolderFlush(fault)) return {.codes = {57}, .notes = true};
  if (fault.op.kind == "acl") return {.codes = {70}, .notes = true};
  const std::string& error = fault.action;
  if (error == "ENOSPC") return {.codes = {61}};
  if (error == "EIO") return {.codes = {57}};
  if (error == "EACCES" && fault.op.kind == "mkstemp") {
    return {.codes = {70}, .note = "The folder <folder> does not let user "};
  }
  if (error == "EAGAIN" && fault.op.kind == "lock") {
    return {.codes = {70}, .note = kStillLocked};
  }
  if (error == "EACCES" || error == "EAGAIN") return {.codes = {70}};
  if (error == "ENOENT") return {.codes = {53, 76}};
  return {};
}

constexpr const char* kFolderToDeleteFrom =
    "a folder to delete from not opened: the player file left";

// A fault the program may absorb and still end normally with its work done.
// A lock refused once, the opening of a file to lock that finds none
// (looked at again), a close it has no more use for, a player file that
// cannot be deleted, the create's lenient look at the list it replaces, the
// run log that could not be opened or written (one warning).
Absorption AbsorbedBy(const Job& job, const Fault& fault) {
  const Op& op = fault.op;
  if (!job.runLog.empty() && op.name == job.runLog) {
    return {.why = kRunLogNotWritten};
  }
  bool refused = fault.action == "EAGAIN" || fault.action == "EACCES";
  if (op.kind == "lock") {
    if (refused) return {.why = "lock refused, retried"};
    return {};
  }
  // Opening the file to lock it, not found: the name is looked at again,
  // and a name that is free is taken by the new file at the end.
  if (op.kind == "open" && fault.action == "ENOENT") {
    if (fault.next.kind == "lock") {
      return {.why = "not found on opening to lock, looked again"};
    }
    if (fault.next.kind == "mkstemp") {
      return {.why = "no file to lock, the name taken at the end"};
    }
  }
  if (op.kind == "close" && op.name.find(".mq-") == std::string::npos) {
    return {.why = "close of a file done with"};
  }
  if (job.args.size() > 1 && job.args[1] == "/create" &&
      op.name == "SCORES.SCR" &&
      (op.kind == "read" || (op.kind == "open" && fault.next.kind != "lock"))) {
    return {.why = kLenientLook, .shows = true};
  }
  // The purge walks each player file's name from the folder it starts in,
  // and reads that folder's names once.
  if (op.kind == "open" && op.name == "." && !IsFolderFlush(fault)) {
    return {
        .why = kFolderToDeleteFrom, .shows = true, .leaves = job.expendable};
  }
  if (op.kind == "unlink" && job.expendable.count(op.name) != 0) {
    return {.why = kPlayerFileLeft, .shows = true, .leaves = {op.name}};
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

class ShimInjector : public Injector {
 public:
  void Inject(e2e::BinaryRun& run, const Fault& fault) const override {
    run.env["TZ"] = "UTC0";
    run.env["LD_PRELOAD"] = FAULT_SHIM;
    run.env["MQFAULT_CLOCK"] = FrozenClock();
    if (fault.after) run.env["MQFAULT_WHEN"] = "after";
  }
  void UnderLimit(e2e::BinaryRun& run, long bytes) const override {
    run.env["TZ"] = "UTC0";
    run.fileSizeLimit = bytes;
  }
  std::vector<Fault> FaultsAt(const Job& job,
                              const Fault& base) const override {
    std::vector<Fault> faults;
    auto failure = [&](const char* error, long times) {
      Fault fault = base;
      fault.action = error;
      fault.times = times;
      fault.report = ReportOf(fault);
      fault.absorbed = AbsorbedBy(job, fault);
      faults.push_back(fault);
    };
    for (const char* error : kErrnos) failure(error, 1);
    if (base.op.kind == "lock") {
      failure("EAGAIN", 1);
      failure("EAGAIN", kForever);
    }
    Fault kill = base;
    kill.action = "kill";
    faults.push_back(kill);
    for (const auto& [name, number] : kSignals) {
      Fault signal = base;
      signal.action = name;
      signal.signal = number;
      faults.push_back(signal);
      // The moment between a temporary file's making and its holding for
      // removal: the file is there, but the program has not seen it yet.
      if (base.op.kind == "mkstemp") {
        signal.after = true;
        faults.push_back(signal);
      }
    }
    return faults;
  }
  std::string Writes(const Op& op) const override { return TargetOf(op); }
  bool PutsInPlace(const Op& op) const override { return op.kind == "rename"; }
  std::string CheckClean(const Log& log) const override {
    return WriteOrder(log.ops);
  }
  // A lock held elsewhere is tried once, then waited for in one wait of the
  // kernel's, not in pauses.
  std::string CheckRun(const Fault& fault, const Log& log) const override {
    if (fault.times == 1) return "";
    auto waits =
        std::count_if(log.ops.begin(), log.ops.end(), [](const Op& op) {
          return op.kind == "lock" && op.name.ends_with(" (waiting)");
        });
    if (waits == 1 && log.pauses == 0) return "";
    return std::to_string(waits) + " waits for the lock, " +
           std::to_string(log.pauses) + " pauses";
  }
};

class ShimCampaign : public ::testing::Test {
 protected:
  ShimInjector injector_;
  Campaign campaign_{injector_};
};

TEST_F(ShimCampaign, CreateSurvivesAFaultOrAKillAtEveryOperation) {
  campaign_.AtEveryOperation(CreateJob(), CreatedFiles());
}

TEST_F(ShimCampaign, CreateOverAnOldListSurvivesEveryFaultAndKill) {
  campaign_.AtEveryOperation(CreateOverOldListJob(), CreatedOverOldListFiles());
}

TEST_F(ShimCampaign, PurgeSurvivesAFaultOrAKillAtEveryOperation) {
  campaign_.AtEveryOperation(PurgeJob(), PurgedFiles());
}

// A real file size limit, nothing preloaded: the list's dates are set
// relative to today, as the real clock runs.
TEST_F(ShimCampaign, PurgeUnderARealFileSizeLimit) {
  Job job = PurgeUnderLimitsJob();
  std::string& list = job.before["SCORES.SCR"];
  const std::pair<const char*, int> dates[] = {{"02-13-2026", 0},
                                               {"01-05-2026", 40},
                                               {"02-01-2026", 3},
                                               {"02-10-2026", 4}};
  for (const auto& [fixed, age] : dates) {
    size_t at = list.find(std::string(fixed) + "\r\n");
    ASSERT_NE(at, std::string::npos) << fixed;
    list.replace(at, 10, DaysAgo(age));
  }
  campaign_.UnderFileSizeLimits(job);
}

}  // namespace
}  // namespace mq::faults
