/*
 * Writes the list as one JSON object, a line at a time. WriteFeed first works out the row shape,
 * the column names and both leaders with their periods, then puts out the fields in a fixed order.
 * Texts pass through JsonString; scores and extra values pass through JsonValue, which keeps what
 * JsonNumberOf accepts as a bare number and quotes the rest.
 */
#include "bulletins/feed.h"

#include <cstdio>

#include "bulletins/layout.h"
#include "bulletins/page.h"
#include "bulletins/players.h"
#include "doorlib/code_page.h"
#include "doorlib/date.h"
#include "doorlib/door.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// JSON wants quotes, backslashes and control characters escaped. Only the first two need it here,
// since each control byte turns into its screen graphic.
std::string JsonString(std::string_view text) {
  std::string json = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') json += '\\';
    json += Cp437Glyph(static_cast<unsigned char>(c));
  }
  return json + '"';
}

std::string JsonValue(std::string_view text) {
  return JsonNumberOf(text).value_or(JsonString(text));
}

// A header date as JSON: 2026-02-28, or null where the field spells no
// date.
std::string JsonDate(const std::optional<Date>& date) {
  if (!date) return "null";
  char text[32];
  std::snprintf(text, sizeof text, "\"%04d-%02d-%02d\"", date->Year(),
                date->Month(), date->Day());
  return text;
}

// Goes through day numbers, so month ends need no care: 01-31-2026 and 1 day give 02-01-2026. A
// field that spells no date stays none.
std::optional<Date> DaysAfter(const HeaderDate& date, long days) {
  if (!date.AsDate()) return std::nullopt;
  return Date::OfDayNumber(date.AsDate()->DayNumber() + days);
}

std::string JsonLeader(const Leader& leader, const std::optional<Date>& start,
                       const std::optional<Date>& end) {
  if (NamesNoOne(leader.name)) return "null";
  return "{\"name\": " + JsonString(leader.name) +
         ", \"score\": " + JsonValue(leader.score) +
         ", \"periodStart\": " + JsonDate(start) +
         ", \"periodEnd\": " + JsonDate(end) + "}";
}

}  // namespace

// Works on the text and never converts it, so long numbers keep every digit and "2.50" its last
// zero. Only blanks are trimmed; a tab fails the digit check.
std::optional<std::string> JsonNumberOf(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(' ') - first + 1);
  bool negative = text[0] == '-';
  if (text[0] == '-' || text[0] == '+') text.remove_prefix(1);
  size_t point = text.find('.');
  std::string_view whole = text.substr(0, point);
  std::string_view fraction =
      point == std::string_view::npos ? "" : text.substr(point + 1);
  // The reading rule takes a point only with a digit after it.
  if (point != std::string_view::npos && fraction.empty()) return std::nullopt;
  // A sign alone, or no more than blanks and a sign, is no number.
  if (whole.empty() && fraction.empty()) return std::nullopt;
  for (std::string_view digits : {whole, fraction}) {
    for (char c : digits) {
      if (!IsDigit(c)) return std::nullopt;
    }
  }
  // JSON allows no leading zeros and wants a digit before the point: "007" becomes 7, and the
  // empty whole part of ".5" becomes 0.
  size_t nonZero = whole.find_first_not_of('0');
  whole = nonZero == std::string_view::npos ? "0" : whole.substr(nonZero);
  // A zero loses its minus sign, so "-0.0" gives 0.0.
  bool zero =
      whole == "0" && fraction.find_first_not_of('0') == std::string_view::npos;
  std::string json = negative && !zero ? "-" : "";
  json += whole;
  if (!fraction.empty()) json += "." + std::string(fraction);
  return json;
}

void WriteFeed(LineWriter& out, const ScoreFile& list,
               const ListSettings& settings, const ColourSet&,
               const LeaderSentences&, const LocalTime& posted) {
  const RowShape shape = RowShape::Of(settings);
  const PeriodDates& period = list.header.period;
  std::string columns;
  for (const std::string& name : ExtraColumnNames(list, shape)) {
    columns += (columns.empty() ? "" : ", ") + JsonString(name);
  }
  // A month runs from the day after the prior period's end to the next
  // reset date, its last day; a period of some days from the day of its
  // reset, the prior period's end, to the day before the next reset.
  const bool months = list.header.resetDays == 0;
  // With a prior end of 01-31 and a next reset of 02-28, a month gives 02-01 to 02-28. With 02-10
  // and 03-12, a period of days gives 02-10 to 03-11.
  std::string leader = JsonLeader(
      CurrentLeaderOf(list), DaysAfter(period.priorPeriodEnd, months ? 1 : 0),
      DaysAfter(period.nextResetDate, months ? 0 : -1));
  std::string previous =
      JsonLeader(PriorLeaderOf(list), period.priorPeriodStart.AsDate(),
                 period.priorPeriodEnd.AsDate());

  out.Line("{");
  out.Line("  \"version\": 1,");
  out.Line("  \"title\": " + JsonString(PageTitle(list.titleLine)) + ",");
  out.Line(std::string("  \"kind\": ") +
           (settings.listType == ListType::kLadder ? "\"ladder\""
                                                   : "\"high scores\"") +
           ",");
  out.Line("  \"units\": " + JsonString(settings.units) + ",");
  out.Line("  \"posted\": \"" + Iso8601Text(posted) + "\",");
  out.Line("  \"columns\": [" + columns + "],");
  out.Line("  \"leader\": " + leader + ",");
  out.Line("  \"previousLeader\": " + previous + ",");
  out.Line("  \"entries\": [");
  // Each entry is held back until the next one is known, because JSON takes no comma after the
  // last element. With no players, line stays empty and nothing is written between the brackets.
  std::string line;
  for (const auto& [rank, entry] : PlayersShown(list)) {
    if (!line.empty()) out.Line(line + ",");
    line = "    {\"rank\": " + std::to_string(rank) +
           ", \"name\": " + JsonString(entry->Name()) +
           ", \"score\": " + JsonValue(entry->Score()) + ", \"extra\": [";
    for (int column = 1; column <= shape.extraColumns; ++column) {
      line += (column > 1 ? ", " : "") + JsonValue(entry->Extra(column));
    }
    line += "]}";
  }
  if (!line.empty()) out.Line(line);
  out.Line("  ]");
  out.Line("}");
}

}  // namespace mq
