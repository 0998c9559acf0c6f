#include "unc_share.h"

#include <windows.h>

#include <random>

namespace mq::e2e {
namespace {

namespace fs = std::filesystem;

// wine's own calls between its names and the host's; absent on Windows.
using UnixFileName = char*(CDECL*)(const wchar_t*);
using DosFileName = wchar_t*(CDECL*)(const char*);

template <typename Function>
Function Kernel32Call(const char* name) {
  // Through void(*)(), the one cast between function types that is not
  // taken for a mistake.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(
      ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), name)));
}

// The folder wine keeps its UNC names in: dosdevices\unc, beside the
// prefix's drive letters.
std::optional<fs::path> WineUncFolder() {
  auto toUnix = Kernel32Call<UnixFileName>("wine_get_unix_file_name");
  auto toDos = Kernel32Call<DosFileName>("wine_get_dos_file_name");
  if (!toUnix || !toDos) return std::nullopt;
  char* driveC = toUnix(L"C:\\");  // PREFIX/dosdevices/c:/
  if (!driveC) return std::nullopt;
  std::string devices = driveC;
  ::HeapFree(::GetProcessHeap(), 0, driveC);
  size_t at = devices.rfind("/c:");
  if (at == std::string::npos) return std::nullopt;
  wchar_t* folder = toDos((devices.substr(0, at) + "/unc").c_str());
  if (!folder) return std::nullopt;
  fs::path unc(folder);
  ::HeapFree(::GetProcessHeap(), 0, folder);
  return unc;
}

}  // namespace

UncShare::UncShare() {
  if (std::optional<fs::path> wine = WineUncFolder()) {
    static std::mt19937_64 random{std::random_device{}()};
    std::string share = "s" + std::to_string(random() % 1000000000);
    path_ = *wine / "mq38util-test" / share;
    fs::create_directories(path_);
    unc_ = "\\\\mq38util-test\\" + share;
    return;
  }
  scratch_.emplace();
  std::string local = scratch_->path().string();
  if (local.size() < 3 || local[1] != ':') return;
  std::string unc =
      "\\\\localhost\\" + std::string(1, local[0]) + "$" + local.substr(2);
  path_ = scratch_->path();
  if (fs::exists(unc)) unc_ = unc;
}

UncShare::~UncShare() {
  // Under wine the share's folder goes; the server's stays for the next.
  std::error_code ignored;
  if (!scratch_ && !path_.empty()) fs::remove_all(path_, ignored);
}

}  // namespace mq::e2e
