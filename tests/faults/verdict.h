// What a run with a fault left, judged against the folder before it and the
// folder a clean run left: the parts both fault campaigns share (the shim's
// on POSIX, the file layer decorator's on every platform).
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "binary_run.h"

namespace mq::faults {

using Files = std::map<std::string, std::string>;  // a folder: name, bytes

inline constexpr const char* kNotice =
    "Please notify SysOp: Program failure in Main Module of Marquil Utility.";
inline constexpr int kKilled = 128 + 9;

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
