#include "doorlib/write_trust.h"

namespace mq {

std::optional<OtherWriting> FirstOtherWriting(
    const std::vector<PathAccess>& chain) {
  for (size_t i = 0; i < chain.size(); ++i) {
    const PathAccess& at = chain[i];
    for (const OtherWriter& who : at.others) {
      // In a sticky folder all others may add entries, never move one.
      if (who.kind == OtherWriter::Kind::kEveryone && at.folder && at.sticky) {
        continue;
      }
      return OtherWriting{at, who};
    }
    if (at.folder && at.sticky && i > 0 && chain[i - 1].owner == 0) break;
  }
  return std::nullopt;
}

}  // namespace mq
