// The files one run writes, and the names its writes must never take. A
// bulletin named like the list would replace the list with bulletin text,
// so before anything is written each output of the run is checked against
// every other file of the run: it is refused ("Bad file name specified.")
// when its name stands for another of them, through a link, a mapped drive
// or the same folder and a name equal but for case, or for a temporary file
// of this program. Where a name's facts cannot be had (its folder is
// missing, say) it collides with nothing here, and its write fails later,
// in its own place.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq {

struct RunFile {
  std::string role;    // "the list", "the plain bulletin": for messages
  std::string name;    // as the list, a setting or the operator gives it
  bool output = true;  // written by this run; false: only guarded
};

// Whether two names stand for the same file.
bool SameFile(const NameFacts& a, const NameFacts& b);

// What the output name would overwrite among others: "the list, NAME
// (PATH)", or "a temporary file of mq38util"; nullopt for nothing.
std::optional<std::string> CollisionOf(FileSystem& files,
                                       std::string_view output,
                                       const std::vector<RunFile>& others);

// Fails with "Bad file name specified." for the first output of runFiles
// that stands for a file listed before it (the list comes first, then the
// files in the order the run writes them, so the one refused is the one
// whose write would overwrite the other); the failure names the output,
// and a note what it collides with.
void RefuseCollidingOutputs(FileSystem& files,
                            const std::vector<RunFile>& runFiles,
                            Where where = Where::Here());

}  // namespace mq
