// A folder of a fresh random name under the system's temporary directory,
// the same on every platform, for tests that work on real files: the
// end-to-end tests and the file layer's own.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace mq::e2e {

// A fresh folder under the system's temporary directory, removed at the end.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  void Write(const std::string& name, const std::string& bytes) const;
  std::string Read(const std::string& name) const;
  bool Has(const std::string& name) const;
  void Remove(const std::string& name) const;
  // The names in the folder, sorted (a leftover temporary file shows here).
  std::vector<std::string> Names() const;

 private:
  std::filesystem::path path_;
};

}  // namespace mq::e2e
