/*
 * Checks JsonNumberOf alone over a table of texts, then the whole output of WriteFeed. The Feed
 * fixture builds a small list, writes it to a file in memory and splits that into lines. The tests
 * pick lines by index (2 the title, 4 the units, 7 and 8 the leaders, entries from 10), so a field
 * added or moved in WriteFeed shifts these numbers and the slice in Entries.
 */
#include "bulletins/feed.h"

#include <gtest/gtest.h>

#include "bulletins/headings.h"
#include "doorlib/testing/memory_file_system.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

// The long run of nines does not fit a 64-bit integer and passes because digits are copied as
// text.
TEST(JsonNumberOf, ANumberAloneByTheReadingRuleInJsonsForm) {
  struct Case {
    const char* text;
    const char* json;  // none: a string
  } cases[] = {
      {"730", "730"},
      {" 730 ", "730"},
      {"-12", "-12"},
      {"+5", "5"},
      {"007", "7"},
      {"0", "0"},
      {"-0", "0"},
      {"2.50", "2.50"},
      {".5", "0.5"},
      {"-0.0", "0.0"},
      {"", nullptr},
      {"  ", nullptr},
      {"-", nullptr},
      {"2.", nullptr},
      {"1e5", nullptr},
      {"12abc", nullptr},
      {"1 2", nullptr},
      {"0x1F", nullptr},
      {"1,5", nullptr},
      {"\t7", nullptr},
      {"99999999999999999999", "99999999999999999999"},
  };
  for (const Case& c : cases) {
    std::optional<std::string> json = JsonNumberOf(c.text);
    if (c.json) {
      EXPECT_EQ(json, std::optional<std::string>(c.json)) << c.text;
    } else {
      EXPECT_EQ(json, std::nullopt) << c.text;
    }
  }
}

// A list of the given entries, bulletinLimit 4, one extra column "Kills"
// (with extras 1), its prior period January.
struct Feed {
  ScoreFile list;
  ListSettings settings;

  explicit Feed(const std::vector<std::string>& entries, int16_t extras = 1) {
    settings.extraFieldCount = extras;
    // Has to be set before the headings are built. ExtraColumnNames gets the list and the row
    // shape but not the settings, so the name reaches the feed by way of the column line.
    settings.columns[0].name = "Kills";
    BulletinHeadings headings =
        BuildBulletinHeadings("Comet Rally", settings, " 7");
    list.titleLine = headings.titleLine;
    list.columnLine = headings.columnLine;
    list.header.bulletinLimit = 4;
    list.header.period.nextResetDate = HeaderDate::Read("02-28-2026");
    list.header.period.priorPeriodEnd = HeaderDate::Read("01-31-2026");
    list.header.period.priorPeriodStart = HeaderDate::Read("01-01-2026");
    // "No Name" stands for an empty place, so the prior leader is null until a test puts another
    // record here.
    list.priorLeaderRecord = "0,No Name,0,,,0,,,,01-20-2026";
    list.SetEntries(entries);
  }
  std::vector<std::string> Lines() {
    testing::MemoryFileSystem files;
    auto replacement =
        files.Replace("F", IfMadeMeanwhile::kGiveWay, Where::Here());
    LineWriter out(*replacement);
    // The empty colours and sentences are enough, as WriteFeed leaves both parameters unused. The
    // time has no offset from UTC, so the posted text ends at the seconds.
    WriteFeed(out, list, settings, {}, {}, LocalTime{2026, 2, 14, 9, 5, 0, {}});
    // The order matters: the lines are flushed into the replacement, then the commit puts it in
    // place as "F", and only then is the file read.
    out.Flush();
    replacement->Commit();
    std::vector<std::string> lines;
    const std::string& file = files.files["F"];
    // Counts on a CR LF after every line, the last included: each line starts two bytes past the
    // end of the one before.
    for (size_t at = 0; at < file.size();) {
      size_t end = file.find("\r\n", at);
      lines.push_back(file.substr(at, end - at));
      at = end + 2;
    }
    return lines;
  }
  // The lines of the entries.
  std::vector<std::string> Entries() {
    std::vector<std::string> lines = Lines();
    // Ten lines stand before the entries, from "{" to the opening of the array, and two after
    // them. A feed without entries has just these twelve, which makes the range empty.
    return {lines.begin() + 10, lines.end() - 2};
  }
};

TEST(WriteFeed, TextsAreCharactersThatNoTerminalOrParserActsOn) {
  // Quotes inside a field are plain characters here, since fields part at commas alone. They and
  // the backslash come out escaped, while ESC, CR, 0x01 and 0x7f come out as graphics.
  Feed feed({"9,\"Q\" \\ \x1b[2J\r\x01\x84\x7f,x \"y\",,,0,,,,02-13-2026"});
  feed.list.titleLine = "==[ R&D <\x1b[2J\x07> ]==";
  // Split in two because a hex escape takes in every hex digit that follows: in one piece, \xe9
  // would swallow the "d".
  feed.settings.units =
      "cr\xe9"
      "dits";
  std::vector<std::string> lines = feed.Lines();
  EXPECT_EQ(lines[2], "  \"title\": \"R&D <\u2190[2J\u2022>\",");
  EXPECT_EQ(lines[4], "  \"units\": \"cr\u0398dits\",");
  EXPECT_EQ(lines[5], "  \"posted\": \"2026-02-14T09:05:00\",");
  EXPECT_EQ(feed.Entries(),
            std::vector<std::string>{
                "    {\"rank\": 1, \"name\": \"\\\"Q\\\" \\\\ "
                "\u2190[2J\u266a\u263a\u00e4\u2302\", \"score\": 9, "
                "\"extra\": [\"x \\\"y\\\"\"]}"});
}

TEST(WriteFeed, TheEntriesTheBulletinsShowWithoutEmptyPlaces) {
  // The limit of 4 counts places, not players. "No Name" and the empty record are left out but
  // keep their places, so Lady Quill has rank 3, and the fifth entry falls past the limit.
  Feed feed({"730,Zorba,212,,,0,,,,02-13-2026", "0,No Name,0,,,0,,,,01-20-2026",
             "12.50,Lady Quill,n/a,,,0,,,,02-10-2026", "",
             "5,Past The Limit,1,,,0,,,,x"});
  EXPECT_EQ(feed.Entries(),
            (std::vector<std::string>{
                "    {\"rank\": 1, \"name\": \"Zorba\", \"score\": 730, "
                "\"extra\": [212]},",
                "    {\"rank\": 3, \"name\": \"Lady Quill\", \"score\": 12.50, "
                "\"extra\": [\"n/a\"]}"}));
  // The two-column rows show no extra column.
  Feed twoColumns({"730,Zorba,212,,,0,,,,02-13-2026"}, 0);
  // RowShape::Of gives this type no extra columns whatever the settings say, so the 212 in the
  // record does not show.
  twoColumns.settings.listType = ListType::kTwoColumn;
  std::vector<std::string> lines = twoColumns.Lines();
  EXPECT_EQ(lines[6], "  \"columns\": [],");
  EXPECT_EQ(twoColumns.Entries(),
            std::vector<std::string>{"    {\"rank\": 1, \"name\": \"Zorba\", "
                                     "\"score\": 730, \"extra\": []}"});
  // None at all.
  Feed none({"730,Zorba,212,,,0,,,,02-13-2026"});
  none.list.header.bulletinLimit = 0;
  EXPECT_EQ(none.Entries(), std::vector<std::string>{});
}

TEST(WriteFeed, TheLeadersAndTheirPeriods) {
  // A month runs to its last day; a period of some days from its reset to
  // the day before the next.
  Feed month({"730,Zorba,212,,,0,,,,02-13-2026"});
  month.list.priorLeaderRecord = "415,Lady Quill,97,,,0,,,,01-30-2026";
  std::vector<std::string> lines = month.Lines();
  EXPECT_EQ(lines[3], "  \"kind\": \"high scores\",");
  EXPECT_EQ(lines[6], "  \"columns\": [\"Kills\"],");
  EXPECT_EQ(lines[7],
            "  \"leader\": {\"name\": \"Zorba\", \"score\": 730, "
            "\"periodStart\": \"2026-02-01\", \"periodEnd\": \"2026-02-28\"},");
  EXPECT_EQ(lines[8],
            "  \"previousLeader\": {\"name\": \"Lady Quill\", \"score\": 415, "
            "\"periodStart\": \"2026-01-01\", \"periodEnd\": \"2026-01-31\"},");

  // A score that is not a number still makes a leader; it is written as a string.
  Feed days({"No score,Zorba,212,,,0,,,,02-13-2026"});
  days.settings.listType = ListType::kLadder;
  // Any value but 0 makes this a period of days. The 30 agrees with the dates, 02-10 to 03-12, but
  // the feed reckons from the dates alone.
  days.list.header.resetDays = 30;
  days.list.header.period.priorPeriodEnd = HeaderDate::Read("02-10-2026");
  days.list.header.period.nextResetDate = HeaderDate::Read("03-12-2026");
  days.list.header.period.priorPeriodStart = HeaderDate::Read("xx");
  days.list.priorLeaderRecord = "3,Old";
  lines = days.Lines();
  EXPECT_EQ(lines[3], "  \"kind\": \"ladder\",");
  EXPECT_EQ(lines[7],
            "  \"leader\": {\"name\": \"Zorba\", \"score\": \"No score\", "
            "\"periodStart\": \"2026-02-10\", \"periodEnd\": \"2026-03-11\"},");
  // A record with one comma names no one; a date field that spells no
  // date is null.
  EXPECT_EQ(lines[8], "  \"previousLeader\": null,");
  // The second comma ends the name field, which is enough to name a leader. The start date "xx"
  // gives null without affecting the end date.
  days.list.priorLeaderRecord = "3,Old,";
  EXPECT_EQ(days.Lines()[8],
            "  \"previousLeader\": {\"name\": \"Old\", \"score\": 3, "
            "\"periodStart\": null, \"periodEnd\": \"2026-02-10\"},");

  // No one leads an empty list, nor one whose first place is empty.
  for (const char* first : {"0,No Name,0,,,0,,,,01-20-2026", ""}) {
    Feed empty({first});
    EXPECT_EQ(empty.Lines()[7], "  \"leader\": null,") << first;
  }
  EXPECT_EQ(Feed({}).Lines()[7], "  \"leader\": null,");
}

}  // namespace
}  // namespace mq
