// What this build's installation puts beside the program, as its messages
// name it: where the whole manual is read, and the folder of the sample
// files (a sample definition file among them). Both are fixed when the
// program is built (CMake's MQ_MANUAL and MQ_SAMPLES): man mq38util and,
// for the Debian package, /usr/share/doc/mq38util/examples/, for `make
// install` the same folder under its prefix, and for a build in the source
// tree examples/ there; README.txt and examples\ in the Windows zip.
#pragma once

#include <string_view>

namespace mq {

std::string_view ManualName();
std::string_view SamplesFolder();

}  // namespace mq
