/*
 * Gives a test a real directory: the constructor claims it, the methods resolve names against it,
 * and the destructor deletes the whole tree.
 */
#include "scratch_folder.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace mq::e2e {

namespace fs = std::filesystem;

ScratchFolder::ScratchFolder() {
  static std::mt19937_64 random{std::random_device{}()};
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = fs::temp_directory_path() /
                         ("mq38util-e2e-" + std::to_string(random() % 1000000));
    // False means the name is already taken, so another number is drawn rather than sharing that
    // folder; other errors throw.
    if (fs::create_directory(candidate)) {
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no scratch folder");
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing from the destructor.
  fs::remove_all(path_, ignored);
}

std::vector<std::string> ScratchFolder::Names() const {
  std::vector<std::string> names;
  for (auto& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration order is unspecified.
  std::sort(names.begin(), names.end());
  return names;
}

void ScratchFolder::Write(const std::string& name,
                          const std::string& bytes) const {
  // Replaces any old content; the temporary stream closes at the semicolon, flushing the bytes.
  std::ofstream(path_ / name, std::ios::binary) << bytes;
}

std::string ScratchFolder::Read(const std::string& name) const {
  // A missing file reads as an empty string; Has tells the two apart.
  std::ifstream file(path_ / name, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool ScratchFolder::Has(const std::string& name) const {
  return fs::exists(path_ / name);
}

void ScratchFolder::Remove(const std::string& name) const {
  fs::remove(path_ / name);
}

}  // namespace mq::e2e
