// A folder that a UNC name reaches as well as its own path, for the tests
// of names on a share (Windows only). Under wine it is a folder in the
// prefix's dosdevices\unc\SERVER\SHARE, which wine reaches as
// \\SERVER\SHARE; on Windows it is a scratch folder reached through this
// machine's administrative share, \\localhost\C$\..., where that is shared.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "scratch_folder.h"

namespace mq::e2e {

class UncShare {
 public:
  UncShare();
  ~UncShare();
  UncShare(const UncShare&) = delete;
  UncShare& operator=(const UncShare&) = delete;

  // False where no share reaches a folder here; the tests then skip.
  bool available() const { return !unc_.empty(); }
  // The folder by its own path, to arrange and inspect its files.
  const std::filesystem::path& path() const { return path_; }
  // The folder by its UNC name, \\SERVER\SHARE, without a last backslash.
  const std::string& unc() const { return unc_; }

 private:
  std::optional<ScratchFolder> scratch_;  // on Windows
  std::filesystem::path path_;
  std::string unc_;
};

}  // namespace mq::e2e
