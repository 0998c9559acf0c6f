// The web page's font: DejaVu Sans Mono cut down to the characters a PC
// screen shows for the 256 bytes of code page 437, every one of them the
// same width, so that the page's rows line up whatever fonts the visitor's
// browser has. The WOFF2 file and its license are in src/bulletins/font,
// made by scripts/page_font.py; the build compiles the file in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mq {

// The CSS family name the page asks for.
inline constexpr std::string_view kPageFontFamily = "CP437";

// The lines of the style that bring the font in: a comment with its
// copyright notice, then the @font-face rule of kPageFontFamily with the
// WOFF2 file in a data: URL (base64).
const std::vector<std::string>& PageFontFace();

}  // namespace mq
