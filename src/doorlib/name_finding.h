// How a DOS name's components are found on a system that tells case apart,
// written once for every layer that finds them itself (the POSIX layer's
// paths and held folders, the in-memory fake): each component is looked up
// in the folder the ones before it reached, as it is given, else as the
// one entry there that equals it ignoring case (MatchingName: none, or two
// or more, find nothing). "." and ".." are steps the system takes, as
// given: ".." goes up from the folder reached, and from a folder that is
// not there, or from a file, it goes nowhere. A component that is not
// found, and every one after it, is taken as given, so that a new file
// takes the name as written, in the folders that were found.
#pragma once

#include <string>
#include <vector>

namespace mq {

// One layer's side of the rule: its folders, as it walks them.
class NameSteps {
 public:
  virtual ~NameSteps() = default;
  // Goes from the folder reached to its entry of exactly this name; false,
  // going nowhere, where it has none (or, for "..", where there is no folder
  // to go up from).
  virtual bool Enter(const std::string& name) = 0;
  // The names of the folder reached that equal name ignoring case.
  virtual std::vector<std::string> NamesLike(const std::string& name) = 0;
  // Takes a component that was not found, as given.
  virtual void Pass(const std::string& name) = 0;
};

// One component in the folder reached: true once it is entered, as given
// or as the folder has it.
bool FindComponent(const std::string& component, NameSteps& steps);

// Each component in turn; from the first that is not found on, each is
// passed as given.
void FindComponents(const std::vector<std::string>& components,
                    NameSteps& steps);

}  // namespace mq
