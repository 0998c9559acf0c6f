#include "doorlib/dos_names.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "doorlib/failure.h"

namespace mq {
namespace {

namespace fs = std::filesystem;

class DosNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "dosnames-XXXXXX");
    root_ = ::mkdtemp(pattern.data());
    fs::create_directories(root_ / "Doors" / "Comet");
    std::ofstream(root_ / "Doors" / "Comet" / "scores.scr") << "x";
    std::ofstream(root_ / "Doors" / "twin.txt") << "a";
    std::ofstream(root_ / "Doors" / "TWIN.TXT") << "b";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::string Resolve(std::string_view name) {
    return ResolveDosName(name, DriveMap({{"MQUTIL_DRIVE_C", root_}}));
  }

  fs::path root_;
};

TEST_F(DosNamesTest, ComponentsMatchInAnyCaseThroughTheDriveMap) {
  EXPECT_EQ(Resolve("C:\\DOORS\\COMET\\SCORES.SCR"),
            (root_ / "Doors/Comet/scores.scr").string());
  EXPECT_EQ(Resolve("c:/doors\\comet/Scores.Scr"),
            (root_ / "Doors/Comet/scores.scr").string());
}

TEST_F(DosNamesTest, AMissingOrAmbiguousNameStaysAsGiven) {
  // A new file is created under the name as given, in the matched folder.
  EXPECT_EQ(Resolve("C:\\DOORS\\COMET\\NEW.ASC"),
            (root_ / "Doors/Comet/NEW.ASC").string());
  // Two candidates that differ only in case: neither is chosen.
  EXPECT_EQ(Resolve("C:\\DOORS\\Twin.txt"),
            (root_ / "Doors/Twin.txt").string());
  // An exact name is taken even when a twin exists.
  EXPECT_EQ(Resolve("C:\\DOORS\\twin.txt"),
            (root_ / "Doors/twin.txt").string());
  EXPECT_EQ(Resolve("C:\\NOPE\\COMET\\X"), (root_ / "NOPE/COMET/X").string());
}

TEST_F(DosNamesTest, RelativeNamesStartInTheCurrentFolder) {
  fs::path before = fs::current_path();
  fs::current_path(root_);
  EXPECT_EQ(Resolve("doors\\comet\\SCORES.SCR"), "Doors/Comet/scores.scr");
  fs::current_path(before);
}

TEST_F(DosNamesTest, UnmappedDriveIsPathNotFoundAndBadNamesAreRefused) {
  struct Case {
    std::string name;
    int16_t code;
  } cases[] = {
      {"D:\\SCORES.SCR", code::kPathNotFound},
      {"", code::kBadFileName},
      {std::string("A\0B", 3), code::kBadFileName},
      {"C:", code::kBadFileName},
  };
  for (const Case& c : cases) {
    try {
      Resolve(c.name);
      ADD_FAILURE() << c.name;
    } catch (const Failure& failure) {
      EXPECT_EQ(failure.code, c.code) << c.name;
    }
  }
}

}  // namespace
}  // namespace mq
