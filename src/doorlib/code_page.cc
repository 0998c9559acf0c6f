/*
 * Converts between code page 437 and Unicode, with the characters kept once, as UTF-8 literals.
 * Conversion to UTF-8 appends those literals, conversion to UTF-16 decodes them, and the way back
 * searches the same table, so the directions cannot drift apart. The converters pass bytes below
 * 0x80 through unchanged, control codes included; only the glyph lookup swaps control codes for
 * screen graphics. A separate check tells whether the environment's locale names UTF-8.
 */
#include "doorlib/code_page.h"

#include <array>

namespace mq {
namespace {

// Bytes 128 to 255 of code page 437.
constexpr std::array<const char8_t*, 128> kHighHalf = {
    u8"Ç", u8"ü", u8"é", u8"â", u8"ä", u8"à", u8"å", u8"ç",      u8"ê", u8"ë",
    u8"è", u8"ï", u8"î", u8"ì", u8"Ä", u8"Å", u8"É", u8"æ",      u8"Æ", u8"ô",
    u8"ö", u8"ò", u8"û", u8"ù", u8"ÿ", u8"Ö", u8"Ü", u8"¢",      u8"£", u8"¥",
    u8"₧", u8"ƒ", u8"á", u8"í", u8"ó", u8"ú", u8"ñ", u8"Ñ",      u8"ª", u8"º",
    u8"¿", u8"⌐", u8"¬", u8"½", u8"¼", u8"¡", u8"«", u8"»",      u8"░", u8"▒",
    u8"▓", u8"│", u8"┤", u8"╡", u8"╢", u8"╖", u8"╕", u8"╣",      u8"║", u8"╗",
    u8"╝", u8"╜", u8"╛", u8"┐", u8"└", u8"┴", u8"┬", u8"├",      u8"─", u8"┼",
    u8"╞", u8"╟", u8"╚", u8"╔", u8"╩", u8"╦", u8"╠", u8"═",      u8"╬", u8"╧",
    u8"╨", u8"╤", u8"╥", u8"╙", u8"╘", u8"╒", u8"╓", u8"╫",      u8"╪", u8"┘",
    u8"┌", u8"█", u8"▄", u8"▌", u8"▐", u8"▀", u8"α", u8"ß",      u8"Γ", u8"π",
    u8"Σ", u8"σ", u8"µ", u8"τ", u8"Φ", u8"Θ", u8"Ω", u8"δ",      u8"∞", u8"φ",
    u8"ε", u8"∩", u8"≡", u8"±", u8"≥", u8"≤", u8"⌠", u8"⌡",      u8"÷", u8"≈",
    u8"°", u8"∙", u8"·", u8"√", u8"ⁿ", u8"²", u8"■", u8"\u00A0",
};

// Bytes 0 to 31 as a PC screen shows them.
constexpr std::array<const char8_t*, 32> kControlGraphics = {
    u8" ", u8"☺", u8"☻", u8"♥", u8"♦", u8"♣", u8"♠", u8"•", u8"◘", u8"○", u8"◙",
    u8"♂", u8"♀", u8"♪", u8"♫", u8"☼", u8"►", u8"◄", u8"↕", u8"‼", u8"¶", u8"§",
    u8"▬", u8"↨", u8"↑", u8"↓", u8"→", u8"←", u8"∟", u8"↔", u8"▲", u8"▼",
};

std::string_view Utf8Of(const char8_t* character) {
  return reinterpret_cast<const char*>(character);
}

// The UTF-16 character of a byte of the high half (every one lies in the
// basic plane, so one UTF-8 sequence of two or three bytes).
char16_t HighHalfCharacter(unsigned char byte) {
  // The byte must be 0x80 or more; a smaller one would index outside the table.
  const auto* utf8 =
      reinterpret_cast<const unsigned char*>(kHighHalf[byte - 0x80]);
  // A lead byte below 0xE0 starts a two-byte sequence: Ç is C3 87, so (3 << 6) | 7 gives U+00C7.
  if (utf8[0] < 0xe0)
    return static_cast<char16_t>(((utf8[0] & 0x1f) << 6) | (utf8[1] & 0x3f));
  // Three bytes: █ is E2 96 88, so 0x2000 | 0x580 | 0x08 gives U+2588.
  return static_cast<char16_t>(((utf8[0] & 0x0f) << 12) |
                               ((utf8[1] & 0x3f) << 6) | (utf8[2] & 0x3f));
}

}  // namespace

std::u16string Cp437ToUtf16(std::string_view text) {
  std::u16string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, a high byte is negative and would pass for ASCII without this cast.
    auto byte = static_cast<unsigned char>(c);
    out += byte < 0x80 ? static_cast<char16_t>(byte) : HighHalfCharacter(byte);
  }
  return out;
}

std::string Utf16ToCp437(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each UTF-16 unit is looked up alone, so a surrogate pair becomes two question marks.
  for (char16_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
      continue;
    }
    char byte = '?';
    for (unsigned high = 0x80; high <= 0xff; ++high) {
      if (HighHalfCharacter(static_cast<unsigned char>(high)) == c) {
        byte = static_cast<char>(high);
        break;
      }
    }
    out += byte;
  }
  return out;
}

std::string_view Cp437Glyph(unsigned char byte) {
  static constexpr char kAscii[] =
      " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
      "abcdefghijklmnopqrstuvwxyz{|}~";
  if (byte < 0x20) return Utf8Of(kControlGraphics[byte]);
  // The view points into the static kAscii, so it outlives the call: 'A' (0x41) is at offset 33.
  if (byte < 0x7f) return std::string_view(kAscii + (byte - 0x20), 1);
  if (byte == 0x7f) return Utf8Of(u8"⌂");
  return Utf8Of(kHighHalf[byte - 0x80]);
}

std::string Cp437ToUtf8(std::string_view text) {
  std::string out;
  // Only a lower bound, since a high byte grows to two or three bytes.
  out.reserve(text.size());
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += reinterpret_cast<const char*>(kHighHalf[byte - 0x80]);
    }
  }
  return out;
}

bool LocaleIsUtf8(const Environment& environment) {
  std::string locale;
  // The first variable that is set and not empty decides alone: LC_ALL=C gives false even with
  // LANG=en_US.UTF-8, while an empty LC_ALL is passed over.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    auto it = environment.find(name);
    if (it != environment.end() && !it->second.empty()) {
      locale = it->second;
      break;
    }
  }
  for (char& c : locale) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return locale.find("utf-8") != std::string::npos ||
         locale.find("utf8") != std::string::npos;
}

}  // namespace mq
