// Malformed inputs, each in a folder of cases/ with its expected outcome
// written beside it (cases/NAME/expect); the files of cases/NAME/in are
// copied to a scratch folder and the built binary is run there on a fixed
// date. Each case must give its outcome: the behaviour, or a clear failure
// report, never a crash, a hang or a changed file where it says unchanged.
//
// expect holds one check a line ('#' lines are notes); texts may use \r \n
// \t \\ and \xNN:
//   args WORDS         the command line (split at blanks)
//   stdin TEXT         what is typed
//   env NAME=VALUE     a setting
//   status N           the exit status
//   message TEXT       the first report line, followed by the notice and
//                      the error line with the same code
//   output [TEXT]      all the standard output
//   unchanged FILE / changed FILE / exists FILE / absent FILE
//   contains FILE TEXT / lacks FILE TEXT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "binary_run.h"

namespace mq::e2e {
namespace {

namespace fs = std::filesystem;

fs::path CasesFolder() {
  return fs::path(MQ_SOURCE_DIR) / "tests" / "bad_input" / "cases";
}

std::vector<std::string> CaseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(CasesFolder())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char c = text[++i];
    if (c == 'r') {
      out += '\r';
    } else if (c == 'n') {
      out += '\n';
    } else if (c == 't') {
      out += '\t';
    } else if (c == 'x' && i + 2 < text.size() + 1) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

class BadInput : public ::testing::TestWithParam<std::string> {};

TEST_P(BadInput, GivesItsOutcome) {
  fs::path folder = CasesFolder() / GetParam();
  ScratchFolder scratch;
  if (fs::exists(folder / "in")) {
    fs::copy(folder / "in", scratch.path(), fs::copy_options::recursive);
  }

  BinaryRun run;
  run.folder = scratch.path();
  run.fakeTime = "@2026-02-14 10:15:00";
  run.timeout = 60;
  std::vector<std::string> checks;
  std::ifstream expect(folder / "expect");
  for (std::string line; std::getline(expect, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::string word = line.substr(0, line.find(' '));
    std::string rest =
        line.size() > word.size() ? line.substr(word.size() + 1) : "";
    if (word == "args") {
      std::istringstream words(rest);
      for (std::string arg; words >> arg;) run.args.push_back(Unescape(arg));
    } else if (word == "stdin") {
      run.input = Unescape(rest);
    } else if (word == "env") {
      run.env[rest.substr(0, rest.find('='))] = rest.substr(rest.find('=') + 1);
    } else {
      checks.push_back(line);
    }
  }
  BinaryResult result = RunBinary(run);
  ASSERT_FALSE(result.timedOut) << "the run hung";
  ASSERT_LT(result.status, 128) << "the run crashed\n" << result.err;

  for (const std::string& line : checks) {
    SCOPED_TRACE(line);
    std::string word = line.substr(0, line.find(' '));
    std::string rest =
        line.size() > word.size() ? line.substr(word.size() + 1) : "";
    std::string file = rest.substr(0, rest.find(' '));
    std::string text =
        rest.size() > file.size() ? Unescape(rest.substr(file.size() + 1)) : "";
    fs::path after = scratch.path() / file;
    fs::path before = folder / "in" / file;
    if (word == "status") {
      EXPECT_EQ(result.status, std::stoi(rest)) << result.out << result.err;
    } else if (word == "message") {
      std::string report = Unescape(rest) + "\nPlease notify SysOp: Program " +
                           "failure in Main Module of Marquil Utility.\n" +
                           "Error # " + std::to_string(result.status) +
                           " in line";
      EXPECT_NE(result.out.find(report), std::string::npos) << result.out;
    } else if (word == "output") {
      EXPECT_EQ(result.out, Unescape(rest));
    } else if (word == "unchanged") {
      EXPECT_TRUE(ReadFile(after) == ReadFile(before));
    } else if (word == "changed") {
      EXPECT_TRUE(fs::exists(after));
      EXPECT_TRUE(ReadFile(after) != ReadFile(before));
    } else if (word == "exists") {
      EXPECT_TRUE(fs::exists(after));
    } else if (word == "absent") {
      EXPECT_FALSE(fs::exists(after));
    } else if (word == "contains") {
      EXPECT_NE(ReadFile(after).find(text), std::string::npos);
    } else if (word == "lacks") {
      EXPECT_EQ(ReadFile(after).find(text), std::string::npos);
    } else {
      ADD_FAILURE() << "unknown check";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BadInput, ::testing::ValuesIn(CaseNames()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace mq::e2e
