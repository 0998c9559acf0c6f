// Reads a fixture file of tests/fixtures byte for byte.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace mq::testing {

inline std::string Fixture(const std::string& name) {
  std::ifstream file(std::string(MQ_SOURCE_DIR) + "/tests/fixtures/" + name,
                     std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

}  // namespace mq::testing
