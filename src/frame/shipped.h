// What this build's installation puts beside the program, as its messages
// name it: where the whole manual is read, and the folder of the sample
// files (a sample definition file among them). Both are fixed when the
// program is built: man mq38util, and the folder CMake's MQ_SAMPLES gives
// (the Makefile's: /usr/share/doc/mq38util/examples/ for the Debian
// package, the same folder under the prefix of `make install`), else
// examples/ in the source tree; README.txt and examples\ in the Windows
// zip.
#pragma once

#include <string_view>

namespace mq {

std::string_view ManualName();
std::string_view SamplesFolder();

}  // namespace mq
