#include "doorlib/temporary_names.h"

#include <cstdint>
#include <cstdio>
#include <random>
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
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
  return text;
}

}  // namespace

std::string TemporaryPrefix(std::string_view base) {
  std::string prefix = "." + std::string(base) + std::string(kMark);
  if (prefix.size() + kTemporaryRandomChars <= kLongestName) return prefix;
  return std::string(kMark) + HashOf(base) + "-";
}

std::string TemporaryName(std::string_view base) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<size_t> pick(0, sizeof kAlphabet - 2);
  std::string name = TemporaryPrefix(base);
  for (size_t i = 0; i < kTemporaryRandomChars; ++i) {
    name += kAlphabet[pick(random)];
  }
  return name;
}

bool IsTemporaryName(std::string_view name) {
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
