// The codes written around the coloured pieces of a bulletin: none in a
// plain bulletin, "@X0h" codes for boards whose display files take them,
// ANSI select-graphic-rendition sequences (doorlib/palette.h) after the
// escape character in the ANSI bulletin. Indexes are the sixteen colours of
// the PC text palette.
//
// A set may also close each piece, as markup closes an element: its close
// then stands before every code but the first of a line and at the end of
// every line that holds a code; and it may give the text that comes from
// the list (names, scores, the title, the leader sentences) a form of its
// own, such as another character encoding. The UTF-8 ANSI and HTML sets
// give it one; only the HTML set closes its pieces.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mq {

// The form list text takes in a bulletin whose bytes are not the list's
// own 8-bit text.
struct ListTextForm {
  // Writes text in its form at `at` and gives the end of what it wrote, at
  // most mostBytesPerByte bytes for each byte of text.
  char* (*write)(char* at, std::string_view text);
  size_t mostBytesPerByte;
};

struct ColourSet {
  // At most kLongestCode bytes each, the close written in front.
  std::array<std::string, 16> codes;
  std::string close;
  // Written after the closing line: the ANSI bulletin ends by resetting the
  // colours, so that the caller's terminal is left as it was.
  std::string end;
  // None: the list's bytes are written as they are.
  const ListTextForm* listText = nullptr;

  bool operator==(const ColourSet&) const = default;
};

inline constexpr size_t kLongestCode = 32;

ColourSet PlainColours();
// "@X00" to "@X0F".
ColourSet AtColours();
ColourSet AnsiColours();
// The ANSI set for terminals that speak UTF-8 (SSH callers), whose
// terminals act on far more sequences than a board's: the list's text keeps
// its colour sequences (ESC "[", digits and ";", then "m") and LF; every
// other byte, ESC, CR, DEL and byte 0 included, is the UTF-8 of the
// character a PC screen shows for it (code_page.h), so that the list's
// text cannot set the caller's clipboard or title, make links or clear the
// screen.
ColourSet Utf8AnsiColours();
// Spans of the classes c0 to c15 (page.h), each closed; the list's text in
// UTF-8, every byte as the character a PC screen shows for it, with "&",
// "<", ">" and '"' written as character references, so that no text of
// the list can make markup.
ColourSet HtmlColours();

}  // namespace mq
