#include "frame/run_log.h"

#include <cstdio>

#include "doorlib/code_page.h"
#include "doorlib/door.h"
#include "doorlib/text.h"

namespace mq {
namespace {

// A field of the line as a UTF-8 console shows it: a tab or a line end
// inside it, which would split the line, a blank; another control
// character as VisibleText shows it; bytes 128 to 255 as their code page
// 437 characters.
std::string Field(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\r' || c == '\n') c = ' ';
  }
  return Cp437ToUtf8(VisibleText(text));
}

std::string DateAndTime(const LocalTime& time) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", time.year,
                time.month, time.day, time.hour, time.minute, time.second);
  return text;
}

// "Permission denied. The file: SCORES.SCR (/srv/bbs/SCORES.SCR)."
std::string FailureText(const Failure& failure) {
  std::string text(FailureMessage(failure.code));
  if (!failure.file.given.empty()) {
    text += " The file: " + NamedFile(failure.file) + ".";
  }
  return text;
}

}  // namespace

RunLog::RunLog(const std::string* name, std::string typedList,
               std::string typedAction)
    : name_(name ? *name : ""),
      list_(std::move(typedList)),
      action_(std::move(typedAction)) {}

std::optional<std::string> RunLog::Open(FileSystem& files,
                                        const std::vector<RunFile>& others) {
  if (name_.empty()) return std::nullopt;
  if (std::optional<std::string> collision =
          CollisionOf(files, name_, others)) {
    unwritable_ = " " + name_ + ": it stands for " + *collision + ".";
    return collision;
  }
  try {
    made_ = !files.Exists(name_);
  } catch (const Failure&) {
    // the opening says why
  }
  try {
    file_ = files.OpenAppend(name_);
  } catch (const Failure& failure) {
    unwritable_ = ": " + FailureText(failure);
  }
  return std::nullopt;
}

const std::string* RunLog::Name() const { return file_ ? &name_ : nullptr; }

const std::string* RunLog::Given() const {
  return name_.empty() ? nullptr : &name_;
}

void RunLog::Resolved(std::string listPath) { list_ = std::move(listPath); }

void RunLog::Add(std::string figure) { figures_.push_back(std::move(figure)); }

void RunLog::Failed(const Failure& failure) { failure_ = FailureText(failure); }

void RunLog::Close(FileSystem& files, std::string why) {
  file_.reset();
  unwritable_ = " " + name_ + ": " + why + ".";
  if (!made_) return;
  try {
    files.Remove(name_);
  } catch (const Failure&) {
    // an empty log left behind costs nothing more
  }
}

void RunLog::Write(Door& door, int status) {
  if (name_.empty()) return;
  if (file_) {
    std::string text;
    for (const std::string& figure : figures_) {
      text += (text.empty() ? "" : ", ") + figure;
    }
    if (!failure_.empty()) text += (text.empty() ? "" : "; ") + failure_;
    try {
      file_->AppendLine(DateAndTime(door.Now()) + "\t" + Field(list_) + "\t" +
                        Field(action_) + "\tstatus " + std::to_string(status) +
                        "\t" + Field(text));
      return;
    } catch (const Failure& failure) {
      unwritable_ = ": " + FailureText(failure);
    }
  }
  door.ShowLocal("mq38util: warning: no line was written to the run log" +
                 unwritable_);
}

}  // namespace mq
