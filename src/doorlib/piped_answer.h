// How every platform's console reads an answer from input that is not a
// console (answers piped in, one a line): the bytes up to a LF, a CR before
// it dropped, cut to maxKeys characters; nullopt when input ends before a
// single byte.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace mq {

// nextByte gives one byte and true, or false at the end of input.
std::optional<std::string> ReadPipedAnswer(
    const std::function<bool(unsigned char&)>& nextByte, size_t maxKeys);

}  // namespace mq
