#include "bulletins/page.h"

#include <array>

#include "bulletins/page_font.h"
#include "bulletins/players.h"
#include "bulletins/writer.h"
#include "doorlib/door.h"
#include "doorlib/text.h"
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

// The style. The drawing is 80 columns of the embedded font at the
// visitor's own text size (1rem), one row a line (line-height 1, so that
// block and box characters meet), and scrolls sideways in its own box
// where the window is narrower: 80 columns of DejaVu Sans Mono are 48.16
// times the text size. There the table is shown under it, at the same
// size; on a wider window it is hidden from the eye alone, with the clip
// rule, so that a screen reader still reads it.
void WriteStyle(LineWriter& out) {
  out.Line("<style>");
  for (const std::string& line : PageFontFace()) out.Line(line);
  out.Line(":root { color-scheme: dark; }");
  out.Line("html, body { margin: 0; background: #000000; color: #aaaaaa; }");
  out.Line("body { font: 1rem/1.25 \"" + std::string(kPageFontFamily) +
           "\", monospace; }");
  out.Line(".board { overflow-x: auto; }");
  out.Line(
      "pre { width: 80ch; margin: 1em auto; font: inherit; "
      "line-height: 1; }");
  out.Line(
      ".list { position: absolute; width: 1px; height: 1px; margin: -1px; "
      "padding: 0; border: 0; overflow: hidden; clip: rect(0 0 0 0); "
      "clip-path: inset(50%); white-space: nowrap; }");
  out.Line(
      "@media (max-width: 48.2em) { .list { position: static; width: auto; "
      "height: auto; margin: 0 1em 1em; overflow: visible; clip: auto; "
      "clip-path: none; white-space: normal; overflow-wrap: anywhere; } }");
  out.Line("h1 { font-size: 1.25em; color: #ffffff; }");
  out.Line("table { border-collapse: collapse; }");
  out.Line(
      "th, td { padding: 0.25em 0.5em; text-align: left; "
      "vertical-align: top; }");
  out.Line(
      "th { color: #ffffff; } td { color: #55ff55; } td.n { "
      "text-align: right; color: #ffffff; }");
  for (size_t colour = 0; colour < kPalette.size(); ++colour) {
    out.Line(".c" + std::to_string(colour) + " { color: " + kPalette[colour] +
             "; }");
  }
  out.Line("</style>");
}

// A header cell of a column, or a data cell; numbers align right.
std::string Cell(bool head, const std::string& text, bool number) {
  return std::string(head ? "<th scope=\"col\"" : "<td") +
         (number ? " class=\"n\">" : ">") + text + (head ? "</th>" : "</td>");
}

// The same list for a screen reader, and for a phone under the drawing:
// the title, the posted time, the leader sentences and a table of the
// players the bulletins show, each with its rank, name, score and extra
// values under the columns' names.
void WriteList(LineWriter& out, const ScoreFile& list,
               const ListSettings& settings, const ColourSet& colours,
               const LeaderSentences& leaders, const LocalTime& posted) {
  auto text = [&](std::string_view from) { return InPage(colours, from); };
  out.Line("<div class=\"list\">");
  out.Line("<h1>" + text(PageTitle(list.titleLine)) + "</h1>");
  out.Line("<p>Posted <time datetime=\"" + Iso8601Text(posted) + "\">" +
           PostedText(posted) + "</time></p>");
  out.Line("<p>" + text(Trimmed(leaders.currentLeaderLine, " ")) + " " +
           text(Trimmed(leaders.currentLeaderScoreLine, " ")) + "</p>");
  out.Line("<p>" + text(Trimmed(leaders.priorLeaderLine, " ")) + " " +
           text(Trimmed(leaders.priorLeaderScoreLine, " ")) + "</p>");
  const RowShape shape = RowShape::Of(settings);
  std::string head = "<thead><tr>" + Cell(true, "Rank", true) +
                     Cell(true, "Name", false) + Cell(true, "Score", true);
  for (const std::string& name : ExtraColumnNames(list, shape)) {
    head += Cell(true, text(name), true);
  }
  out.Line("<table>");
  out.Line(head + "</tr></thead>");
  out.Line("<tbody>");
  for (const auto& [rank, entry] : PlayersShown(list)) {
    std::string row = "<tr>" + Cell(false, std::to_string(rank), true) +
                      Cell(false, text(entry->Name()), false) +
                      Cell(false, text(entry->Score()), true);
    for (int column = 1; column <= shape.extraColumns; ++column) {
      row += Cell(false, text(entry->Extra(column)), true);
    }
    out.Line(row + "</tr>");
  }
  out.Line("</tbody>");
  out.Line("</table>");
  out.Line("</div>");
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
  // An empty icon: the browser asks the server for no /favicon.ico.
  out.Line("<link rel=\"icon\" href=\"data:,\">");
  WriteStyle(out);
  out.Line("</head>");
  out.Line("<body>");
  // A line end straight after <pre> is not part of its text: this one
  // keeps the bulletin's opening empty line. The drawing's text is the
  // bulletin's, and a screen reader passes it by for the list after it.
  out.Line("<div class=\"board\" aria-hidden=\"true\"><pre>");
  WriteBulletin(out, list, settings, colours, leaders, posted);
  out.Line("</pre></div>");
  WriteList(out, list, settings, colours, leaders, posted);
  out.Line("</body>");
  out.Line("</html>");
}

}  // namespace mq
