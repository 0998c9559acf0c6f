// The bulletins: the title rule and the row layout of WriteBulletin.
//
// Input: one byte of settings, then lines (LF or CR LF): the title line,
// priorLeaderRecord, then the entry records, one a list position; the
// bulletin shows every entry. Settings byte: bits 0-1 the extra column count
// (0 to 3), bit 2 asciiOnly, bits 3-4 the list type (0 to 3: 2 is the
// two-column row, 3 a ladder), bit 5 no ANSI bulletin path.
//
// Checked besides memory errors and undefined behaviour, on the plain
// bulletin (no colour codes to tell apart from the text): its line count,
// a title line as long as the stored one and differing from it at most in
// one '#', and every row exactly as wide as its layout, whatever it holds.
// The ANSI and "@X" bulletins have the same line count. Every bulletin
// written the general way (its colour set given a form of list text that
// copies the bytes) is the same as written the direct way. The UTF-8 ANSI
// bulletin is the ANSI one with each byte of its text, but for ESC, CR and
// LF, as a UTF-8 terminal is to show it; the HTML form holds no markup but
// its spans, and with those taken away and its character references read
// back it is the plain bulletin as a PC screen shows it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "bulletins/writer.h"
#include "doorlib/code_page.h"
#include "doorlib/testing/memory_file_system.h"
#include "doorlib/text_file.h"
#include "fuzz_support.h"
#include "scorefile/score_file.h"

namespace {

using mq::fuzz::Expect;

constexpr size_t kFixedLines = 14;  // every line but the rows

void CheckTitle(const std::string& shown, const std::string& stored) {
  Expect(shown.size() == stored.size(),
         "the plain title line is as long as the stored one");
  size_t differences = 0;
  for (size_t i = 0; i < shown.size() && i < stored.size(); ++i) {
    if (shown[i] == stored[i]) continue;
    ++differences;
    Expect(shown[i] == '#', "the plain title differs only by its '#'");
  }
  Expect(differences <= 1, "the plain title differs in one place at most");
}

std::string Bulletin(const mq::ScoreFile& list,
                     const mq::ListSettings& settings,
                     const mq::ColourSet& colours) {
  mq::testing::MemoryFileSystem files;
  try {
    auto replacement =
        files.Replace("B", mq::IfMadeMeanwhile::kGiveWay, mq::Where::Here());
    mq::LineWriter out(*replacement);
    mq::WriteBulletin(out, list, settings, colours,
                      mq::LeaderSentencesOf(list, settings),
                      mq::LocalTime{2026, 2, 14, 10, 15, 0, 60});
    out.Flush();
    replacement->Commit();
  } catch (const mq::Failure& failure) {
    mq::fuzz::UnexpectedFailure(failure, "writing a bulletin to memory");
  }
  return files.files["B"];
}

char* Copied(char* at, std::string_view text) {
  return std::copy(text.begin(), text.end(), at);
}
constexpr mq::ListTextForm kCopied{Copied, 1};

void CheckTheGeneralWay(const mq::ScoreFile& list,
                        const mq::ListSettings& settings,
                        const mq::ColourSet& colours,
                        const std::string& direct) {
  mq::ColourSet general = colours;
  general.listText = &kCopied;
  Expect(Bulletin(list, settings, general) == direct,
         "the general way writes what the direct way writes");
}

// Each byte of the text as its character, but for those kept.
std::string Shown(std::string_view text, bool (*kept)(unsigned char byte)) {
  std::string shown;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    shown += kept(byte) ? std::string(1, c) : std::string(mq::Cp437Glyph(byte));
  }
  return shown;
}

bool PrintableOrLf(unsigned char byte) {
  return (byte >= 0x20 && byte < 0x7f) || byte == '\n';
}
bool NoneKept(unsigned char) { return false; }

// The ANSI bulletin as a UTF-8 terminal is to get it: each line's colour
// sequences (ESC "[", digits and ";", then "m") and its end stay, and
// every other byte is its character.
std::string AtAUtf8Terminal(const std::string& ansi) {
  std::string shown;
  for (const std::string& line : mq::fuzz::WrittenLines(ansi)) {
    size_t at = 0;
    while (at < line.size()) {
      size_t end = line.compare(at, 2, "\x1b[") == 0
                       ? line.find_first_not_of("0123456789;", at + 2)
                       : std::string::npos;
      if (end != std::string::npos && line[end] == 'm') {
        shown += line.substr(at, end + 1 - at);
        at = end + 1;
      } else {
        shown += Shown(line.substr(at, 1), PrintableOrLf);
        ++at;
      }
    }
    shown += "\r\n";
  }
  return shown;
}

// The HTML form's text: its span tags taken away, its four character
// references read back; a '<' or '&' of any other kind fails.
std::string HtmlText(std::string_view html) {
  static constexpr std::string_view kTags[] = {"</span>", "<span class=\"c"};
  static constexpr std::pair<std::string_view, char> kReferences[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}};
  std::string text;
  for (size_t at = 0; at < html.size();) {
    std::string_view rest = html.substr(at);
    if (rest.starts_with(kTags[0])) {
      at += kTags[0].size();
    } else if (rest.starts_with(kTags[1])) {
      at = html.find("\">", at);
      Expect(at != std::string_view::npos, "a span's tag is closed");
      at += 2;
    } else if (rest[0] == '&') {
      size_t before = at;
      for (const auto& [reference, character] : kReferences) {
        if (!rest.starts_with(reference)) continue;
        text += character;
        at += reference.size();
        break;
      }
      Expect(at != before, "an '&' opens one of the four references");
    } else {
      Expect(rest[0] != '<' && rest[0] != '>' && rest[0] != '"',
             "no markup but the spans");
      text += rest[0];
      ++at;
    }
  }
  return text;
}

void CheckTheUtf8Forms(const mq::ScoreFile& list,
                       const mq::ListSettings& settings,
                       const std::string& plain, const std::string& ansi) {
  Expect(
      Bulletin(list, settings, mq::Utf8AnsiColours()) == AtAUtf8Terminal(ansi),
      "the UTF-8 ANSI bulletin is the ANSI one in UTF-8");
  std::vector<std::string> page =
      mq::fuzz::WrittenLines(Bulletin(list, settings, mq::HtmlColours()));
  std::vector<std::string> lines = mq::fuzz::WrittenLines(plain);
  Expect(page.size() == lines.size(), "the page has the bulletin's lines");
  for (size_t i = 0; i < page.size() && i < lines.size(); ++i) {
    Expect(HtmlText(page[i]) == Shown(lines[i], NoneKept),
           "the page's text is the plain bulletin's");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t bits = data[0];
  std::vector<std::string> lines =
      mq::fuzz::InputLines(mq::fuzz::Bytes(data + 1, size - 1));
  if (lines.size() > INT16_MAX - 2) return 0;

  mq::ListSettings settings;
  settings.extraFieldCount = static_cast<int16_t>(bits & 3);
  settings.asciiOnly = static_cast<int16_t>((bits >> 2) & 1);
  settings.listType = mq::ListTypeOf(static_cast<int16_t>((bits >> 3) & 3));

  mq::ScoreFile list;
  list.asciiBulletinPath = "SCORES.ASC";
  if ((bits & 0x20) == 0) list.ansiBulletinPath = "SCORES.ANS";
  list.titleLine = lines[0];
  list.priorLeaderRecord = lines.size() > 1 ? lines[1] : "";
  list.columnLine = "No. Names                             Scores";
  list.ruleLine = "--------------------------------------------";
  if (lines.size() > 2) {
    list.SetEntries(std::vector<std::string>(lines.begin() + 2, lines.end()));
  }
  const size_t entries = list.entries.size();
  list.header.bulletinLimit = static_cast<int16_t>(entries);

  std::vector<mq::BulletinFile> bulletins = mq::BulletinsOf(list, settings);
  Expect(!bulletins.empty() && bulletins[0].path == "SCORES.ASC",
         "the ASCII bulletin comes first");
  const bool ansi = settings.asciiOnly == 0 && !list.ansiBulletinPath.empty();
  Expect(bulletins.size() == (ansi ? 2u : 1u),
         "the ANSI bulletin is written exactly when it is asked for");
  std::string firstText = Bulletin(list, settings, bulletins[0].colours);
  CheckTheGeneralWay(list, settings, bulletins[0].colours, firstText);
  std::vector<std::string> first = mq::fuzz::WrittenLines(firstText);
  Expect(first.size() == kFixedLines + entries,
         "a bulletin has 14 lines and one a position");
  if (ansi) {
    std::string ansiText = Bulletin(list, settings, bulletins[1].colours);
    CheckTheGeneralWay(list, settings, bulletins[1].colours, ansiText);
    Expect(mq::fuzz::WrittenLines(ansiText).size() == first.size(),
           "both bulletins have the same lines");
    CheckTheUtf8Forms(list, settings, firstText, ansiText);
  }
  if (settings.asciiOnly != 0) return 0;

  CheckTitle(first[1], list.titleLine);
  const size_t extras = static_cast<size_t>(settings.extraFieldCount);
  const size_t rowWidth =
      settings.listType == mq::ListType::kTwoColumn ? 79 : 62 + 5 * extras;
  for (size_t i = 0; i < entries; ++i) {
    Expect(first[12 + i].size() == rowWidth,
           "a row is as wide as its layout whatever it holds");
  }
  return 0;
}
