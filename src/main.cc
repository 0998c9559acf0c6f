// mq38util: the SysOp's maintenance utility for the score files of door
// games. The platform's entry joins the real machine to the run.
#include "frame/run.h"
#include "platform/entry.h"

int main(int argc, char** argv) {
  return mq::PlatformMain(argc, argv, mq::RunUtility);
}
