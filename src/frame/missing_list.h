// What a run says of a list that is not there, on the local screen, before
// the create-first message: the name as typed and the path it stands for,
// and why the path leads nowhere.
// - The path keeps the letters as typed from the first part of it that
//   matched nothing on disk: the run upper-cases the name, but a part that
//   is missing has no name on disk of its own to show.
// - The first folder on the way that is missing is named. Where the
//   folder is there, up to five other score files in it are (regular files
//   whose names end in .SCR in any case), from at most 4,096 of its
//   entries and without reading any: the name was most likely misspelt.
#pragma once

#include "doorlib/failure.h"
#include "frame/list_file.h"

namespace mq {

struct RunContext;

// The line or lines; the list with that path, which the run log's line
// names too.
FileRef SayListIsMissing(RunContext& run, const ListFile& list);

}  // namespace mq
