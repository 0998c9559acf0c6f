#include "dialogue/create_first.h"

#include <string>

#include "doorlib/door_library.h"
#include "doorlib/failure.h"

namespace mq {

void ShowCreateFirst(DoorLibrary& door) {
  SharedBlock& block = door.block();
  const std::string& name = block.scoreFileName;
  if (name.size() < 4) Fail(code::kIllegalFunctionCall);
  std::string base = name.substr(0, name.size() - 4);     // DOORNAME
  std::string withDot = name.substr(0, name.size() - 3);  // DOORNAME.
  const std::string lines[] = {
      "Before you can use " + base,
      "you must create the " + name + " file",
      "(ie. " + base + " " + withDot + "CFG /LOCAL).",
  };
  for (const std::string& line : lines) {
    block.displayFlag = 1;
    block.textColour = 7;
    block.pendingText = line;
    door.ShowLine();
  }
  block.pauseSeconds = 4.0;
  door.Pause();
}

}  // namespace mq
