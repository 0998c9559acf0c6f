// The fault decorator of the test build (mq38util-test): the real file
// layer, with every operation counted and one of them made to fail with
// the code a real failure of its kind gives, or the process ended there.
// It runs the fault and kill campaign of tests/faults/campaign_test.cc on
// every platform (the LD_PRELOAD shim reaches only POSIX).
//
// Counted, in the order they happen:
//   exists  FileSystem::Exists          open    OpenRead, OpenLocked,
//                                               OpenReadLocked
//   read    InputFile::Read             lock    FileLock::Lock
//   create  Replace, LockedFile::Replace (the temporary file)
//   backup  ReplaceCopy (the temporary file of the list's backup)
//   write   Replacement::Write          commit  Replacement::Commit
//   sync    SyncFolders                 remove  FileSystem::Remove
//   unlink  PlayerFiles::Remove         open    OpenAppend, too
//   append  AppendFile::AppendLine
// (PlayerFiles::Check only looks, and is not counted.)
//
// Settings (environment):
//   MQFAULT_LOG     a file to append "k<TAB>kind<TAB>name" to for each
//                   operation, "fault<TAB>ACTION" after a hit one, and
//                   "end" when the run returns
//   MQFAULT_AT      the operation k (from 1) to hit; unset or 0: none
//   MQFAULT_ACTION  kill (the process ends at once with status 137, as
//                   after SIGKILL), or a failure code, "70held" for one
//                   held by another process (a refused lock or rename); an
//                   unlink that is hit is refused by the system
//   MQFAULT_TIMES   how many operations of the hit one's kind fail, from k
//                   on (default 1; a large number is a lock that never frees)
//   MQTEST_FILE_SIZE_LIMIT  bytes: a write past them fails with "Disk is
//                   full!", as under a file size limit (ulimit -f)
#pragma once

#include <fstream>
#include <string>

#include "doorlib/environment.h"
#include "doorlib/file_system.h"

namespace mq::testing {

class FaultFileSystem : public FileSystem {
 public:
  // speed: the test clock's (test_clock.h), which shortens a lock's wait
  // as it does every pause.
  FaultFileSystem(FileSystem& real, const Environment& environment,
                  double speed = 1);
  ~FaultFileSystem() override;

  std::string Resolve(std::string_view name, Where where) override;
  NameFacts Identify(std::string_view name) override;
  bool Exists(std::string_view name, Where where) override;
  std::unique_ptr<InputFile> OpenRead(std::string_view name,
                                      Where where) override;
  std::unique_ptr<LockedFile> OpenLocked(std::string_view name,
                                         Where where) override;
  std::unique_ptr<FileLock> OpenReadLocked(std::string_view name,
                                           Where where) override;
  std::unique_ptr<Replacement> Replace(std::string_view name,
                                       IfMadeMeanwhile ifMade,
                                       Where where) override;
  std::unique_ptr<Replacement> ReplaceCopy(std::string_view name,
                                           std::string_view original,
                                           Where where) override;
  std::unique_ptr<AppendFile> OpenAppend(std::string_view name,
                                         Where where) override;
  void SyncFolders(const std::vector<std::string>& names, Where where) override;
  void CheckWrite(std::string_view name, WriteCheck check, bool linkReplaced,
                  Where where) override;
  void Remove(std::string_view name, Where where) override;
  std::unique_ptr<PlayerFiles> PlayerFilesKeeping(
      const std::vector<std::string>& keep) override;
  std::vector<std::string> RegularFilesIn(
      std::string_view folder,
      const std::function<bool(std::string_view)>& wanted, size_t most,
      size_t lookAt) override;

  // Counts one operation; true when it is to fail (an unlink), throws the
  // failure for every other kind, and ends the process for a kill.
  bool Hit(const char* kind, std::string_view name, Where where);
  long long sizeLimit() const { return sizeLimit_; }
  double speed() const { return speed_; }

 private:
  FileSystem& real_;
  std::ofstream log_;
  long count_ = 0;
  long at_ = 0;
  std::string action_;
  long times_ = 1;
  long failed_ = 0;
  std::string hitKind_;
  long long sizeLimit_ = -1;
  double speed_;
};

}  // namespace mq::testing
