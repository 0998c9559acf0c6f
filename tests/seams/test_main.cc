// mq38util-test: the program as it ships, with the test build's seams put
// between it and the machine: the clock that MQTEST_TIME can fix and speed
// up (test_clock.h) and the file layer's fault decorator
// (fault_file_system.h).
// Built with the tests only, never installed or packaged.
#include "fault_file_system.h"
#include "frame/run.h"
#include "platform/entry.h"
#include "test_clock.h"

int main(int argc, char** argv) {
  return mq::PlatformMain(argc, argv, [](mq::Machine& machine) {
    mq::testing::TestClock clock(machine.clock, machine.environment);
    mq::testing::FaultFileSystem files(machine.files, machine.environment,
                                       clock.speed());
    mq::Machine seamed{
        machine.console,    clock, files, machine.identity, machine.environment,
        machine.commandLine};
    return mq::RunUtility(seamed);
  });
}
