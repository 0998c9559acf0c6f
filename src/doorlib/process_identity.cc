/*
 * Picks the first known nonzero owner, trying the link, the file, then its folder.
 */
#include "doorlib/process_identity.h"

namespace mq {

std::optional<uint32_t> OwnerToActAs(const NameFacts& facts) {
  for (const std::optional<uint32_t>& owner :
       {facts.linkOwner, facts.fileOwner, facts.folderOwner}) {
    if (owner && *owner != 0) return owner;
  }
  return std::nullopt;
}

}  // namespace mq
