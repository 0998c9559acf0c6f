#include "scorefile/definition.h"

#include <algorithm>

#include "doorlib/door_library.h"
#include "doorlib/file_channel.h"
#include "doorlib/numbers.h"

namespace mq {
namespace {

constexpr size_t kMostDefinitionBytes = 64 * 1024;

}  // namespace

void ReadDefinition(DoorLibrary& door, FileChannel& channel,
                    Templates& templates) {
  SharedBlock& block = door.block();
  const std::string& name = block.definitionFileName;

  // Look before reading: a program file or a stray binary that happens to
  // carry the definition file's name must not be taken, nor deleted.
  channel.OpenForRead(name);
  auto bytes = channel.ReadRest(kMostDefinitionBytes);
  if (!bytes || bytes->find('\0') != std::string::npos) {
    channel.Close();
    Fail(code::kBadFileMode);
  }

  channel.OpenForRead(name);
  templates.displayName = channel.ReadLine();
  block.listType = ReadWhole16(channel.ReadLine());
  block.extraFieldCount =
      std::clamp<int16_t>(ReadWhole16(channel.ReadLine()), 0, 3);
  for (int16_t k = 1; k <= block.extraFieldCount; ++k) {
    block.extraFieldName[k] = channel.ReadLine();
    block.extraFieldNumeric[k] = ReadWhole16(channel.ReadLine());
  }
  block.units = channel.ReadField();
  channel.Delete(name);

  for (int k = 1; k <= 3; ++k) {
    if (block.extraFieldNumeric[k] == 1) templates.extraFieldDefault[k] = "0";
  }
  templates.recordTail = "," + templates.extraFieldDefault[1] + "," +
                         templates.extraFieldDefault[2] + "," +
                         templates.extraFieldDefault[3] + ",0,,,,";
  templates.blankRecord = "0," + std::string(kPlaceholderName) +
                          templates.recordTail + door.SystemDate();
}

}  // namespace mq
