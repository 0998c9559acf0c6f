// A Windows handle owned for the life of the object, the facts of the file
// it stands for (its identity: volume serial and file index stand in for
// POSIX's device and inode; attributes and kind), and a read at an offset
// through one (platform/file_input.h).
#pragma once

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/file_input.h"
#include "platform/windows/errors.h"

namespace mq {

class Handle {
 public:
  explicit Handle(HANDLE handle = INVALID_HANDLE_VALUE) : handle_(handle) {}
  ~Handle() { Reset(); }
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  Handle(Handle&& other) noexcept : handle_(other.handle_) {
    other.handle_ = INVALID_HANDLE_VALUE;
  }
  Handle& operator=(Handle&& other) noexcept {
    if (this != &other) {
      Reset(other.handle_);
      other.handle_ = INVALID_HANDLE_VALUE;
    }
    return *this;
  }

  HANDLE get() const { return handle_; }
  explicit operator bool() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Reset(HANDLE handle = INVALID_HANDLE_VALUE) {
    if (*this) ::CloseHandle(handle_);
    handle_ = handle;
  }
  // Closes and tells whether the close itself succeeded.
  bool Close() {
    bool closed = !*this || ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
    return closed;
  }

 private:
  HANDLE handle_;
};

inline constexpr DWORD kShareAll =
    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

struct FileFacts {
  DWORD volume = 0;
  uint64_t index = 0;
  DWORD attributes = 0;
  uint64_t size = 0;
  bool onDisk = false;  // a file of a file system, not a device or a pipe

  bool SameFile(const FileFacts& other) const {
    return volume == other.volume && index == other.index;
  }
  bool IsFolder() const { return attributes & FILE_ATTRIBUTE_DIRECTORY; }
  bool IsReparsePoint() const {
    return attributes & FILE_ATTRIBUTE_REPARSE_POINT;
  }
  // A regular file: on disk, neither a folder nor a link.
  bool IsRegular() const { return onDisk && !IsFolder() && !IsReparsePoint(); }
};

// The facts of an open handle; nullopt (GetLastError set) when they cannot
// be had.
inline std::optional<FileFacts> FactsOf(HANDLE handle) {
  FileFacts facts;
  facts.onDisk = ::GetFileType(handle) == FILE_TYPE_DISK;
  if (!facts.onDisk) return facts;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(handle, &info)) return std::nullopt;
  facts.volume = info.dwVolumeSerialNumber;
  facts.index = (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  facts.attributes = info.dwFileAttributes;
  facts.size = (uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  return facts;
}

// What a reader is told of the file it opened (InputFile::Opened).
inline std::optional<OpenedFacts> OpenedOf(HANDLE handle) {
  std::optional<FileFacts> facts = FactsOf(handle);
  if (!facts || !facts->onDisk) return std::nullopt;
  return OpenedFacts{{facts->volume, facts->index}, facts->size};
}

// The facts of the file a path stands for, a link followed; nullopt
// (GetLastError set) when it cannot be opened.
inline std::optional<FileFacts> FactsOfPath(const std::wstring& path) {
  Handle handle(::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll,
                              nullptr, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  if (!handle) return std::nullopt;
  return FactsOf(handle.get());
}

inline size_t ReadAt(HANDLE handle, uint64_t at, char* buffer, size_t size,
                     const FileRef& file, Where where) {
  OVERLAPPED offset{};
  offset.Offset = static_cast<DWORD>(at);
  offset.OffsetHigh = static_cast<DWORD>(at >> 32);
  DWORD got = 0;
  DWORD wanted = static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
  if (!::ReadFile(handle, buffer, wanted, &got, &offset)) {
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    FailWithLastError(file, where);
  }
  return got;
}

using WindowsInput = FileInput<Handle, ReadAt>;

}  // namespace mq
