#include "frame/missing_list.h"

#include <gtest/gtest.h>

#include "frame/test_run.h"

namespace mq {
namespace {

// A missing list is named as typed, where its path keeps the typed letters
// from the first part that matched nothing, with the first missing folder
// or the score files beside it.
TEST(SayListIsMissing, NamesTheMissingFolderOrTheScoreFilesBesideIt) {
  const std::vector<std::string> many = {"A.SCR", "B.SCR", "C.SCR",
                                         "D.SCR", "E.SCR", "F.SCR"};
  struct Case {
    const char* line;
    std::vector<std::string> files;  // in the folder COMET
    const char* said;
  } cases[] = {
      {"cometx/sub/Comet.scr /PURGE:21",
       {"COMET.SCR"},
       "mq38util: cometx/sub/Comet.scr (cometx/sub/Comet.scr) does not exist: "
       "there is no folder cometx; nothing was done.\n"},
      {"comet/comets.scr /PREVIEW:21",
       {"COMET.SCR", "space.scr", "Z.PLR", "SCR", "OLD.SCR/X"},
       "mq38util: comet/comets.scr (COMET/comets.scr) does not exist; nothing "
       "was done.\nmq38util: Score files here: COMET.SCR, space.scr.\n"},
      {"comet/x.scr /PURGE:21", many,
       "mq38util: comet/x.scr (COMET/x.scr) does not exist; nothing was "
       "done.\nmq38util: Score files here: A.SCR, B.SCR, C.SCR, D.SCR, "
       "E.SCR, and more.\n"},
      {"comet/x.scr /PURGE:21",
       {"Z.PLR"},
       "mq38util: comet/x.scr (COMET/x.scr) does not exist; nothing was "
       "done.\n"},
      // Twins that differ in case match neither: the typed name, which one
      // of them has, is not shown for the missing one.
      {"comet/twin.scr /PURGE:21",
       {"twin.scr", "TWIN.scr"},
       "mq38util: comet/twin.scr (COMET/TWIN.SCR) does not exist; nothing was "
       "done.\nmq38util: Score files here: TWIN.scr, twin.scr.\n"},
  };
  for (const Case& c : cases) {
    testing::TestRun r;
    for (const std::string& name : c.files) r.t.files.files["COMET/" + name];
    EXPECT_EQ(r.Run(c.line), 53) << c.line;
    EXPECT_EQ(r.t.console.local, c.said) << c.line;
    EXPECT_EQ(r.t.clock.pauses, std::vector<double>{4.0});
  }
}

}  // namespace
}  // namespace mq
