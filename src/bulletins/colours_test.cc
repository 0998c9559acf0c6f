/*
 * Pins the bytes the colour sets hold: the codes and the end of the plain, "@X" and ANSI sets,
 * then the text form of the UTF-8 ANSI set, which the last test calls through the set's listText
 * pointer.
 */
#include "bulletins/colours.h"

#include <gtest/gtest.h>

namespace mq {
namespace {

TEST(Colours, PlainIsEmptyAndAtCodesAreHexDigits) {
  for (const std::string& code : PlainColours().codes) EXPECT_EQ(code, "");
  ColourSet at = AtColours();
  EXPECT_EQ(at.codes[0], "@X00");
  EXPECT_EQ(at.codes[9], "@X09");
  EXPECT_EQ(at.codes[10], "@X0A");
  EXPECT_EQ(at.codes[15], "@X0F");
  EXPECT_EQ(PlainColours().end, "");
  EXPECT_EQ(at.end, "");
}

TEST(Colours, TheAnsiSetMapsThePaletteToSgrNumbers) {
  ColourSet ansi = AnsiColours();
  // The palette keeps blue in bit 0 and red in bit 2, SGR the reverse, so index 1 is 34 and index
  // 4 is 31. From index 8 the same eight return with "1;" for bright.
  const char* expected[] = {"[0;30m",   "[0;34m",   "[0;32m",   "[0;36m",
                            "[0;31m",   "[0;35m",   "[0;33m",   "[0;37m",
                            "[0;1;30m", "[0;1;34m", "[0;1;32m", "[0;1;36m",
                            "[0;1;31m", "[0;1;35m", "[0;1;33m", "[0;1;37m"};
  for (size_t colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(ansi.codes[colour], std::string("\x1b") + expected[colour]);
  }
  EXPECT_EQ(ansi.end, "\x1b[0m");
}

// The list's text in the UTF-8 ANSI bulletin: its colour sequences stay,
// nothing else can reach the terminal as a control.
TEST(Colours, TheUtf8SetKeepsOnlyTheListsColourSequences) {
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"\x1b[1;31mRed\x1b[m", "\x1b[1;31mRed\x1b[m"},
      {"\x1b[2J", "\u2190[2J"},                                  // clear screen
      {"\x1b]52;c;aGk=\x07", "\u2190]52;c;aGk=\u2022"},          // clipboard
      {"\x1b]8;;http://x\x1b\\", "\u2190]8;;http://x\u2190\\"},  // a link
      {"\x1b[1;3", "\u2190[1;3"},                                // cut short
      {"\x1b\x1b[0m", "\u2190\x1b[0m"},
      {"a\rb\nc", "a\u266ab\nc"},
      {std::string("\0\x7f\x84", 3), " \u2302\u00e4"},
  };
  const ListTextForm& form = *Utf8AnsiColours().listText;
  for (const Case& c : cases) {
    // The form writes through a bare pointer with no bound, so the buffer takes the worst case
    // first and is then cut at the returned end: "\x1b[2J" gets 24 bytes and keeps 6.
    std::string written(c.text.size() * form.mostBytesPerByte, '\0');
    written.resize(static_cast<size_t>(form.write(written.data(), c.text) -
                                       written.data()));
    EXPECT_EQ(written, c.shown) << c.shown;
  }
}

}  // namespace
}  // namespace mq
