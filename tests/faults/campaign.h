// The fault campaigns' one runner and one judge. Two injectors drive it:
// the LD_PRELOAD shim on POSIX (fault_harness.cc), which fails the real
// binary's system calls, and the file layer's decorator in the test build on
// every platform (campaign_test.cc). The runner counts the operations of a
// clean run, then runs once with each fault, kill and signal the injector
// tries at each operation, and judges the folder and the report each leaves
// against the folder before the run and the one the clean run left.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "binary_run.h"

namespace mq::faults {

using Files = std::map<std::string, std::string>;  // a folder: name, bytes

// One counted operation of a run: its kind and the name it works on.
struct Op {
  std::string kind;
  std::string name;
};

// What one run is: the folder before it, the command, its answers.
struct Job {
  std::string name;
  Files before;
  std::vector<std::string> args;
  std::string input;
  std::map<std::string, std::string> env;
  // {earlier, later}: the later file may be new only once the earlier is.
  std::vector<std::pair<std::string, std::string>> order;
  // Files the run removes but may leave when their removal fails.
  std::set<std::string> expendable;
  // The files it writes, one after the other (for the file size limits).
  std::vector<std::string> written;
  // The run log it appends to (MQUTIL_LOG), judged apart from the files:
  // as it was, or with one whole line more.
  std::string runLog;
  bool maskPosted = false;  // the bulletins' posted date and time vary
};

// The runs of the campaigns, all under shareMode 1, each with the files its
// clean run must leave: a /CREATE from the definition file, also tried over
// an old list with its backup and a run log; and a /PURGE:21 with both
// bulletins, a player file to delete, the list's backup and a run log
// (also under file size limits, without the log, its posted line masked).
Job CreateJob();
Files CreatedFiles();
Job CreateOverOldListJob();
Files CreatedOverOldListFiles();
Job PurgeJob();
Files PurgedFiles();
Job PurgeUnderLimitsJob();

// Names as DOS compares them: ASCII letters in upper case.
std::string Upper(std::string text);

// What a run wrote to MQFAULT_LOG.
struct Log {
  std::vector<Op> ops;
  std::vector<std::string> faults;  // the faults injected
  int pauses = 0;                   // pauses skipped (the shim's)
  bool ended = false;               // the process reached its exit
};

// How a reported failure must read: the message of one of the codes (the
// exit status), the notice, "Error # CODE in line N."; then the file it
// concerns, or notes when they may follow.
struct Report {
  std::vector<int> codes{};
  bool notes = false;  // notes may follow: what is in place, and why
  std::string note{};  // when set, notes must follow, the first one so
};

// A fault the run may absorb, ending normally with its work done.
struct Absorption {
  std::string why{};               // empty: it may not; else as summed up
  bool shows = false;              // what the run says it did shows it
  std::set<std::string> leaves{};  // expendable files it may leave in place
};

// The notes of a file another process still holds once the wait is spent:
// a lock, or a rename another's handle refuses (Windows).
inline constexpr const char* kStillLocked =
    "It is still locked by another program after 150 s.";
inline constexpr const char* kStillHeldOpen =
    "It is still held open by another program after 150 s.";

// The ways a fault is absorbed that both injectors give.
inline constexpr const char* kLenientLook =
    "the old list looked at before the first question: warned without a count";
inline constexpr const char* kPlayerFileLeft = "player file left";
inline constexpr const char* kRunLogNotWritten = "run log not written, warned";

// One run's fault: at operation k (from 1), a failure, a kill or a signal.
// The runner sets at, op, next and keeps; the injector the rest.
struct Fault {
  long at = 0;          // 0: none
  std::string action;   // MQFAULT_ACTION: "kill", a signal's or failure's name
  long times = 1;       // operations of the kind that fail from k on
  bool after = false;   // a signal once the operation is done (the shim)
  int signal = 0;       // a signal: the run must end with status 128 + it
  Report report;        // a failure: how it must be reported
  Absorption absorbed;  // a failure: when the run may go on
  Op op;                // the operation at k in a clean run
  Op next;              // and the one after it
  // The file this operation writes when nothing has replaced it yet in the
  // run: a reported failure here must leave it old.
  std::string keeps;
};

// How a campaign injects; everything else is the runner's.
class Injector {
 public:
  virtual ~Injector() = default;
  // Makes run inject fault (at 0: count only) on top of the MQFAULT_LOG,
  // _AT, _ACTION and _TIMES settings the runner gives it.
  virtual void Inject(e2e::BinaryRun& run, const Fault& fault) const = 0;
  // Makes run a run under a file size limit of bytes (-1: none) alone.
  virtual void UnderLimit(e2e::BinaryRun& run, long bytes) const = 0;
  // Every fault, kill and signal to try at the operation of a clean run
  // that base gives (its at, op, next and keeps), each a copy of base.
  virtual std::vector<Fault> FaultsAt(const Job& job,
                                      const Fault& base) const = 0;
  // The file whose new version op writes, empty for none; and whether op
  // puts it in place.
  virtual std::string Writes(const Op& op) const = 0;
  virtual bool PutsInPlace(const Op& op) const = 0;
  // Promises only this injector can see, of the clean run and of a run
  // with a fault; empty when kept, else what went wrong.
  virtual std::string CheckClean(const Log&) const { return ""; }
  virtual std::string CheckRun(const Fault&, const Log&) const { return ""; }
};

// A campaign's runs, tallied by job and summed up when the tests end.
class Campaign {
 public:
  explicit Campaign(const Injector& injector) : injector_(injector) {}

  // A clean run of job must leave expected, and counts the operations;
  // then every fault the injector tries at each of them, each judged.
  void AtEveryOperation(const Job& job, const Files& expected);

  // Each file's size boundaries as a file size limit, and no room at all:
  // the files that fit are new, up to the first that does not, which and
  // all after it stay old; the largest limit lets every file through.
  void UnderFileSizeLimits(const Job& job);

 private:
  const Injector& injector_;
  e2e::ScratchFolder logs_;
};

}  // namespace mq::faults
