// The help screen: the program's name and version, then the four ways to
// call it, each explained; commandWord (the definition file's name) begins
// each usage line. Reads no key and writes no file.
#pragma once

#include <string_view>

namespace mq {

class Door;

void ShowHelp(Door& door, std::string_view commandWord);

// The lines that follow the help screen for --help: the words newer than
// the screen, in its layout and colours, and last where the whole manual
// is read (manual: "man mq38util").
void ShowNewerWords(Door& door, std::string_view commandWord,
                    std::string_view manual);

}  // namespace mq
