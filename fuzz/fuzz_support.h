// Helpers shared by the fuzz targets: the checks that turn a broken property
// into a crash libFuzzer keeps, and the splitting of inputs and outputs into
// lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "doorlib/failure.h"

namespace mq::fuzz {

// Stops the run when a property of the code under test does not hold, so
// that libFuzzer records the input like any other crash.
inline void Expect(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", what);
  std::abort();
}

// A Failure where none may happen is a finding too.
[[noreturn]] inline void UnexpectedFailure(const Failure& failure,
                                           const char* where) {
  std::fprintf(stderr, "unexpected failure %d (source line %u) %s\n",
               failure.code, failure.where.line, where);
  std::abort();
}

inline std::string_view Bytes(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// The input split at LF, each piece without a CR before its LF, as the file
// channel reads lines. A last piece without a line end is kept, even empty.
inline std::vector<std::string> InputLines(std::string_view bytes) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (;;) {
    size_t end = bytes.find('\n', at);
    std::string line(bytes.substr(at, end - at));
    if (end == std::string_view::npos) {
      lines.push_back(std::move(line));
      return lines;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    at = end + 1;
  }
}

// A written file split into its lines, each ended by CR LF. The text of a
// line never holds an LF, so the first CR LF is always its end.
inline std::vector<std::string> WrittenLines(std::string_view file) {
  std::vector<std::string> lines;
  size_t at = 0;
  while (at < file.size()) {
    size_t end = file.find("\r\n", at);
    Expect(end != std::string_view::npos, "a written line ends in CR LF");
    lines.emplace_back(file.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

template <size_t N>
std::string FixtureBytes(const unsigned char (&bytes)[N]) {
  return {reinterpret_cast<const char*>(bytes), N};
}

}  // namespace mq::fuzz
