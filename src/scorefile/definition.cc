#include "scorefile/definition.h"

#include <algorithm>

#include "doorlib/file_system.h"
#include "doorlib/numbers.h"
#include "doorlib/text_file.h"
#include "scorefile/entry_record.h"

namespace mq {

Definition ParseDefinition(std::string_view text, Date today,
                           const FileRef& source, Where where) {
  LineSplitter lines(text);
  std::string_view line;
  auto next = [&] {
    if (!lines.Next(line)) Fail(code::kInputPastEnd, source, where);
    return line;
  };
  Definition definition;
  definition.displayName = next();
  definition.listType = ReadWhole16(next(), where);
  definition.extraFieldCount = ClampedExtraColumns(ReadWhole16(next(), where));
  for (int16_t i = 0; i < definition.extraFieldCount; ++i) {
    ExtraColumn& column = definition.columns[static_cast<size_t>(i)];
    column.name = next();
    column.numeric = ReadWhole16(next(), where) == 1;
  }
  // A field read: blanks skipped, then up to the first comma.
  std::string_view units = next();
  units.remove_prefix(std::min(units.find_first_not_of(' '), units.size()));
  definition.units = units.substr(0, units.find(','));

  definition.recordTail = ",";
  for (const ExtraColumn& column : definition.columns) {
    definition.recordTail += column.numeric ? "0," : ",";
  }
  definition.recordTail += "0,,,,";
  definition.blankRecord = "0," + std::string(kPlaceholderName) +
                           definition.recordTail + today.Text();
  return definition;
}

Definition ReadDefinition(FileSystem& files, std::string_view name, Date today,
                          Where where) {
  // Looked at whole before it is taken: a program file or a stray binary
  // that happens to carry the definition file's name is no definition.
  auto bytes =
      ReadAtMost(*files.OpenRead(name, where), kMostDefinitionBytes, where);
  FileRef source{std::string(name), files.Resolve(name, where)};
  if (!bytes || bytes->find('\0') != std::string::npos) {
    Fail(code::kBadFileMode, source, where);
  }
  return ParseDefinition(*bytes, today, source, where);
}

}  // namespace mq
