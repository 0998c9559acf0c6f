// Files for tests, held in memory under their names as given, with the
// faults a test may need: locks held by "another process", writes that fail
// part-way, and a log of what was done.
#pragma once

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "doorlib/failure.h"
#include "doorlib/file_system.h"

namespace mq::testing {

class MemoryFileSystem : public FileSystem {
 public:
  std::string Resolve(std::string_view name, Where) override {
    return std::string(name);
  }

  // Names are the whole of a file's identity here: a file is its name, a
  // folder the text before the last separator, in any case.
  NameFacts Identify(std::string_view name) override {
    NameFacts facts;
    facts.path = std::string(name);
    size_t split = name.find_last_of("/\\");
    std::string folder(split == std::string_view::npos ? ""
                                                       : name.substr(0, split));
    for (char& c : folder) c = static_cast<char>(std::toupper(c));
    facts.folder = FileId{0, std::hash<std::string>{}(folder)};
    facts.base = std::string(
        split == std::string_view::npos ? name : name.substr(split + 1));
    if (files.count(facts.path)) {
      facts.file = FileId{1, std::hash<std::string>{}(facts.path)};
    }
    facts.fileOwner = owners.count(facts.path) ? owners[facts.path] : 0;
    facts.folderOwner = owners.count(folder) ? owners[folder] : 0;
    return facts;
  }

  bool Exists(std::string_view name, Where) override {
    return files.count(std::string(name)) != 0;
  }

  std::unique_ptr<InputFile> OpenRead(std::string_view name,
                                      Where where) override {
    log.push_back("read " + std::string(name));
    return std::make_unique<Input>(Bytes(name, where));
  }

  std::unique_ptr<LockedFile> OpenLocked(std::string_view name,
                                         Where) override {
    return std::make_unique<Held>(*this, std::string(name));
  }

  std::unique_ptr<Replacement> Replace(std::string_view name,
                                       std::unique_ptr<LockedFile> lock,
                                       IfMadeMeanwhile ifMade, Where) override {
    log.push_back("replace " + std::string(name));
    return std::make_unique<Output>(*this, std::string(name), std::move(lock),
                                    ifMade);
  }

  void SyncFolders(const std::vector<std::string>& names, Where) override {
    std::string entry = "sync";
    for (const std::string& name : names) entry += " " + name;
    log.push_back(entry);
  }

  void Remove(std::string_view name, Where where) override {
    if (files.erase(std::string(name)) == 0) {
      Fail(code::kFileNotFound, {std::string(name), std::string(name)}, where);
    }
    log.push_back("remove " + std::string(name));
  }

  // Refuses what the real layer refuses by the name alone.
  std::unique_ptr<PlayerFiles> PlayerFilesKeeping(
      const std::vector<std::string>& keep) override {
    return std::make_unique<Players>(*this, keep);
  }

  std::map<std::string, std::string> files;  // name -> contents
  // Owners (user ids) of files, and of folders by their upper-cased text;
  // 0 where none is given.
  std::map<std::string, uint32_t> owners;
  std::vector<std::string> log;  // what was done, in order
  // Lock attempts refused before one succeeds (-1: every one). An attempt
  // that waits is refused as one whose whole wait ran out, at once.
  int lockRefusals = 0;
  long writeFailsAfter = -1;  // bytes a replacement takes before failing
  int16_t writeFailure = code::kDiskFull;
  // Files another writer makes while a replacement of that name is written.
  std::map<std::string, std::string> madeMeanwhile;

 private:
  const std::string& Bytes(std::string_view name, Where where) {
    auto it = files.find(std::string(name));
    if (it == files.end()) {
      Fail(code::kFileNotFound, {std::string(name), std::string(name)}, where);
    }
    return it->second;
  }

  class Input : public InputFile {
   public:
    explicit Input(std::string bytes) : bytes_(std::move(bytes)) {}
    size_t Read(char* buffer, size_t size, Where) override {
      size_t n = bytes_.copy(buffer, size, at_);
      at_ += n;
      return n;
    }

   private:
    std::string bytes_;
    size_t at_ = 0;
  };

  class Held : public LockedFile {
   public:
    Held(MemoryFileSystem& owner, std::string name)
        : owner_(owner), name_(std::move(name)) {}
    void Lock(double waitSeconds, Where where) override {
      std::string waited;
      if (waitSeconds > 0) {
        waited =
            " within " + std::to_string(static_cast<int>(waitSeconds)) + " s";
      }
      if (owner_.lockRefusals != 0) {
        if (owner_.lockRefusals > 0) --owner_.lockRefusals;
        owner_.log.push_back("lock refused " + name_ + waited);
        throw Failure::HeldElsewhere(code::kPermissionDenied, {name_, name_},
                                     where);
      }
      owner_.log.push_back("lock " + name_ + waited);
      locked_ = true;
    }
    std::unique_ptr<InputFile> Read(Where where) override {
      owner_.log.push_back("read " + name_);
      return std::make_unique<Input>(owner_.Bytes(name_, where));
    }
    ~Held() override {
      if (locked_) owner_.log.push_back("unlock " + name_);
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    bool locked_ = false;
  };

  class Output : public Replacement {
   public:
    Output(MemoryFileSystem& owner, std::string name,
           std::unique_ptr<LockedFile> lock, IfMadeMeanwhile ifMade)
        : owner_(owner),
          name_(std::move(name)),
          lock_(std::move(lock)),
          ifMade_(ifMade),
          hadFile_(owner_.files.count(name_) != 0) {}
    void Write(std::string_view bytes, Where where) override {
      if (owner_.writeFailsAfter >= 0 &&
          bytes_.size() + bytes.size() >
              static_cast<size_t>(owner_.writeFailsAfter)) {
        Fail(owner_.writeFailure, {name_, name_}, where);
      }
      bytes_ += bytes;
    }
    void Commit(Where where) override {
      auto made = owner_.madeMeanwhile.find(name_);
      if (made != owner_.madeMeanwhile.end()) {
        owner_.files[name_] = made->second;
        owner_.madeMeanwhile.erase(made);
        if (!hadFile_ && ifMade_ == IfMadeMeanwhile::kGiveWay) {
          Fail(code::kPermissionDenied, {name_, name_}, where);
        }
      }
      owner_.files[name_] = bytes_;
      owner_.log.push_back("commit " + name_);
      lock_.reset();
    }

   private:
    MemoryFileSystem& owner_;
    std::string name_;
    std::string bytes_;
    std::unique_ptr<LockedFile> lock_;
    IfMadeMeanwhile ifMade_;
    bool hadFile_;
  };

  class Players : public PlayerFiles {
   public:
    Players(MemoryFileSystem& owner, std::vector<std::string> keep)
        : owner_(owner), keep_(std::move(keep)) {}
    Removal Remove(std::string_view name) override {
      std::string given(name);
      if (given.empty() || given[0] == '/' || given[0] == '\\' ||
          given.find("..") != std::string::npos) {
        owner_.log.push_back("refuse " + given);
        return Removal::kOutsideTree;
      }
      if (std::find(keep_.begin(), keep_.end(), given) != keep_.end()) {
        owner_.log.push_back("refuse " + given);
        return Removal::kListOrBulletin;
      }
      if (owner_.files.erase(given) == 0) return Removal::kNotFound;
      owner_.log.push_back("remove " + given);
      return Removal::kRemoved;
    }

   private:
    MemoryFileSystem& owner_;
    std::vector<std::string> keep_;
  };
};

}  // namespace mq::testing
