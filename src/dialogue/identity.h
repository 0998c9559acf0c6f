// The program's name and version as the help screen and the failure report
// show them.
#pragma once

#include <string_view>

namespace mq {

inline constexpr std::string_view kProgramTitle = "Marquil Utility";
inline constexpr std::string_view kProgramVersion = "v3.8";

}  // namespace mq
