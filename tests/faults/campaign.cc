#include "campaign.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <regex>
#include <sstream>

#include "doorlib/temporary_names.h"
#include "doorlib/testing/fixture.h"

namespace mq::faults {

using mq::testing::Fixture;

Job CreateJob() {
  Job job;
  job.name = "create";
  job.before = {{"MQ38UTIL", Fixture("create/MQ38UTIL")}};
  job.args = {"scores.scr", "/create"};
  job.input = "Y\nF\n20\n30\nY\nN\n\n\n";
  job.env = {{"MQUTIL_SHARE_MODE", "1"}};
  // The definition goes once the new list is in place.
  job.order = {{"SCORES.SCR", "MQ38UTIL"}};
  return job;
}

Files CreatedFiles() { return {{"SCORES.SCR", Fixture("create/SCORES.SCR")}}; }

namespace {

constexpr const char* kOlderBackup = "an older backup\r\n";

// The list's backup (kept before the list is replaced) and a run log.
void KeepBackupAndLog(Job& job) {
  job.env["MQUTIL_BACKUP"] = "1";
  job.env["MQUTIL_LOG"] = "RUN.LOG";
  job.before["SCORES.SCR.bak"] = kOlderBackup;
  job.before["RUN.LOG"] = "an earlier run's line\n";
  job.order.insert(job.order.begin(), {"SCORES.SCR.bak", "SCORES.SCR"});
  job.runLog = "RUN.LOG";
}

}  // namespace

Job CreateOverOldListJob() {
  Job job = CreateJob();
  job.name = "create over an old list";
  job.before["SCORES.SCR"] = Fixture("purge/SCORES.SCR");
  KeepBackupAndLog(job);
  return job;
}

Files CreatedOverOldListFiles() {
  Files files = CreatedFiles();
  files["SCORES.SCR.bak"] = Fixture("purge/SCORES.SCR");
  return files;
}

Job PurgeJob() {
  Job job;
  job.name = "purge";
  job.before = {{"SCORES.SCR", Fixture("purge/SCORES.SCR")},
                {"SCORES.ASC", "an older bulletin\r\n"}};
  for (const char* player : {"ZORBA.PLR", "OLDTIMER.PLR", "QUILL.PLR"}) {
    job.before[player] = "saved game";
  }
  job.args = {"scores.scr", "/purge:21"};
  job.env = {{"MQUTIL_SHARE_MODE", "1"}, {"MQUTIL_EXTRA_FIELDS", "1"}};
  // The player file goes once the list is in place, the bulletins after it.
  job.order = {{"SCORES.SCR", "OLDTIMER.PLR"},
               {"SCORES.SCR", "SCORES.ASC"},
               {"SCORES.ASC", "scores.ans"}};
  job.expendable = {"OLDTIMER.PLR"};
  job.written = {"SCORES.SCR.bak", "SCORES.SCR", "SCORES.ASC", "scores.ans"};
  KeepBackupAndLog(job);
  return job;
}

Files PurgedFiles() {
  return {{"SCORES.SCR", Fixture("purge/SCORES.SCR.after")},
          {"SCORES.SCR.bak", Fixture("purge/SCORES.SCR")},
          {"SCORES.ASC", Fixture("purge/SCORES.ASC")},
          {"scores.ans", Fixture("purge/scores.ans")}};
}

// The log stays out: its line is no file the limits are set by.
Job PurgeUnderLimitsJob() {
  Job job = PurgeJob();
  job.name = "purge under a file size limit";
  job.maskPosted = true;
  job.env.erase("MQUTIL_LOG");
  job.before.erase("RUN.LOG");
  job.runLog.clear();
  return job;
}

std::string Upper(std::string text) {
  for (char& c : text) c = (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
  return text;
}

namespace {

namespace fs = std::filesystem;
using e2e::BinaryResult;
using e2e::BinaryRun;
using e2e::ScratchFolder;

constexpr const char* kNotice =
    "Please notify SysOp: Program failure in Main Module of Marquil Utility.";
constexpr int kKilled = 128 + 9;

struct Outcome {
  BinaryResult result;
  Files after;
  std::map<std::string, unsigned> modes;  // permission bits, by name
  Log log;
  bool logWarned = false;  // the one warning of a run log not written
};

#ifdef _WIN32
constexpr const char* kLineEnd = "\r\n";
#else
constexpr const char* kLineEnd = "\n";
#endif

struct Tally {
  int injected = 0;
  int survived = 0;
  int kills = 0;
  int killsSurvived = 0;
  int signals = 0;
  int signalsSurvived = 0;
  std::map<std::string, int> absorbed;  // ended normally, by why
  double seconds = 0;
};

std::map<std::string, Tally>& Tallies() {
  static std::map<std::string, Tally> tallies;
  return tallies;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final "\n" adds no empty line, and a "\r" stays: "a\r\nb\n" gives "a\r" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string joined;
  for (const std::string& problem : problems) {
    joined += (joined.empty() ? "" : "; ") + problem;
  }
  return joined;
}

std::string Shown(const std::optional<std::string>& bytes) {
  if (!bytes) return "absent";
  if (bytes->empty()) return "empty";
  return std::to_string(bytes->size()) + " bytes";
}

// The first line of a code's report, as the door kit words it.
std::string MessageOf(int code) {
  switch (code) {
    case 53:
      return "File not found.";
    case 57:
      return "Comm Port I/O Error.";
    case 61:
      return "Disk is full!";
    case 70:
      return "Permission denied.";
    case 76:
      return "Path not found.";
  }
  return "code " + std::to_string(code);
}

// The number a report's third line ("Error # CODE in line N.") gives, with
// its line number above 0; -1 for any other line.
int ErrorLineCode(const std::string& line) {
  static const std::regex errorLine(R"(Error # (\d+) in line (\d+)\.)");
  std::smatch match;
  if (!std::regex_match(line, match, errorLine) || std::stol(match[2]) < 1) {
    return -1;
  }
  return std::stoi(match[1]);
}

Log ReadLog(const fs::path& file) {
  Log log;
  std::ifstream in(file, std::ios::binary);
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

// A run's messages made the same from run to run: the one line a lock wait
// gives is no part of a report, and the scratch folder's full path, which
// the messages name files by, is "<folder>".
void MakeComparable(BinaryResult& result, const fs::path& folder) {
  std::string err;
  for (const std::string& line : Lines(result.err)) {
    if (line.find("is locked by another program; waiting") ==
        std::string::npos) {
      err += line + "\n";
    }
  }
  result.err = err;
  std::string here = fs::canonical(folder).string();
  for (std::string* text : {&result.out, &result.err}) {
    for (size_t at; (at = text->find(here)) != std::string::npos;) {
      text->replace(at, here.size(), "<folder>");
    }
  }
}

// One run of job in a scratch folder, the injector's settings made by
// inject; its report, the folder it leaves and what it logged.
Outcome RunOnce(const Job& job, const fs::path& logFile,
                const std::function<void(BinaryRun&)>& inject) {
  ScratchFolder folder;
  for (const auto& [name, bytes] : job.before) folder.Write(name, bytes);
  fs::remove(logFile);
  BinaryRun run;
  run.folder = folder.path();
  run.args = job.args;
  run.input = job.input;
  run.env = job.env;
  run.env["MQUTIL_CONSOLE_ACTIVE"] = "0";  // the report alone on stderr
  run.env["MQFAULT_LOG"] = logFile.string();
  inject(run);
  Outcome outcome;
  outcome.result = e2e::RunBinary(run);
  MakeComparable(outcome.result, folder.path());
  std::string err;
  for (const std::string& line : Lines(outcome.result.err)) {
    if (line.starts_with("mq38util: warning: no line was written to the run "
                         "log")) {
      outcome.logWarned = true;
    } else {
      err += line + "\n";
    }
  }
  outcome.result.err = err;
  for (const std::string& name : folder.Names()) {
    outcome.after[name] = folder.Read(name);
    outcome.modes[name] =
        static_cast<unsigned>(fs::status(folder.path() / name).permissions());
  }
  outcome.log = ReadLog(logFile);
  return outcome;
}

std::string Masked(const Job& job, std::string bytes) {
  if (!job.maskPosted) return bytes;
  static const std::regex posted(
      R"(\[Posted \d\d-\d\d-\d\d\d\d at \d\d:\d\d\])");
  return std::regex_replace(bytes, posted, "[Posted]");
}

// File by file: each file the run changes is the old one or the new one
// complete, with the clean run's permission bits, and a later file of the
// job's order is new only once the earlier one is; a file in neither
// folder is left over, unless a kill left it as a temporary file.
struct FileVerdict {
  std::map<std::string, bool> isNew;  // of the files the run changes
  std::vector<std::string> problems;
};

FileVerdict JudgeFiles(const Job& job, const Outcome& clean,
                       const Outcome& outcome, bool killed) {
  FileVerdict verdict;
  std::vector<std::string>& problems = verdict.problems;
  std::set<std::string> names;
  for (const Files* files : {&job.before, &clean.after, &outcome.after}) {
    for (const auto& entry : *files) names.insert(entry.first);
  }
  names.erase(job.runLog);  // judged on its own
  for (const std::string& name : names) {
    auto find = [&](const Files& files) -> std::optional<std::string> {
      auto at = files.find(name);
      if (at == files.end()) return std::nullopt;
      return Masked(job, at->second);
    };
    std::optional<std::string> old = find(job.before);
    std::optional<std::string> done = find(clean.after);
    std::optional<std::string> now = find(outcome.after);
    bool temporary = IsTemporaryName(name);
    if (!old && !done) {
      if (temporary && killed) continue;  // a kill may leave one
      problems.push_back((temporary ? "temporary file " : "stray file ") +
                         name + " left (" + Shown(now) + ")");
    } else if (old == done) {
      if (now != old) {
        problems.push_back(name + " should be untouched but is " + Shown(now));
      }
    } else if (now == old || now == done) {
      verdict.isNew[name] = now == done;
    } else {
      problems.push_back(name + " is neither the old file (" + Shown(old) +
                         ") nor the new one (" + Shown(done) + ") but " +
                         Shown(now));
    }
  }
  std::map<std::string, bool>& isNew = verdict.isNew;
  for (const auto& [earlier, later] : job.order) {
    if (isNew.count(later) && isNew[later] && isNew.count(earlier) &&
        !isNew[earlier]) {
      problems.push_back(later + " is new while " + earlier + " is still old");
    }
  }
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
  return verdict;
}

// The run log: what it held, and one whole line more whose status is the
// run's (or any, where a kill or a signal came after it); or, after a kill,
// a signal or a fault in the log itself (which the one warning then says),
// no line.
void JudgeRunLog(const Job& job, const Fault& fault, const Outcome& outcome,
                 bool killed, std::vector<std::string>& problems) {
  if (job.runLog.empty()) return;
  auto text = [&](const Files& files) {
    auto at = files.find(job.runLog);
    return at == files.end() ? std::string() : at->second;
  };
  const std::string before = text(job.before);
  const std::string now = text(outcome.after);
  bool atTheLog = Upper(fault.op.name) == Upper(job.runLog);
  if (outcome.logWarned && !atTheLog) {
    problems.push_back("warned of the run log after a fault elsewhere");
  }
  if (now.compare(0, before.size(), before) != 0) {
    problems.push_back("the run log lost what it held");
    return;
  }
  std::string line = now.substr(before.size());
  if (line.empty()) {
    if (!killed && !outcome.logWarned) {
      problems.push_back("no line in the run log, and no warning");
    }
    return;
  }
  std::vector<std::string> fields;
  std::istringstream parts(line);
  for (std::string field; std::getline(parts, field, '\t');) {
    fields.push_back(field);
  }
  // A kill or a signal may come after the line, at the very end.
  std::string status = "status " + std::to_string(outcome.result.status);
  if (!line.ends_with(kLineEnd) || line.find('\n') + 1 != line.size() ||
      fields.size() != 5 || (fields[3] != status && !killed) ||
      outcome.logWarned) {
    problems.push_back("the run log's line is not one whole line of " + status +
                       ": \"" + line + "\"");
  }
}

// A run that ended normally: with its work done, the fault one it may
// absorb, and nothing said it should not have.
void JudgeNormalEnd(const Job& job, const Outcome& clean, const Fault& fault,
                    const Outcome& outcome, const FileVerdict& files,
                    std::vector<std::string>& problems) {
  for (const auto& [name, fresh] : files.isNew) {
    bool mayStay =
        job.expendable.count(name) && fault.absorbed.leaves.count(name);
    if (!fresh && !mayStay) {
      problems.push_back("ended normally with " + name + " still old");
    }
  }
  if (fault.absorbed.why.empty()) {
    problems.push_back("ended normally: the failed " + fault.op.kind + " of " +
                       fault.op.name + " went unreported");
  }
  // A look or a deletion that failed shows in what the run says it did.
  if (outcome.result.out != clean.result.out && !fault.absorbed.shows) {
    problems.push_back("unexpected output");
  }
  if (!outcome.result.err.empty()) {
    problems.push_back("stderr: " + outcome.result.err);
  }
}

// A reported failure: one of the fault's reports, the file it was writing
// left old, and the output up to then the clean run's.
void JudgeReport(const Outcome& clean, const Fault& fault,
                 const Outcome& outcome, const FileVerdict& files,
                 std::vector<std::string>& problems) {
  const BinaryResult& result = outcome.result;
  std::vector<std::string> report = Lines(result.err);
  // The three lines, then the file the failure concerns; notes only where
  // the fault's report has them.
  const Report& wanted = fault.report;
  bool fileLine = report.size() >= 4 && report[3].rfind("The file: ", 0) == 0;
  size_t lines = report.size() <= 3 ? report.size() : fileLine ? 4 : 3;
  bool notes = wanted.notes || !wanted.note.empty();
  bool shape = report.size() == 3 || (fileLine && report.size() == 4) ||
               (notes && report.size() > lines);
  if (!wanted.note.empty() &&
      (report.size() <= lines || report[lines].rfind(wanted.note, 0) != 0)) {
    shape = false;
  }
  bool known = false;
  for (int code : wanted.codes) {
    known = known ||
            (result.status == code && shape && report[0] == MessageOf(code));
  }
  if (!known || report[1] != kNotice ||
      ErrorLineCode(report[2]) != result.status) {
    problems.push_back("status " + std::to_string(result.status) +
                       ", report \"" + result.err + "\"");
  }
  for (const auto& [name, fresh] : files.isNew) {
    if (fresh && !fault.keeps.empty() && Upper(name) == Upper(fault.keeps)) {
      problems.push_back("the failed " + fault.op.kind + " was reported, yet " +
                         name + " was replaced");
    }
  }
  // A failure among the bulletins names those written before it: the
  // clean run's line, cut short.
  std::string out = result.out;
  const std::string kWritten = "Bulletins written: ";
  size_t last = out.rfind(kWritten);
  if (last != std::string::npos && (last == 0 || out[last - 1] == '\n') &&
      out.ends_with(".\n")) {
    std::string shown = out.substr(last, out.size() - last - 2) + ", ";
    out.resize(last);
    if (clean.result.out.find(shown, last) != last) {
      problems.push_back("bulletins written, as named: \"" + shown + "\"");
    }
  }
  if (clean.result.out.compare(0, out.size(), out) != 0) {
    problems.push_back("unexpected output \"" + result.out + "\"");
  }
}

// Empty when the run kept its promise; else what went wrong.
std::string Judge(const Job& job, const Outcome& clean, const Fault& fault,
                  const Outcome& outcome) {
  const BinaryResult& result = outcome.result;
  std::vector<std::string> problems;
  bool killed = fault.action == "kill";
  if (fault.at > 0 && outcome.log.faults.empty()) {
    problems.push_back("the fault was never reached");
  }
  if (killed && result.status != kKilled) {
    problems.push_back("not killed, status " + std::to_string(result.status));
  }
  if (fault.signal != 0) {
    // A signal ends the run as it would have, after the run has removed its
    // temporary files; only a kill may leave one.
    if (result.status != 128 + fault.signal) {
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
  FileVerdict files = JudgeFiles(job, clean, outcome, killed);
  problems.insert(problems.end(), files.problems.begin(), files.problems.end());
  JudgeRunLog(job, fault, outcome, killed, problems);
  if (result.status == 0) {
    JudgeNormalEnd(job, clean, fault, outcome, files, problems);
  } else if (!killed) {
    JudgeReport(clean, fault, outcome, files, problems);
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

// Counts a judged run among the faults, the kills or the signals.
void Record(const Job& job, const Fault& fault, const Outcome& outcome,
            const std::string& problem) {
  Tally& tally = Tallies()[job.name];
  bool kill = fault.action == "kill";
  int& tried = kill           ? tally.kills
               : fault.signal ? tally.signals
                              : tally.injected;
  int& survived = kill           ? tally.killsSurvived
                  : fault.signal ? tally.signalsSurvived
                                 : tally.survived;
  ++tried;
  if (!problem.empty()) {
    ADD_FAILURE() << "NOT SURVIVED: " << Describe(job, fault) << ": "
                  << problem;
    return;
  }
  ++survived;
  if (outcome.result.status == 0) ++tally.absorbed[fault.absorbed.why];
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

class Summary : public ::testing::Environment {
 public:
  void TearDown() override {
    Tally all;
    for (const auto& [name, tally] : Tallies()) {
      std::printf(
          "%s: %d faults injected, %d survived; %d kills, %d survived; %d "
          "signals, %d survived; %.1f s\n",
          name.c_str(), tally.injected, tally.survived, tally.kills,
          tally.killsSurvived, tally.signals, tally.signalsSurvived,
          tally.seconds);
      std::string normal;
      for (const auto& [why, count] : tally.absorbed) {
        normal +=
            (normal.empty() ? "" : ", ") + why + " " + std::to_string(count);
      }
      if (!normal.empty()) {
        std::printf("  ended normally, work complete: %s\n", normal.c_str());
      }
      all.injected += tally.injected;
      all.survived += tally.survived;
      all.kills += tally.kills;
      all.killsSurvived += tally.killsSurvived;
      all.signals += tally.signals;
      all.signalsSurvived += tally.signalsSurvived;
    }
    std::printf(
        "all: %d faults injected, %d survived; %d kills, %d survived; %d "
        "signals, %d survived\n",
        all.injected, all.survived, all.kills, all.killsSurvived, all.signals,
        all.signalsSurvived);
  }
};

const auto* const kSummary =
    ::testing::AddGlobalTestEnvironment(new Summary);  // NOLINT

}  // namespace

void Campaign::AtEveryOperation(const Job& job, const Files& expected) {
  auto start = std::chrono::steady_clock::now();
  fs::path logFile = logs_.path() / "operations.log";
  auto run = [&](const Fault& fault) {
    return RunOnce(job, logFile, [&](BinaryRun& run) {
      if (fault.at > 0) {
        run.env["MQFAULT_AT"] = std::to_string(fault.at);
        run.env["MQFAULT_ACTION"] = fault.action;
        run.env["MQFAULT_TIMES"] = std::to_string(fault.times);
      }
      injector_.Inject(run, fault);
    });
  };
  Outcome clean = run(Fault{});
  ASSERT_EQ(clean.result.status, 0) << clean.result.err;
  ASSERT_TRUE(clean.log.ended);
  ASSERT_FALSE(clean.log.ops.empty());
  for (const auto& [name, bytes] : expected) {
    ASSERT_TRUE(clean.after.count(name)) << name;
    EXPECT_EQ(clean.after.at(name), bytes) << name;
  }
  EXPECT_EQ(injector_.CheckClean(clean.log), "") << job.name;

  const std::vector<Op>& ops = clean.log.ops;
  std::set<std::string> replaced;
  for (size_t i = 0; i < ops.size(); ++i) {
    Fault base;
    base.at = static_cast<long>(i) + 1;
    base.op = ops[i];
    if (i + 1 < ops.size()) base.next = ops[i + 1];
    std::string target = injector_.Writes(ops[i]);
    if (!replaced.count(target)) base.keeps = target;
    if (injector_.PutsInPlace(ops[i])) replaced.insert(target);
    for (const Fault& fault : injector_.FaultsAt(job, base)) {
      Outcome outcome = run(fault);
      std::string problem = Judge(job, clean, fault, outcome);
      if (problem.empty()) problem = injector_.CheckRun(fault, outcome.log);
      Record(job, fault, outcome, problem);
    }
  }
  Tallies()[job.name].seconds += SecondsSince(start);
}

void Campaign::UnderFileSizeLimits(const Job& job) {
  auto start = std::chrono::steady_clock::now();
  fs::path logFile = logs_.path() / "operations.log";
  auto run = [&](long bytes) {
    return RunOnce(job, logFile,
                   [&](BinaryRun& run) { injector_.UnderLimit(run, bytes); });
  };
  Outcome clean = run(-1);
  ASSERT_EQ(clean.result.status, 0) << clean.result.err;
  for (const std::string& name : job.expendable) {
    ASSERT_FALSE(clean.after.count(name)) << name;
  }
  const Files& complete = clean.after;

  // Just short of each file's size and just enough for it, nothing at all.
  std::set<long> limits = {0};
  for (const std::string& name : job.written) {
    long size = static_cast<long>(complete.at(name).size());
    limits.insert({size / 2, size - 1, size});
  }
  Fault full;
  full.report.codes = {61};
  full.absorbed.why = "limit above every file's size";
  bool reachedTheEnd = false;
  for (long limit : limits) {
    full.op = {"write", "a limit of " + std::to_string(limit) + " bytes"};
    Outcome outcome = run(limit);
    std::string problem = Judge(job, clean, full, outcome);
    // The files are written one after the other, the expendable ones
    // removed once the first is in place: each that fits is new up to the
    // first that does not, which and all after it stay old.
    Files expected = job.before;
    for (const std::string& name : job.written) {
      if (static_cast<long>(complete.at(name).size()) > limit) break;
      expected[name] = complete.at(name);
      for (const std::string& gone : job.expendable) expected.erase(gone);
    }
    for (Files* files : {&expected, &outcome.after}) {
      for (auto& entry : *files) entry.second = Masked(job, entry.second);
    }
    if (problem.empty() && outcome.after != expected) {
      problem = "not as far as the limit lets it go";
    }
    reachedTheEnd = reachedTheEnd || outcome.result.status == 0;
    Record(job, full, outcome, problem);
  }
  EXPECT_TRUE(reachedTheEnd);  // the largest limit lets every file through
  Tallies()[job.name].seconds += SecondsSince(start);
}

}  // namespace mq::faults
