/*
 * Prints the help text from two constant tables, one for the help screen and one for the newer
 * words. Both functions send their entries through ShowEntry, which sets the layout and colours of
 * a single entry, and add the gaps between entries themselves. A new entry therefore needs only a
 * table row, unless it moves the wide gap in the help screen.
 */
#include "dialogue/help_screen.h"

#include <array>
#include <string>

#include "dialogue/identity.h"
#include "doorlib/door.h"

namespace mq {
namespace {

constexpr int kHeaderColour = 3;
constexpr int kUsageColour = 6;
constexpr int kExplanationColour = 2;

// The usage is joined to the command word with nothing between, hence its leading blank.
struct HelpEntry {
  std::string_view usage;  // follows the command word; begins with a blank
  std::array<std::string_view, 2> explanation;  // the second may be empty
};

// The order matters: the two /CREATE entries come first, and ShowHelp sets its wide gap after the
// second.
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

constexpr std::array<HelpEntry, 2> kNewerEntries = {{
    {" DOORNAME.SCR /PREVIEW:21",
     {"This will show what /PURGE:21 would do now to the file: (DOORNAME.SCR),",
      "name by name and file by file, and change nothing."}},
    {" --version", {"This will show the version of mq38util.", ""}},
}};

// Ends right after the last explanation line, so the caller decides how much space follows.
void ShowEntry(Door& door, std::string_view commandWord,
               const HelpEntry& entry) {
  door.ShowLine(std::string(commandWord) + std::string(entry.usage),
                kUsageColour);
  door.ShowLine();
  for (std::string_view line : entry.explanation) {
    // An empty second explanation is left out, as showing it would add a blank line.
    if (!line.empty()) door.ShowLine(line, kExplanationColour);
  }
}

}  // namespace

void ShowHelp(Door& door, std::string_view commandWord) {
  door.ShowLine(std::string(kProgramTitle) + " " + std::string(kProgramVersion),
                kHeaderColour);
  door.SkipLines(2);
  for (size_t i = 0; i < kEntries.size(); ++i) {
    ShowEntry(door, commandWord, kEntries[i]);
    // Index 1 is the last /CREATE entry, so the wider gap parts creating from purging.
    if (i == 1) {
      door.SkipLines(2);
    } else {
      door.ShowLine();
    }
  }
}

void ShowNewerWords(Door& door, std::string_view commandWord,
                    std::string_view manual) {
  door.ShowLine("Newer words:", kHeaderColour);
  door.ShowLine();
  for (const HelpEntry& entry : kNewerEntries) {
    ShowEntry(door, commandWord, entry);
    door.ShowLine();
  }
  door.ShowLine("The whole manual: " + std::string(manual), kHeaderColour);
}

}  // namespace mq
