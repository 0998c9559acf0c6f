// The rule every writer of a file follows (score file and bulletins alike):
// open the file for writing; under shareMode 1 announce the lock to the
// error handler (expectedError 70, retryCount 0) and lock the whole file,
// waiting through the handler's retry for a lock held elsewhere; when done,
// put the file in place, release the lock and close, and set expectedError
// back to 0. A refused opening is never retried: the lock is announced only
// once the file is open.
#pragma once

#include <string>

#include "doorlib/failure.h"

namespace mq {

class DoorLibrary;
class FileChannel;

void OpenForSharedWrite(DoorLibrary& door, FileChannel& channel,
                        const std::string& name,
                        SourceLine where = __builtin_LINE());

void CloseAfterSharedWrite(DoorLibrary& door, FileChannel& channel,
                           SourceLine where = __builtin_LINE());

}  // namespace mq
