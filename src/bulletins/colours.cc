#include "bulletins/colours.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "doorlib/code_page.h"
#include "doorlib/palette.h"

namespace mq {
namespace {

// What one byte of the list's text becomes in an encoded form.
struct Encoded {
  std::array<char, 6> bytes{};
  uint8_t size = 0;
};
using Encoding = std::array<Encoded, 256>;

constexpr size_t kMostEncodedBytes = sizeof Encoded::bytes;

Encoding EncodingOf(std::string (*of)(unsigned char byte)) {
  Encoding encoding;
  for (size_t byte = 0; byte < encoding.size(); ++byte) {
    std::string text = of(static_cast<unsigned char>(byte));
    std::memcpy(encoding[byte].bytes.data(), text.data(), text.size());
    encoding[byte].size = static_cast<uint8_t>(text.size());
  }
  return encoding;
}

char* Encode(const Encoding& encoding, char* at, std::string_view text) {
  for (char c : text) {
    const Encoded& encoded = encoding[static_cast<unsigned char>(c)];
    std::memcpy(at, encoded.bytes.data(), encoded.size);
    at += encoded.size;
  }
  return at;
}

std::string Utf8AnsiOf(unsigned char byte) {
  // A line end keeps its meaning; every other byte is the character a PC
  // screen shows for it, so that no byte of the list's text moves the
  // cursor or starts a sequence: ESC shows as ←, CR as ♪, DEL as ⌂ and
  // byte 0 as a blank.
  return byte == '\n' ? std::string(1, '\n') : std::string(Cp437Glyph(byte));
}

// The length of the select-graphic-rendition sequence (ESC "[", digits and
// ";", then "m") at the start of text, or 0 where none stands there.
size_t SgrLength(std::string_view text) {
  if (text.size() < 3 || text[0] != '\x1b' || text[1] != '[') return 0;
  for (size_t at = 2; at < text.size(); ++at) {
    char c = text[at];
    if (c == 'm') return at + 1;
    if (c != ';' && (c < '0' || c > '9')) return 0;
  }
  return 0;
}

std::string HtmlOf(unsigned char byte) {
  switch (byte) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    default:
      // Control bytes would be errors in a page: each is the graphic a
      // PC screen shows for it.
      return std::string(Cp437Glyph(byte));
  }
}

// The list's colour sequences stay, as in the ANSI bulletin; any other
// escape shows as its graphic.
char* WriteUtf8Ansi(char* at, std::string_view text) {
  static const Encoding kEncoding = EncodingOf(Utf8AnsiOf);
  for (size_t escape = text.find('\x1b'); escape != std::string_view::npos;
       escape = text.find('\x1b')) {
    at = Encode(kEncoding, at, text.substr(0, escape));
    text.remove_prefix(escape);
    size_t kept = SgrLength(text);
    if (kept == 0) {
      at = Encode(kEncoding, at, text.substr(0, 1));
      kept = 1;
    } else {
      at = std::copy(text.begin(), text.begin() + static_cast<long>(kept), at);
    }
    text.remove_prefix(kept);
  }
  return Encode(kEncoding, at, text);
}

char* WriteHtml(char* at, std::string_view text) {
  static const Encoding kEncoding = EncodingOf(HtmlOf);
  return Encode(kEncoding, at, text);
}

constexpr ListTextForm kUtf8AnsiText{WriteUtf8Ansi, kMostEncodedBytes};
constexpr ListTextForm kHtmlText{WriteHtml, kMostEncodedBytes};

}  // namespace

ColourSet PlainColours() { return {}; }

ColourSet AtColours() {
  static constexpr char kHex[] = "0123456789ABCDEF";
  ColourSet set;
  // The array's sixteen entries fit one hex digit: index 10 gives "@X0A".
  for (size_t colour = 0; colour < set.codes.size(); ++colour) {
    set.codes[colour] = std::string("@X0") + kHex[colour];
  }
  return set;
}

ColourSet AnsiColours() {
  ColourSet set;
  for (size_t colour = 0; colour < set.codes.size(); ++colour) {
    set.codes[colour] = AnsiColourCode(static_cast<int>(colour), "\x1b");
  }
  set.end = "\x1b[0m";
  return set;
}

ColourSet Utf8AnsiColours() {
  ColourSet set = AnsiColours();
  set.listText = &kUtf8AnsiText;
  return set;
}

ColourSet HtmlColours() {
  ColourSet set;
  for (size_t colour = 0; colour < set.codes.size(); ++colour) {
    set.codes[colour] = "<span class=\"c" + std::to_string(colour) + "\">";
  }
  set.close = "</span>";
  set.listText = &kHtmlText;
  return set;
}

}  // namespace mq
