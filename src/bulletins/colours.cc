#include "bulletins/colours.h"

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
  // ESC, CR and LF keep their meaning at a terminal, and byte 0 shows
  // nothing there.
  bool kept = byte < 0x80 && (byte >= 0x20 || byte == 0x00 || byte == 0x1b ||
                              byte == '\r' || byte == '\n');
  return kept ? std::string(1, static_cast<char>(byte))
              : std::string(Cp437Glyph(byte));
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

char* WriteUtf8Ansi(char* at, std::string_view text) {
  static const Encoding kEncoding = EncodingOf(Utf8AnsiOf);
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
