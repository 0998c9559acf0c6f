/*
 * Cuts the score file name into the parts that the message lines need, shows them and pauses.
 */
#include "dialogue/create_first.h"

#include <string>

#include "doorlib/door.h"
#include "doorlib/palette.h"

namespace mq {

void ShowCreateFirst(Door& door, std::string_view scoreFileName,
                     std::string_view note, Where where) {
  std::string name(scoreFileName);
  // The size is unsigned, so size() - 4 would wrap round for a shorter name. The cut goes by
  // length alone and looks for no dot.
  if (name.size() < 4) Fail(code::kIllegalFunctionCall, where);
  std::string base = name.substr(0, name.size() - 4);     // DOORNAME
  std::string withDot = name.substr(0, name.size() - 3);  // DOORNAME.
  door.ShowLine("Before you can use " + base, kMessageColour);
  door.ShowLine("you must create the " + name + " file", kMessageColour);
  door.ShowLine("(ie. " + base + " " + withDot + "CFG /LOCAL).",
                kMessageColour);
  if (!note.empty()) door.ShowLocal(note);
  door.Pause(4.0);
}

}  // namespace mq
