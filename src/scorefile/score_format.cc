#include "scorefile/score_format.h"

#include <cstdint>
#include <optional>
#include <vector>

#include "doorlib/numbers.h"
#include "doorlib/text.h"
#include "doorlib/text_file.h"

namespace mq {
namespace {

// A well-formed entry: nine commas and a date (mm-dd-yyyy) at the end.
bool IsEntryLine(std::string_view line) {
  // The length test keeps size() - 10 from wrapping below zero.
  if (!EntryRecord(line).IsWellFormed() || line.size() < 10) return false;
  std::string_view date = line.substr(line.size() - 10);
  for (size_t i = 0; i < date.size(); ++i) {
    // Only the shape is tested: dashes at 2 and 5, digits elsewhere, so 99-99-9999 passes too.
    bool dash = i == 2 || i == 5;
    if (dash ? date[i] != '-' : (date[i] < '0' || date[i] > '9')) return false;
  }
  return true;
}

// The note of a count that disagrees with the entry lines found.
std::string CountNote(int16_t headerCount, long entryLines) {
  return "The header counts " + Counted(headerCount, "entry", "entries") +
         "; " + Counted(entryLines, "entry line", "entry lines") +
         (entryLines == 1 ? " was found." : " were found.");
}

// A count that disagrees with the entry lines, refused with a note of the
// header's count and of the entry lines after line 7: the lines the count
// took, and then every line that is a well-formed entry.
[[noreturn]] void FailCount(int16_t headerCount, int16_t entryCount,
                            std::string_view body, const FileRef& file,
                            Where where) {
  LineSplitter lines(body);
  long entryLines = 0;
  long at = 0;
  for (std::string_view line; lines.Next(line);) {
    if (++at <= entryCount || IsEntryLine(line)) ++entryLines;
  }
  throw Failure::Of(code::kBadRecordNumber, file, where)
      .Noting(entryLines == entryCount
                  ? "The header counts " +
                        Counted(headerCount, "entry", "entries") +
                        ", and other lines follow the closing line."
                  : CountNote(headerCount, entryLines));
}

// A file that ends within the entry lines its header counts: the note
// gives the count and the well-formed entries among the lines there are.
[[noreturn]] void FailShortOfEntries(int16_t headerCount, std::string_view body,
                                     const FileRef& file, Where where) {
  LineSplitter lines(body);
  long entryLines = 0;
  for (std::string_view line; lines.Next(line);) {
    if (IsEntryLine(line)) ++entryLines;
  }
  throw Failure::Of(code::kInputPastEnd, file, where)
      .Noting(CountNote(headerCount, entryLines));
}

// A file that ends sooner than its header and its count allow, after
// lines lines.
[[noreturn]] void FailEndsAfter(long lines, const FileRef& file, Where where) {
  throw Failure::Of(code::kInputPastEnd, file, where)
      .Noting(lines == 0
                  ? "The file is empty."
                  : "The file ends after line " + std::to_string(lines) + ".");
}

// The entry lines. Those that follow each other in the text they were read
// from, with CR LF between them, go as one piece: the text already holds
// them as they are written. A piece stays short beside the writer's
// buffer, so that the buffer never grows for one and a flush before one
// leaves little of it unused.
void WriteEntryLines(LineWriter& out, const std::vector<EntryRecord>& entries) {
  constexpr size_t kLongestPiece = 3 * 1024;
  auto address = [](const char* at) { return reinterpret_cast<uintptr_t>(at); };
  for (size_t i = 0; i < entries.size();) {
    const char* start = entries[i].Line().data();
    const char* end = start + entries[i].Line().size();
    for (++i; i < entries.size(); ++i) {
      std::string_view next = entries[i].Line();
      if (address(next.data()) != address(end) + 2 || end[0] != '\r' ||
          end[1] != '\n' ||
          static_cast<size_t>(next.data() + next.size() - start) >
              kLongestPiece) {
        break;
      }
      end = next.data() + next.size();
    }
    out.Line(std::string_view(start, static_cast<size_t>(end - start)));
  }
}

// The count entry lines that come next, each split into its record in the
// same pass that finds its end.
std::vector<EntryRecord> EntryLines(LineSplitter& lines, int16_t count,
                                    const FileRef& source, Where where) {
  std::vector<EntryRecord> entries;
  entries.reserve(static_cast<size_t>(count));
  const std::string_view body = lines.Rest();
  SeparatorMarks commas;
  std::string_view line;
  for (int16_t i = 0; i < count; ++i) {
    if (!lines.Next(line, ',', commas)) {
      FailShortOfEntries(count, body, source, where);
    }
    // As the read refuses it (a text made in memory is not read), and
    // short enough for a record.
    static_assert(kLongestScoreFileLine <= EntryRecord::kLongestLine);
    if (line.size() > kLongestScoreFileLine) {
      Fail(code::kBadRecordNumber, source, where);
    }
    // Made whole, then copied: a record built in the vector's fresh pages
    // would read each page before writing it, and fault on it twice.
    const EntryRecord record(line, commas);
    entries.push_back(record);
  }
  return entries;
}

// The header and the six lines after it.
constexpr size_t kFrameLines = 7;

// A header whose entry count is past 16 bits, refused from the first lines
// as the parse of the whole file would refuse it ("Unknown error."). A
// header that the parse refuses sooner (without twelve fields, or a file
// that ends within its first lines) is left to the parse, which then has
// the whole file.
void RefuseACountPastSixteenBits(std::string_view firstLines,
                                 const FileRef& file, Where where) {
  LineSplitter lines(firstLines);
  std::string_view header;
  std::string_view line;
  if (!lines.Next(header)) return;
  for (size_t i = 1; i < kFrameLines; ++i) {
    if (!lines.Next(line)) return;
  }
  std::vector<std::string_view> fields = HeaderFields(header);
  if (fields.size() == 12 && !Whole16Of(fields[2])) {
    Fail(code::kOverflow, file, where);
  }
}

// What follows the closing line holds only empty lines, and perhaps a DOS
// end-of-file byte, as the last byte or followed by a line end, as editors
// and old tools leave it.
bool OnlyEmptyLines(std::string_view rest) {
  const size_t last = rest.find_last_not_of("\r\n");
  if (last != std::string_view::npos && rest[last] == '\x1a') {
    rest = rest.substr(0, last);
  }
  LineSplitter tail(rest);
  std::string_view line;
  while (tail.Next(line)) {
    if (!line.empty()) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string_view> HeaderFields(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    // Without a further comma, substr takes the rest as the last field. " 99, 10,," gives "99",
    // "10" and two empty fields; blanks after a value are kept.
    size_t comma = line.find(',');
    std::string_view field = line.substr(0, comma);
    size_t first = field.find_first_not_of(' ');
    fields.push_back(first == std::string_view::npos ? std::string_view()
                                                     : field.substr(first));
    if (comma == std::string_view::npos) return fields;
    line.remove_prefix(comma + 1);
  }
}

FileText ReadScoreFileText(InputFile& input, const FileRef& source,
                           Where where) {
  TextReader reader(input, kLongestScoreFileLine, source, where);
  RefuseACountPastSixteenBits(reader.ReadLines(kFrameLines), source, where);
  return reader.ReadRest();
}

ScoreFile ParseScoreFile(FileText text, const FileRef& source, Where where) {
  ScoreFile file;
  LineSplitter lines(text.View());
  std::string_view line;
  long linesRead = 0;  // before the entry lines, and the closing line
  auto next = [&] {
    if (!lines.Next(line)) FailEndsAfter(linesRead, source, where);
    ++linesRead;
    return line;
  };
  auto number = [&](std::string_view field) {
    std::optional<int16_t> whole = Whole16Of(field);
    if (!whole) Fail(code::kOverflow, source, where);
    return *whole;
  };
  std::vector<std::string_view> fields = HeaderFields(next());
  if (fields.size() != 12) {
    throw Failure::Of(code::kBadRecordNumber, source, where)
        .Noting("Line 1 has " +
                Counted(static_cast<long>(fields.size()), "field", "fields") +
                "; a score file's header has 12.");
  }
  for (std::string* textLine : {&file.asciiBulletinPath, &file.ansiBulletinPath,
                                &file.priorLeaderRecord, &file.titleLine,
                                &file.columnLine, &file.ruleLine}) {
    *textLine = next();
  }
  const std::string_view body = lines.Rest();

  ScoreFileHeader& header = file.header;
  header.fileLimit = number(fields[0]);
  header.bulletinLimit = number(fields[1]);
  const int16_t headerCount = number(fields[2]);
  const int16_t entryCount = headerCount < 0 ? int16_t{0} : headerCount;
  header.resetDays = number(fields[8]);
  header.fixedBulletin = number(fields[3]);
  header.uniqueNames = number(fields[4]);
  header.doorFlag = Whole16Of(fields[5]);
  header.extraFieldCount = Whole16Of(fields[6]);
  header.asciiOnly = Whole16Of(fields[7]);
  header.period = {HeaderDate::Read(fields[9]), HeaderDate::Read(fields[10]),
                   HeaderDate::Read(fields[11])};

  file.entries = EntryLines(lines, entryCount, source, where);
  linesRead += entryCount;
  file.closingLine = next();
  if (IsEntryLine(file.closingLine) || !OnlyEmptyLines(lines.Rest())) {
    FailCount(headerCount, entryCount, body, source, where);
  }
  file.text = std::move(text);
  return file;
}

std::string HeaderLine(const ScoreFile& file, const ListSettings& settings) {
  const ScoreFileHeader& header = file.header;
  std::string line;
  for (long number : {static_cast<long>(header.fileLimit),
                      static_cast<long>(header.bulletinLimit),
                      static_cast<long>(file.entries.size()),
                      static_cast<long>(header.fixedBulletin),
                      static_cast<long>(header.uniqueNames),
                      static_cast<long>(settings.doorFlag),
                      static_cast<long>(settings.extraFieldCount),
                      static_cast<long>(settings.asciiOnly),
                      static_cast<long>(header.resetDays)}) {
    line += NumberText(number);
    line += ',';
  }
  line += header.period.nextResetDate.Text() + "," +
          header.period.priorPeriodEnd.Text() + "," +
          header.period.priorPeriodStart.Text();
  return line;
}

void WriteScoreFile(LineWriter& out, const ScoreFile& file,
                    const ListSettings& settings) {
  out.Line(HeaderLine(file, settings));
  for (const std::string* line :
       {&file.asciiBulletinPath, &file.ansiBulletinPath,
        &file.priorLeaderRecord, &file.titleLine, &file.columnLine,
        &file.ruleLine}) {
    out.Line(*line);
  }
  WriteEntryLines(out, file.entries);
  out.Line(file.closingLine);
}

}  // namespace mq
