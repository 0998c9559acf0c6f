/*
 * Builds pieces of text for the summary lines of a purge and its preview. The lines that show an
 * entry's name go through AppendShown, which limits its length. The functions return or extend
 * strings and print nothing themselves.
 */
#include "frame/summary_lines.h"

#include "doorlib/text.h"

namespace mq {
namespace {

constexpr size_t kLongestShown = 100;

}  // namespace

void AppendShown(std::string& text, std::string_view name) {
  // A name of exactly 100 characters is shown whole; one of 130 becomes its first 100 and three
  // dots, 103 in all.
  if (name.size() <= kLongestShown) {
    text += name;
  } else {
    text += name.substr(0, kLongestShown);
    text += "...";
  }
}

std::string Shown(std::string_view name) {
  std::string text;
  AppendShown(text, name);
  return text;
}

// Views of whole literals: built as strings, the compiler stores them in
// pieces, and the pieces read as misspelt words to a package checker.
std::string_view WhyNotDeleted(Removal removal) {
  // There is no default case, so a compiler that checks enum switches can point out a new Removal
  // value without words here.
  switch (removal) {
    case Removal::kRemoved:
      return "deleted";
    case Removal::kNotFound:
      return "not found";
    case Removal::kOutsideTree:
      return "outside the folder tree (an absolute name, \"..\", an unmapped "
             "drive or a linked folder)";
    case Removal::kNotRegular:
      return "not a regular file";
    case Removal::kBehindMount:
      return "behind a mount point";
    case Removal::kListOrBulletin:
      return "it is the list, its backup, the run log or a bulletin";
    case Removal::kTemporary:
      return "it is a temporary file of mq38util";
    case Removal::kNameTooLong:
      return "the name is too long";
    case Removal::kRefusedBySystem:
      return "the system refused to delete it";
  }
  return "";
}

void AppendRemovedPlayer(std::string& text, const EntryRecord& entry) {
  AppendShown(text, entry.Name());
  text += ", last played ";
  text += entry.LastPlayed();
  text += '.';
}

std::string UnreadableDateText(const EntryRecord& entry) {
  // This date did not parse, so it can hold any bytes; VisibleText makes control characters
  // readable before they reach a terminal.
  return Shown(entry.Name()) + ": its date \"" +
         VisibleText(entry.LastPlayed()) + "\" cannot be read.";
}

std::string FilesNamed(FileSystem& files,
                       const std::vector<std::string>& names) {
  std::string shown;
  for (const std::string& name : names) {
    // The comma goes before each path but the first, so no names give an empty string.
    shown += (shown.empty() ? "" : ", ") + files.Identify(name).path;
  }
  return shown;
}

}  // namespace mq
