// Files for tests, held in memory under their names as given, with the
// faults a test may need: locks held by "another process", writes that fail
// part-way, and a log of what was done.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq::testing {

class MemoryFileSystem : public FileSystem {
 public:
  bool Exists(std::string_view name) override {
    return files.count(std::string(name)) != 0;
  }

  std::unique_ptr<InputFile> OpenRead(std::string_view name) override {
    auto it = files.find(std::string(name));
    if (it == files.end()) Fail(code::kFileNotFound, 0);
    log.push_back("read " + it->first);
    return std::make_unique<Input>(it->second);
  }

  std::unique_ptr<Replacement> OpenReplace(std::string_view name) override {
    log.push_back("replace " + std::string(name));
    return std::make_unique<Output>(*this, std::string(name));
  }

  void Remove(std::string_view name) override {
    if (files.erase(std::string(name)) == 0) Fail(code::kFileNotFound, 0);
    log.push_back("remove " + std::string(name));
  }

  // Refuses what the real layer refuses by the name alone.
  Removal RemoveContained(std::string_view name) override {
    std::string given(name);
    if (given.empty() || given[0] == '/' || given[0] == '\\' ||
        given.find("..") != std::string::npos) {
      log.push_back("refuse " + given);
      return Removal::kRefused;
    }
    if (files.erase(given) == 0) return Removal::kMissing;
    log.push_back("remove " + given);
    return Removal::kRemoved;
  }

  bool SameFile(std::string_view a, std::string_view b) override {
    return a == b && Exists(a);
  }

  std::map<std::string, std::string> files;  // name -> contents
  std::vector<std::string> log;              // what was done, in order
  int lockRefusals = 0;       // lock attempts refused before one succeeds
  long writeFailsAfter = -1;  // bytes a replacement takes before failing
  int16_t writeFailure = code::kDiskFull;

 private:
  class Input : public InputFile {
   public:
    explicit Input(std::string bytes) : bytes_(std::move(bytes)) {}
    size_t Read(char* buffer, size_t size) override {
      size_t n = bytes_.copy(buffer, size, at_);
      at_ += n;
      return n;
    }

   private:
    std::string bytes_;
    size_t at_ = 0;
  };

  class Output : public Replacement {
   public:
    Output(MemoryFileSystem& owner, std::string name)
        : owner_(owner), name_(std::move(name)) {}
    void Lock() override {
      if (owner_.lockRefusals != 0) {
        if (owner_.lockRefusals > 0) --owner_.lockRefusals;
        owner_.log.push_back("lock refused " + name_);
        Fail(code::kPermissionDenied, 0);
      }
      owner_.log.push_back("lock " + name_);
    }
    void Write(std::string_view bytes) override {
      if (owner_.writeFailsAfter >= 0 &&
          bytes_.size() + bytes.size() >
              static_cast<size_t>(owner_.writeFailsAfter)) {
        Fail(owner_.writeFailure, 0);
      }
      bytes_ += bytes;
    }
    void Commit() override {
      owner_.files[name_] = bytes_;
      owner_.log.push_back("commit " + name_);
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    std::string bytes_;
  };
};

}  // namespace mq::testing
