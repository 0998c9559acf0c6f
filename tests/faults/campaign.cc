/*
 * Builds the runs that faults are injected into and judges the folder each one leaves. A job holds
 * the folder before the run, and its partner function gives the files a clean run must produce.
 * After a run, ReadFolder turns the folder into a map and MakeComparable evens out the messages;
 * JudgeFiles then weighs the maps from before, from the clean run and from the faulty run against
 * each other. Problems are collected as text instead of thrown, so one verdict can report several,
 * and Joined gives an empty string when there are none.
 */
#include "campaign.h"

#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "doorlib/temporary_names.h"
#include "doorlib/testing/fixture.h"

namespace mq::faults {
namespace {

std::string Shown(const std::optional<std::string>& bytes) {
  if (!bytes) return "absent";
  if (bytes->empty()) return "empty";
  return std::to_string(bytes->size()) + " bytes";
}

}  // namespace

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

Job CreateOverOldListJob() {
  Job job = CreateJob();
  job.name = "create over an old list";
  job.before["SCORES.SCR"] = Fixture("purge/SCORES.SCR");
  return job;
}

Job PurgeJob() {
  Job job;
  job.name = "purge";
  // SCORES.ASC has an older version to replace while scores.ans has none, so for scores.ans the
  // old state is "absent".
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
  return job;
}

Files PurgedFiles() {
  return {{"SCORES.SCR", Fixture("purge/SCORES.SCR.after")},
          {"SCORES.ASC", Fixture("purge/SCORES.ASC")},
          {"scores.ans", Fixture("purge/scores.ans")}};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final "\n" adds no empty line, and a "\r" stays: "a\r\nb\n" gives "a\r" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

Files ReadFolder(const e2e::ScratchFolder& folder) {
  Files files;
  for (const std::string& name : folder.Names()) {
    files[name] = folder.Read(name);
  }
  return files;
}

void MakeComparable(e2e::BinaryResult& result,
                    const std::filesystem::path& folder) {
  std::string err;
  for (const std::string& line : Lines(result.err)) {
    if (line.find("is locked by another program; waiting") ==
        std::string::npos) {
      err += line + "\n";
    }
  }
  result.err = err;
  // canonical throws if the folder does not exist, so call this while the ScratchFolder is still
  // alive.
  std::string here = std::filesystem::canonical(folder).string();
  for (std::string* text : {&result.out, &result.err}) {
    // Each search starts over from the front; it ends because "<folder>" cannot contain an
    // absolute path.
    for (size_t at; (at = text->find(here)) != std::string::npos;) {
      text->replace(at, here.size(), "<folder>");
    }
  }
}

FileVerdict JudgeFiles(
    const Files& before, const Files& complete, const Files& after, bool killed,
    const std::vector<std::pair<std::string, std::string>>& order,
    const std::function<std::string(const std::string&)>& masked) {
  FileVerdict verdict;
  std::vector<std::string>& problems = verdict.problems;
  std::set<std::string> names;
  // Names come from all three folders, so a file that vanished and one that appeared are both
  // judged.
  for (const Files* files : {&before, &complete, &after}) {
    for (const auto& entry : *files) names.insert(entry.first);
  }
  for (const std::string& name : names) {
    // nullopt keeps an absent file apart from an empty one, which lets a deletion count as a
    // change like any other.
    auto find = [&](const Files& files) -> std::optional<std::string> {
      auto at = files.find(name);
      if (at == files.end()) return std::nullopt;
      return masked ? masked(at->second) : at->second;
    };
    std::optional<std::string> old = find(before);
    std::optional<std::string> done = find(complete);
    std::optional<std::string> now = find(after);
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
      // "New" can mean gone: when the clean run deletes OLDTIMER.PLR, its absence gives true and
      // its old bytes give false.
      verdict.isNew[name] = now == done;
    } else {
      problems.push_back(name + " is neither the old file (" + Shown(old) +
                         ") nor the new one (" + Shown(done) + ") but " +
                         Shown(now));
    }
  }
  std::map<std::string, bool>& isNew = verdict.isNew;
  for (const auto& [earlier, later] : order) {
    // Files that are unchanged or already reported as damaged have no entry and are skipped; count
    // also keeps [] from adding one. For {SCORES.SCR, SCORES.ASC}, a new SCORES.ASC beside an old
    // SCORES.SCR is a problem, the reverse is not.
    if (isNew.count(later) && isNew[later] && isNew.count(earlier) &&
        !isNew[earlier]) {
      problems.push_back(later + " is new while " + earlier + " is still old");
    }
  }
  return verdict;
}

int ErrorLineCode(const std::string& line) {
  static const std::regex errorLine(R"(Error # (\d+) in line (\d+)\.)");
  std::smatch match;
  if (!std::regex_match(line, match, errorLine) || std::stol(match[2]) < 1) {
    return -1;
  }
  return std::stoi(match[1]);
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string joined;
  for (const std::string& problem : problems) {
    joined += (joined.empty() ? "" : "; ") + problem;
  }
  return joined;
}

}  // namespace mq::faults
