// The names of this program's temporary files: a new file is written beside
// the one it replaces under the name ".NAME.mq-XXXXXX" (six letters or
// digits), which tells which file it belongs to.
#pragma once

#include <string>
#include <string_view>

namespace mq {

// What comes before the six random characters, for the file named base.
std::string TemporaryPrefix(std::string_view base);

}  // namespace mq
