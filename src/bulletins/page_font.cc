/*
 * Turns the compiled-in WOFF2 bytes into style lines that a page can carry within itself. Base64
 * encodes the byte array as text. PageFontFace sets that text into an @font-face rule and hands
 * callers a reference to the finished lines.
 */
#include "bulletins/page_font.h"

#include <string>

#include "bulletins/page_font_bytes.h"

namespace mq {
namespace {

std::string Base64(const unsigned char* bytes, size_t size) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  text.reserve((size + 2) / 3 * 4);
  // Three bytes make 24 bits, read from the top as four 6-bit digits. In a short last group the
  // missing bytes count as zero, and '=' stands for each digit that would hold none of its bits:
  // the single byte 0x4D gives "TQ==".
  for (size_t at = 0; at < size; at += 3) {
    unsigned long group = static_cast<unsigned long>(bytes[at]) << 16;
    if (at + 1 < size) group |= static_cast<unsigned long>(bytes[at + 1]) << 8;
    if (at + 2 < size) group |= bytes[at + 2];
    text += kDigits[group >> 18 & 63];
    text += kDigits[group >> 12 & 63];
    text += at + 1 < size ? kDigits[group >> 6 & 63] : '=';
    text += at + 2 < size ? kDigits[group & 63] : '=';
  }
  return text;
}

}  // namespace

const std::vector<std::string>& PageFontFace() {
  // Encoded on the first call and kept until the program ends, so later calls do no work. sizeof
  // gives the font's length only because kPageFontBytes is an array, not a pointer.
  static const std::vector<std::string> kLines = {
      "/* The font: DejaVu Sans Mono, cut down to code page 437's characters.",
      "   Copyright (c) 2003 by Bitstream, Inc. All Rights Reserved. Bitstream",
      "   Vera is a trademark of Bitstream, Inc. DejaVu changes are in public",
      "   domain. The font's name records hold its license, the Bitstream Vera",
      "   license: http://dejavu.sourceforge.net/wiki/index.php/License */",
      "@font-face { font-family: \"" + std::string(kPageFontFamily) +
          "\"; src: url(\"data:font/woff2;base64," +
          Base64(kPageFontBytes, sizeof kPageFontBytes) +
          "\") format(\"woff2\"); }"};
  return kLines;
}

}  // namespace mq
