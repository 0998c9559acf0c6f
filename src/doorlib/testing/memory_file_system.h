// Files for tests, held in memory under their names as given.
#pragma once

#include <map>
#include <string>

#include "doorlib/file_system.h"

namespace mq::testing {

class MemoryFileSystem : public FileSystem {
 public:
  bool Exists(std::string_view name) override {
    return files.count(std::string(name)) != 0;
  }

  std::map<std::string, std::string> files;  // name -> contents
};

}  // namespace mq::testing
