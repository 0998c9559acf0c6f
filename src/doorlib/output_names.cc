/*
 * Looks up each name's facts through Identify and compares those, not the spelling of the names.
 * Both public checks end in CollisionWith, which tries the temporary-name rule first and then the
 * known files in order, so the first match supplies the text.
 */
#include "doorlib/output_names.h"

#include "doorlib/dos_names.h"
#include "doorlib/temporary_names.h"

namespace mq {
namespace {

// Points into the caller's vector, which must outlive it.
struct Known {
  const RunFile* file;
  NameFacts facts;
};

std::string Label(const RunFile& file, const NameFacts& facts) {
  return file.role + ", " + NamedFile({file.name, facts.path});
}

std::optional<std::string> CollisionWith(const NameFacts& output,
                                         const std::vector<Known>& others) {
  if (IsTemporaryName(output.base)) return "a temporary file of mq38util";
  for (const Known& other : others) {
    if (SameFile(output, other.facts)) return Label(*other.file, other.facts);
  }
  return std::nullopt;
}

}  // namespace

bool SameFile(const NameFacts& a, const NameFacts& b) {
  if (a.file && b.file && *a.file == *b.file) return true;
  // Needs no file identity, so it also matches names that lack one; if either folder is unknown,
  // the answer is false.
  return a.folder && b.folder && *a.folder == *b.folder &&
         SameIgnoringCase(a.base, b.base);
}

std::optional<std::string> CollisionOf(FileSystem& files,
                                       std::string_view output,
                                       const std::vector<RunFile>& others) {
  std::vector<Known> known;
  for (const RunFile& other : others) {
    known.push_back({&other, files.Identify(other.name)});
  }
  return CollisionWith(files.Identify(output), known);
}

void RefuseCollidingOutputs(FileSystem& files,
                            const std::vector<RunFile>& runFiles, Where where) {
  std::vector<Known> known;
  for (const RunFile& file : runFiles) {
    known.push_back({&file, files.Identify(file.name)});
  }
  for (size_t i = 0; i < known.size(); ++i) {
    // A guarded file is not checked itself, but later outputs are still compared with it.
    if (!known[i].file->output) continue;
    // Entry 2 is compared with 0 and 1, entry 0 with none, so no file collides with itself.
    std::vector<Known> earlier(known.begin(),
                               known.begin() + static_cast<long>(i));
    std::optional<std::string> collision =
        CollisionWith(known[i].facts, earlier);
    if (!collision) continue;
    throw Failure::Of(code::kBadFileName,
                      {known[i].file->name, known[i].facts.path}, where)
        .Noting("It is " + known[i].file->role + ", and it stands for " +
                *collision + "; nothing was written.");
  }
}

}  // namespace mq
