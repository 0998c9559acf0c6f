/*
 * Tries each component's exact name first, and lists the folder reached only when that fails.
 */
#include "doorlib/name_finding.h"

#include "doorlib/dos_names.h"

namespace mq {

bool FindComponent(const std::string& component, NameSteps& steps) {
  if (steps.Enter(component)) return true;
  if (component == "." || component == "..") return false;
  std::optional<std::string> match =
      MatchingName(component, steps.NamesLike(component));
  // An identical match is the name Enter has just refused.
  return match && *match != component && steps.Enter(*match);
}

void FindComponents(const std::vector<std::string>& components,
                    NameSteps& steps) {
  bool finding = true;
  for (const std::string& component : components) {
    if (finding && FindComponent(component, steps)) continue;
    // With b missing from a/b/c, c is passed without a lookup, or it could match an entry of a.
    finding = false;
    steps.Pass(component);
  }
}

}  // namespace mq
