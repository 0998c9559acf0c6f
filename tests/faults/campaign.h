// What both fault campaigns share (the shim's on POSIX, the file layer
// decorator's on every platform): the runs they inject faults into, and how
// a run with a fault is judged against the folder before it and the folder
// a clean run left.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "binary_run.h"

namespace mq::faults {

using Files = std::map<std::string, std::string>;  // a folder: name, bytes

inline constexpr const char* kNotice =
    "Please notify SysOp: Program failure in Main Module of Marquil Utility.";
inline constexpr int kKilled = 128 + 9;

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
  bool maskPosted = false;  // the bulletins' posted date and time vary
};

// The runs of the campaigns, all under shareMode 1, each with the files its
// clean run must leave: a /CREATE from the definition file (also tried over
// an old list), and a /PURGE:21 with both bulletins and a player file to
// delete.
Job CreateJob();
Files CreatedFiles();
Job CreateOverOldListJob();
Job PurgeJob();
Files PurgedFiles();

std::vector<std::string> Lines(const std::string& text);

// Every file of a scratch folder.
Files ReadFolder(const e2e::ScratchFolder& folder);

// A run's messages made the same from run to run: the one line a lock wait
// gives is no part of a report, and the scratch folder's full path, which
// the messages name files by, is "<folder>".
void MakeComparable(e2e::BinaryResult& result,
                    const std::filesystem::path& folder);

// File by file: each file the run changes is the old one or the new one
// complete, and a later file of order is new only once the earlier one is;
// a file in neither folder is left over, unless a kill left it as a
// temporary file. masked gives the bytes as they are compared.
struct FileVerdict {
  std::map<std::string, bool> isNew;  // of the files the run changes
  std::vector<std::string> problems;
};
FileVerdict JudgeFiles(
    const Files& before, const Files& complete, const Files& after, bool killed,
    const std::vector<std::pair<std::string, std::string>>& order,
    const std::function<std::string(const std::string&)>& masked = {});

// The number a report's third line ("Error # CODE in line N.") gives, with
// its line number above 0; -1 for any other line.
int ErrorLineCode(const std::string& line);

std::string Joined(const std::vector<std::string>& problems);

}  // namespace mq::faults
