/*
 * Converts text between code page 437 and Windows wide strings by way of UTF-16, and upper-cases
 * names for comparison.
 */
#include "platform/windows/wide_text.h"

#include <windows.h>

#include "doorlib/code_page.h"

namespace mq {

// Both conversions copy unit by unit, which loses nothing only while the widths agree.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Wide(std::string_view cp437) {
  std::u16string wide = Cp437ToUtf16(cp437);
  return std::wstring(wide.begin(), wide.end());
}

std::string Narrow(std::wstring_view wide) {
  std::u16string text(wide.begin(), wide.end());
  return Utf16ToCp437(text);
}

std::wstring UpperCased(std::wstring text) {
  if (!text.empty()) {
    ::CharUpperBuffW(text.data(), static_cast<DWORD>(text.size()));
  }
  return text;
}

}  // namespace mq
