#include "dialogue/help_screen.h"

#include <array>
#include <string_view>

#include "doorlib/door_library.h"

namespace mq {
namespace {

constexpr int16_t kHeaderColour = 3;
constexpr int16_t kUsageColour = 6;
constexpr int16_t kExplanationColour = 2;

struct HelpEntry {
  std::string_view usage;  // follows the command word; begins with a blank
  std::array<std::string_view, 2> explanation;  // the second may be empty
};

constexpr std::array<HelpEntry, 4> kEntries = {{
    {" DOORNAME.SCR /CREATE",
     {"This will allow you to create the high score file: (DOORNAME.SCR).",
      ""}},
    {" DOORNAME.LDR /CREATE",
     {"This will allow you to create the challenge ladder file: "
      "(DOORNAME.LDR).",
      ""}},
    {" DOORNAME.SCR /PURGE:07",
     {"This will allow you to purge the high score file: (DOORNAME.SCR)",
      "of all names that have NOT used the door in the last (7) days."}},
    {" DOORNAME.LDR /PURGE:21",
     {"This will allow you to purge the challenge ladder file: "
      "(DOORNAME.LDR)",
      "of all names that have NOT used the door in the last (21) days."}},
}};

}  // namespace

void ShowHelp(DoorLibrary& door) {
  SharedBlock& block = door.block();
  door.BeginScreen();
  block.displayFlag = 1;
  block.textColour = kHeaderColour;
  block.pendingText = block.programTitle + " " + block.programVersion;
  door.ShowLine();
  door.SkipLines(2);
  for (size_t i = 0; i < kEntries.size(); ++i) {
    const HelpEntry& entry = kEntries[i];
    block.textColour = kUsageColour;
    block.pendingText = block.definitionFileName + std::string(entry.usage);
    door.ShowLine();
    door.ShowLine();
    for (std::string_view line : entry.explanation) {
      if (line.empty()) continue;
      block.textColour = kExplanationColour;
      block.pendingText = line;
      door.ShowNote();
      door.ShowLine();
    }
    if (i == 1) {
      door.SkipLines(2);
    } else {
      door.ShowLine();
    }
  }
  door.EndScreen();
}

}  // namespace mq
