#include "doorlib/temporary_names.h"

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "doorlib/dos_names.h"

namespace mq {
namespace {

constexpr std::string_view kMark = ".mq-";

bool IsRandomPart(std::string_view text) {
  if (text.size() != kTemporaryRandomChars) return false;
  for (char c : text) {
    bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
                 (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

// Lower case only, as %08x prints it. Empty text passes, so the caller fixes the length.
bool IsHexDigits(std::string_view text) {
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

// FNV-1a, 32 bits: short, and the same on every platform.
std::string HashOf(std::string_view base) {
  uint32_t hash = 2166136261u;
  for (char c : base) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  // Eight digits and the terminating zero.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
  return text;
}

}  // namespace

std::string TemporaryPrefix(std::string_view base) {
  std::string prefix = "." + std::string(base) + std::string(kMark);
  // The prefix adds 5 characters and the random part 6: a base of 244 gives exactly 255 and stays
  // plain, 245 gives 256 and is hashed.
  if (prefix.size() + kTemporaryRandomChars <= kLongestName) return prefix;
  return std::string(kMark) + HashOf(base) + "-";
}

std::string TemporaryName(std::string_view base) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // splitmix64 from the clock and where the program was loaded: names
  // that two writers draw at once differ, and a name already taken is
  // drawn again (MakeNew makes a file only where none has the name).
  // std::random_device would ask the processor (CPUID, RDRAND), which a
  // virtual machine answers slowly, for what needs no secrecy.
  static uint64_t state =
      static_cast<uint64_t>(
          std::chrono::steady_clock::now().time_since_epoch().count()) ^
      (static_cast<uint64_t>(
           std::chrono::system_clock::now().time_since_epoch().count())
       << 17) ^
      reinterpret_cast<uintptr_t>(&state);
  state += 0x9e3779b97f4a7c15ULL;
  uint64_t bits = state;
  bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9ULL;
  bits = (bits ^ (bits >> 27)) * 0x94d049bb133111ebULL;
  bits ^= bits >> 31;
  std::string name = TemporaryPrefix(base);
  for (size_t i = 0; i < kTemporaryRandomChars; ++i) {
    name += kAlphabet[bits % (sizeof kAlphabet - 1)];
    bits /= sizeof kAlphabet - 1;
  }
  return name;
}

bool IsTemporaryName(std::string_view name) {
  // Keeps the subtraction below from wrapping around on a short name.
  if (name.size() <= kTemporaryRandomChars) return false;
  std::string_view head = name.substr(0, name.size() - kTemporaryRandomChars);
  if (!IsRandomPart(name.substr(head.size()))) return false;
  // .NAME.mq-XXXXXX
  if (head.size() > kMark.size() + 1 && head.front() == '.' &&
      head.substr(head.size() - kMark.size()) == kMark) {
    return true;
  }
  // .mq-HHHHHHHH-XXXXXX
  return head.size() == kMark.size() + 9 &&
         head.substr(0, kMark.size()) == kMark && head.back() == '-' &&
         IsHexDigits(head.substr(kMark.size(), 8));
}

bool IsTemporaryNameOf(std::string_view name, std::string_view base,
                       bool ignoringCase) {
  std::string prefix = TemporaryPrefix(base);
  if (name.size() != prefix.size() + kTemporaryRandomChars ||
      !IsTemporaryName(name)) {
    return false;
  }
  std::string_view head = name.substr(0, prefix.size());
  return ignoringCase ? SameIgnoringCase(head, prefix) : head == prefix;
}

bool IsLeftoverToClear(bool regular, double ageSeconds, bool lockHeld) {
  constexpr double kDay = 24 * 60 * 60;
  return regular && (lockHeld || ageSeconds > kDay);
}

}  // namespace mq
