// Hostile input costs linear time and bounded memory: a score file of one
// enormous line is refused as soon as the line is longer than any a door
// writes, within an address space a quarter of a gibibyte small.
#include <gtest/gtest.h>

#include <fstream>

#include "binary_run.h"

namespace mq::e2e {
namespace {

constexpr long kHundredMegabytes = 100L * 1000 * 1000;
constexpr long kAddressSpace = 256L * 1024 * 1024;

void WriteHuge(const std::filesystem::path& file, const std::string& before,
               char filler, const std::string& after) {
  std::ofstream out(file, std::ios::binary);
  out << before;
  std::string block(1 << 20, filler);
  for (long written = 0; written < kHundredMegabytes; written += block.size()) {
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
  }
  out << after;
}

TEST(HostileInput, AHundredMegabyteLineIsRefusedInBoundedMemory) {
#if MQ_SANITIZED
  GTEST_SKIP() << "the sanitizers need more address space than they guard";
#endif
  const std::string frame =
      "\r\nA.ASC\r\nA.ANS\r\nprior\r\ntitle\r\ncolumns\r\nrule\r\n\r\n";
  struct Case {
    const char* what;
    std::string before;
    char filler;
    std::string after;
  } cases[] = {
      {"a header of commas", "", ',', frame},
      {"a title line",
       " 99, 10, 0, 1, 1, 0, 0, 0, 0,,,\r\nA.ASC\r\nA.ANS\r\nprior\r\n", 'T',
       "\r\ncolumns\r\nrule\r\n\r\n"},
  };
  for (const Case& c : cases) {
    ScratchFolder folder;
    WriteHuge(folder.path() / "SCORES.SCR", c.before, c.filler, c.after);
    BinaryRun run;
    run.folder = folder.path();
    run.args = {"SCORES.SCR", "/PURGE:21"};
    run.env = {{"MQUTIL_CONSOLE_ACTIVE", "0"}};
    run.addressSpaceLimit = kAddressSpace;
    run.timeout = 60;
    BinaryResult result = RunBinary(run);
    EXPECT_EQ(result.status, 63) << c.what << "\n" << result.err;
    EXPECT_EQ(result.err.substr(0, result.err.find('\n')), "Bad record number.")
        << c.what;
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"SCORES.SCR"});
  }
}

}  // namespace
}  // namespace mq::e2e
