#include "doorlib/shared_write.h"

#include "doorlib/door_library.h"
#include "doorlib/error_handler.h"
#include "doorlib/file_channel.h"

namespace mq {

void OpenForSharedWrite(DoorLibrary& door, FileChannel& channel,
                        const std::string& name, SourceLine where) {
  SharedBlock& block = door.block();
  channel.Close(where);
  channel.OpenForWrite(name, where);
  if (block.shareMode == 1) {
    block.expectedError = code::kPermissionDenied;
    block.retryCount = 0;
    Attempt(door, [&] { channel.Lock(where); });
  }
}

void CloseAfterSharedWrite(DoorLibrary& door, FileChannel& channel,
                           SourceLine where) {
  channel.Close(where);
  door.block().expectedError = 0;
}

}  // namespace mq
