// The score file's text, read into the model and written from it.
//
// Reading takes the header by field reads (blanks before a field skipped,
// up to the next comma or the line end), lines 2 to 7 and the entry lines
// whole, then the closing line. A file that ends before its closing line is
// "Input past end of file.", with a note of the cause: the header's count
// and the well-formed entry lines found, where it ends within the entry
// lines; else the line it ends after (or that it is empty). A number field
// past 16 bits is "Unknown error." (fields 6 to 8 then read as none,
// header.h). An entry count below 0 reads as 0. A count past 16 bits is
// refused as soon as lines 1 to 7 have been read, before the rest of the
// file. What cannot be read faithfully is refused with "Bad record
// number." before anything is written, since rewriting it would lose
// entries:
// - a header without exactly twelve fields (every later line would be taken
//   one place off), with a note of the fields it has;
// - a count that disagrees with the entry lines, with a note of the count
//   and the entry lines found: after the closing line, anything but empty
//   lines (and one end-of-file byte, 0x1A, as DOS editors leave, alone or
//   followed by a line end) at the end, or a closing line that is itself a
//   well-formed entry (nine commas and a date at the end);
// - a line longer than 64 KiB, which no door or this program writes.
//
// Writing joins the header's fields by single commas, the nine numbers in
// the written number form (" 0", " 10", "-1") and then the three dates,
// each as mm-dd-yyyy or, where the field read spelled no date, as it was
// read (header.h); so a blank follows every comma before a number and none
// precedes a date. Fields 6 to 8 are the run's values.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "doorlib/failure.h"
#include "scorefile/list_settings.h"
#include "scorefile/score_file.h"

namespace mq {

class LineWriter;

inline constexpr size_t kLongestScoreFileLine = 64 * 1024;

// The text of a score file read from input, which is the file source. A
// line longer than kLongestScoreFileLine is refused as soon as it is seen,
// and a header whose entry count is past 16 bits as soon as lines 1 to 7
// are in, since no list that long can be loaded: a long file then costs no
// memory or time before it is refused.
FileText ReadScoreFileText(InputFile& input, const FileRef& source,
                           Where where = Where::Here());

// A failure names the file the text was read from, source.
ScoreFile ParseScoreFile(FileText text, const FileRef& source,
                         Where where = Where::Here());

// The fields of a header line as field reads take them: split at every
// comma, blanks before each skipped.
std::vector<std::string_view> HeaderFields(std::string_view line);

// Line 1.
std::string HeaderLine(const ScoreFile& file, const ListSettings& settings);

// The whole file: lines 1 to 7, the entries and the closing line.
void WriteScoreFile(LineWriter& out, const ScoreFile& file,
                    const ListSettings& settings);

}  // namespace mq
