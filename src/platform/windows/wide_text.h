// The edge between the program's texts (code page 437 bytes, as on DOS) and
// Windows's UTF-16: every name, argument and variable crosses it here.
#pragma once

#include <string>
#include <string_view>

namespace mq {

std::wstring Wide(std::string_view cp437);
std::string Narrow(std::wstring_view wide);
// Upper-cased as Windows compares names that differ only in case.
std::wstring UpperCased(std::wstring text);

}  // namespace mq
