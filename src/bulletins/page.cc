#include "bulletins/page.h"

#include <array>

#include "bulletins/writer.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

// The PC text palette, in its order.
constexpr std::array<const char*, 16> kPalette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa",
    "#aa5500", "#aaaaaa", "#555555", "#5555ff", "#55ff55", "#55ffff",
    "#ff5555", "#ff55ff", "#ffff55", "#ffffff"};

std::string Trimmed(std::string_view text, std::string_view trimmed) {
  size_t first = text.find_first_not_of(trimmed);
  if (first == std::string_view::npos) return "";
  size_t last = text.find_last_not_of(trimmed);
  return std::string(text.substr(first, last - first + 1));
}

// The list's text in the page's form.
std::string InPage(const ColourSet& colours, std::string_view text) {
  std::string written(text.size() * colours.listText->mostBytesPerByte, '\0');
  char* end = colours.listText->write(written.data(), text);
  written.resize(static_cast<size_t>(end - written.data()));
  return written;
}

}  // namespace

std::string PageTitle(std::string_view titleLine) {
  size_t open = titleLine.find('[');
  size_t close =
      open == std::string_view::npos ? open : titleLine.find(']', open + 1);
  if (close != std::string_view::npos) {
    return Trimmed(titleLine.substr(open + 1, close - open - 1), " ");
  }
  return Trimmed(titleLine, " =");
}

void WritePage(LineWriter& out, const ScoreFile& list,
               const ListSettings& settings, const ColourSet& colours,
               const LeaderSentences& leaders, const LocalTime& posted) {
  out.Line("<!DOCTYPE html>");
  out.Line("<html lang=\"en\">");
  out.Line("<head>");
  out.Line("<meta charset=\"utf-8\">");
  out.Line("<meta name=\"viewport\" content=\"width=device-width\">");
  out.Line("<title>" + InPage(colours, PageTitle(list.titleLine)) + "</title>");
  out.Line("<style>");
  out.Line("html, body { margin: 0; background: #000000; color: #aaaaaa; }");
  out.Line(
      "pre { width: 80ch; margin: 1em auto; font-family: monospace; "
      "font-size: 16px; line-height: 1.25; }");
  for (size_t colour = 0; colour < kPalette.size(); ++colour) {
    out.Line(".c" + std::to_string(colour) + " { color: " + kPalette[colour] +
             "; }");
  }
  out.Line("</style>");
  out.Line("</head>");
  // A line end straight after <pre> is not part of its text: this one
  // keeps the bulletin's opening empty line. Nothing else stands in the
  // body, so that its text is the bulletin's.
  out.Line("<body><pre>");
  WriteBulletin(out, list, settings, colours, leaders, posted);
  out.Line("</pre></body></html>");
}

}  // namespace mq
