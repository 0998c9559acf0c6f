// The process environment, as the platform's entry collects it.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace mq {

using Environment = std::map<std::string, std::string, std::less<>>;

// The value of a variable, or nullptr when it is unset or empty: an empty
// variable counts as unset everywhere.
inline const std::string* SettingOf(const Environment& environment,
                                    std::string_view name) {
  auto it = environment.find(name);
  if (it == environment.end() || it->second.empty()) return nullptr;
  return &it->second;
}

}  // namespace mq
