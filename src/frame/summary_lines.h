// The words a purge and its preview share: how a summary line shows a name
// from the list, why a player file stays, a removed player, an entry kept
// for its unreadable date, and the files a group of names stands for.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "doorlib/file_system.h"
#include "scorefile/entry_record.h"

namespace mq {

// A name as a summary line shows it: a hostile entry's name of thousands
// of characters would bury the line.
std::string Shown(std::string_view name);
// Adds the name, shown, to the text.
void AppendShown(std::string& text, std::string_view name);
// Why a player file stays.
std::string_view WhyNotDeleted(Removal removal);
inline constexpr std::string_view kMalformedEntry = "its entry is malformed";
// Adds "NAME, last played 01-05-2026." to the text.
void AppendRemovedPlayer(std::string& text, const EntryRecord& entry);
// "NAME: its date "xx-yy-zzzz" cannot be read."
std::string UnreadableDateText(const EntryRecord& entry);
// The files names stand for, joined by commas: where a name is a link, the
// file it leads to.
std::string FilesNamed(FileSystem& files,
                       const std::vector<std::string>& names);

}  // namespace mq
