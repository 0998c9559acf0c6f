/*
 * Writes a one-row list through WritePage or WriteBulletin into an in-memory file and checks the
 * lines that come out. Lines builds the list, runs the given writer and splits the file, and Find
 * picks a line by its start. The row's name mixes markup characters with control and graphics
 * bytes, so the tests can compare how the HTML, ANSI and UTF-8 ANSI colour sets carry the same
 * text. PageTitle is tested directly on strings.
 */
#include "bulletins/page.h"

#include <gtest/gtest.h>

#include "bulletins/writer.h"
#include "doorlib/testing/memory_file_system.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

// One row of a list whose name and title are hostile, in a set's form.
std::vector<std::string> Lines(const ColourSet& colours,
                               decltype(&WriteBulletin) write) {
  ScoreFile list;
  list.titleLine = "==[ R&D <CUP> ]==";
  list.columnLine = "No.";
  list.closingLine = "=";
  list.header.bulletinLimit = 1;
  // Score first, then the name, which ends at the next comma and so can hold none itself.
  list.SetEntries(
      {"7,<script>alert(1)</script> & \"Q\" \x01\x1b\x7f\xdb,"
       ",,,0,,,,02-13-2026"});
  ListSettings settings;
  LeaderSentences leaders;
  testing::MemoryFileSystem files;
  auto replacement =
      files.Replace("B", IfMadeMeanwhile::kGiveWay, Where::Here());
  LineWriter out(*replacement);
  write(out, list, settings, colours, leaders, "02-14-2026 at 10:15");
  // The writer buffers its lines: they must reach the replacement before Commit puts it in place
  // as "B".
  out.Flush();
  replacement->Commit();
  std::vector<std::string> lines;
  std::string file = files.files["B"];
  // Splits at CR LF and relies on the last line having one too, since end + 2 steps over both
  // bytes.
  for (size_t at = 0; at < file.size();) {
    size_t end = file.find("\r\n", at);
    lines.push_back(file.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string Find(const std::vector<std::string>& lines,
                 std::string_view start) {
  for (const std::string& line : lines) {
    if (line.starts_with(start)) return line;
  }
  // A missing line comes back as a message, so the failed comparison shows which start was looked
  // for.
  return "(no line starts with " + std::string(start) + ")";
}

TEST(WritePage, TheListsTextCannotMakeMarkup) {
  std::vector<std::string> page = Lines(HtmlColours(), WritePage);
  EXPECT_EQ(Find(page, "<title>"), "<title>R&amp;D &lt;CUP&gt;</title>");
  // ESC, DEL and the other control bytes as a PC screen shows them.
  EXPECT_EQ(Find(page, "<span class=\"c14\">"),
            "<span class=\"c14\">" + std::string(18, ' ') +
                " 1. </span><span class=\"c10\">&lt;script&gt;alert(1)&lt;/"
                "script&gt; &amp; &quot;Q&quot; \u263a\u2190\u2302\u2588   " +
                "</span><span class=\"c15\">7</span>");
  // The title is cut at its brackets, one span for each colour, and the blanks inside the brackets
  // stay. The two "=" in the search matter: the closing line has the same colour but a single "=".
  EXPECT_EQ(Find(page, "<span class=\"c13\">=="),
            "<span class=\"c13\">==</span><span class=\"c15\">[</span><span "
            "class=\"c11\"> R&amp;D &lt;CUP&gt; </span><span "
            "class=\"c15\">]</span><span class=\"c13\">==</span>");
  EXPECT_EQ(*(page.end() - 2), "<span class=\"c13\">=</span>");
  EXPECT_EQ(page.front(), "<!DOCTYPE html>");
  EXPECT_EQ(page.back(), "</pre></body></html>");
  // The bulletin's opening empty line stays, after the line end that
  // <pre> drops.
  EXPECT_EQ(Find(page, "<body>"), "<body><pre>");
  auto body = std::find(page.begin(), page.end(), "<body><pre>");
  ASSERT_NE(body, page.end());
  EXPECT_EQ(*(body + 1), "");
  // The name and title are written in more than one place on the page, so every line is searched
  // and not the player's row alone.
  for (const std::string& line : page) {
    EXPECT_EQ(line.find("<script"), std::string::npos) << line;
  }
}

// The two sets take different ways through WriteBulletin: ANSI copies the list's bytes as they
// are, while UTF-8 ANSI converts them through its listText.
TEST(WriteBulletin, TheUtf8AnsiBulletinIsTheAnsiOneInUtf8) {
  std::vector<std::string> ansi = Lines(AnsiColours(), WriteBulletin);
  std::vector<std::string> utf8 = Lines(Utf8AnsiColours(), WriteBulletin);
  ASSERT_EQ(utf8.size(), ansi.size());
  // The name keeps ESC and DEL; its graphics below 0x20 and above 0x7F
  // become their characters.
  EXPECT_EQ(utf8[12], "\x1b[0;1;33m" + std::string(18, ' ') +
                          " 1. \x1b[0;1;32m<script>alert(1)</script> & \"Q\" "
                          "\u263a\x1b\x7f\u2588   \x1b[0;1;37m7");
  // The name's 36 list bytes, 3 blanks and the score's 1 byte make 40. The UTF-8 row has the same
  // 3 blanks although its name takes more bytes, because the blanks are counted before the
  // conversion.
  EXPECT_EQ(ansi[12], "\x1b[0;1;33m" + std::string(18, ' ') +
                          " 1. \x1b[0;1;32m<script>alert(1)</script> & \"Q\" "
                          "\x01\x1b\x7f\xdb   \x1b[0;1;37m7");
  EXPECT_EQ(utf8.back(), ansi.back());
}

TEST(PageTitle, TheNameInTheFirstBracketsOrTheLineWithoutItsRuns) {
  EXPECT_EQ(PageTitle("=====[ COMET RALLY SCOREBOARD ]=====[ BULLETIN # 7 ]="),
            "COMET RALLY SCOREBOARD");
  EXPECT_EQ(PageTitle("== Comet Rally =="), "Comet Rally");
  // Without a closing bracket the whole line is trimmed of blanks and "=" at both ends, and the
  // open bracket stays.
  EXPECT_EQ(PageTitle("==[ unclosed =="), "[ unclosed");
  EXPECT_EQ(PageTitle("[]"), "");
}

}  // namespace
}  // namespace mq
