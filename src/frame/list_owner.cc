#include "frame/list_owner.h"

#include <optional>

#include "frame/run_context.h"

namespace mq {

void ActAsListOwner(RunContext& run, const ListFile& list, Where where) {
  if (!run.identity.IsSuperuser()) return;
  std::optional<uint32_t> owner = OwnerToActAs(list.facts);
  if (!owner) return;
  std::optional<std::string> refused = run.identity.BecomeUser(*owner);
  if (!refused) return;
  throw Failure::Of(code::kPermissionDenied, {list.name, list.facts.path},
                    where)
      .Noting("Run as root, mq38util acts as the list's owner, uid " +
              std::to_string(*owner) +
              ", so that nothing the list names can steer "
              "root's writes; but " +
              *refused + ". Nothing was read or written.");
}

}  // namespace mq
