// The console as a person meets it: the built binary in a pseudo-terminal,
// answers typed key by key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <map>
#include <thread>

#include "binary_run.h"

namespace mq::e2e {
namespace {

// A run of the binary on a terminal of its own.
class TerminalRun {
 public:
  TerminalRun(const std::filesystem::path& folder,
              std::vector<std::string> args,
              std::map<std::string, std::string> env) {
    std::vector<std::string> argv = ProgramCommand(MQ38UTIL_BINARY);
    argv.insert(argv.end(), args.begin(), args.end());
    env.emplace("PATH", "/usr/bin:/bin");
    env.emplace("TERM", "xterm");
    env.emplace("ASAN_OPTIONS", "verify_asan_link_order=0");
    std::vector<std::string> envText;
    for (const auto& [name, value] : env) envText.push_back(name + "=" + value);
    for (auto& setting : FakeTimeSettings("@2026-02-14 10:15:00"))
      envText.push_back(setting);
    pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) _exit(126);
      std::vector<char*> a, e;
      for (auto& s : argv) a.push_back(s.data());
      for (auto& s : envText) e.push_back(s.data());
      a.push_back(nullptr);
      e.push_back(nullptr);
      ::execve(a[0], a.data(), e.data());
      _exit(127);
    }
    ::tcgetattr(master_, &before_);
  }
  ~TerminalRun() {
    if (pid_ > 0 && status_ < 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
  }

  // Reads until the screen holds text (after the last mark), or fails.
  bool WaitFor(const std::string& text, double seconds = 15) {
    // The deadline is looked at between reads, and a read waits up to 200 ms, so a failure can
    // come that much late. A quiet terminal (0) keeps the loop going; a closed one (-1) ends it at
    // once.
    auto until = std::chrono::steady_clock::now() +
                 std::chrono::duration<double>(seconds);
    while (screen_.find(text, mark_) == std::string::npos) {
      if (std::chrono::steady_clock::now() > until || ReadSome() < 0) {
        return false;
      }
    }
    // Moving the mark past the match makes a second wait for the same question need a second
    // printing of it.
    mark_ = screen_.find(text, mark_) + text.size();
    return true;
  }
  // Types the keys one at a time, as a person does.
  void Type(const std::string& keys) {
    for (char key : keys) {
      [[maybe_unused]] ssize_t put = ::write(master_, &key, 1);
      // The pause lets the program take each key by itself instead of finding several waiting.
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
  }
  // Puts the keys in the terminal's input at once (typed ahead).
  void TypeAhead(const std::string& keys) {
    [[maybe_unused]] ssize_t put = ::write(master_, keys.data(), keys.size());
  }
  // The exit status; a run still going after 30 seconds is killed (and
  // counts as killed).
  int Wait() {
    // The output is read while waiting: a child that fills the terminal's buffer would block in
    // its write and never exit. ReadSome also paces the loop, so it does not spin.
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() > until) ::kill(pid_, SIGKILL);
      ReadSome();
    }
    // Output written just before the exit can still be in the terminal, so it is drained until
    // nothing more comes.
    while (ReadSome() > 0) {
    }
    // A death by signal is given the shell's way: SIGKILL, 9, becomes 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return status_;
  }
  // The screen with the terminal's CR LF turned into LF.
  std::string Screen() const {
    std::string text;
    for (char c : screen_) {
      if (c != '\r') text += c;
    }
    return text;
  }
  // Only line mode, echo and the signal keys are compared, so a change in another setting goes
  // unnoticed.
  bool TerminalRestored() {
    termios after{};
    ::tcgetattr(master_, &after);
    return (after.c_lflag & (ICANON | ECHO | ISIG)) ==
           (before_.c_lflag & (ICANON | ECHO | ISIG));
  }

 private:
  // 1 when something was read, 0 when nothing came for a while, -1 when
  // the terminal has closed.
  int ReadSome() {
    pollfd fd{master_, POLLIN, 0};
    if (::poll(&fd, 1, 200) <= 0) return 0;
    char buffer[4096];
    ssize_t got = ::read(master_, buffer, sizeof buffer);
    // On Linux a read from the master fails with EIO once the child's side is closed, so an error
    // here means the end and not a fault of the test.
    if (got <= 0) return -1;
    screen_.append(buffer, static_cast<size_t>(got));
    return 1;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  int status_ = -1;
  termios before_{};
  std::string screen_;
  // An offset into the raw screen_, carriage returns included; it does not fit the text Screen
  // gives.
  size_t mark_ = 0;
};

constexpr const char* kDefinition =
    "Comet Rally\r\n1\r\n1\r\nKills\r\n1\r\npoints\r\n";
const std::string kGreen = "\x1b[0;32m";

TEST(Terminal, TheCreateDialogueTypedKeyByKey) {
  ScratchFolder folder;
  folder.Write("MQ38UTIL", kDefinition);
  TerminalRun run(folder.path(), {"scores.scr", "/create"}, {});
  ASSERT_TRUE(run.WaitFor("data file (Y/n)? ")) << run.Screen();
  run.Type("y");  // one key is the whole answer: no ENTER
  ASSERT_TRUE(run.WaitFor("(F/v)? "));
  run.Type("f");
  ASSERT_TRUE(run.WaitFor("less then [10]? "));
  run.Type(
      "5\x7f"
      "9\r");  // 5, Backspace, 9: too small, asked again
  ASSERT_TRUE(run.WaitFor("less then [10]? "));
  run.Type("20");  // two keys end the answer by themselves
  ASSERT_TRUE(run.WaitFor("less then [20]? "));
  run.Type("\r");  // ENTER alone: the default 10, below 20, asked again
  ASSERT_TRUE(run.WaitFor("less then [20]? "));
  run.Type("30");
  ASSERT_TRUE(run.WaitFor("only once (Y/n)? "));
  run.Type("n");  // lower case answers No
  ASSERT_TRUE(run.WaitFor("days (Y/n)? "));
  run.Type("n");
  ASSERT_TRUE(run.WaitFor("ASCII"));
  ASSERT_TRUE(run.WaitFor("bulletin update? "));
  run.Type("SCORES.scr\r");  // the list itself: said so, and asked again
  ASSERT_TRUE(run.WaitFor("That name stands for the list, SCORES.SCR"));
  ASSERT_TRUE(run.WaitFor("bulletin update? "));
  run.Type("Comet.asc\r");  // a line keeps its case
  ASSERT_TRUE(run.WaitFor("bulletin update? "));
  run.Type("\r");
  ASSERT_TRUE(run.WaitFor("display bulletin? "));
  run.Type("7\r");
  EXPECT_EQ(run.Wait(), 0) << run.Screen();
  EXPECT_TRUE(run.TerminalRestored());

  std::string screen = run.Screen();
  EXPECT_NE(screen.find(kGreen + "Do you really want to create a new high "
                                 "score data file (Y/n)? \x1b[0my"),
            std::string::npos);
  EXPECT_NE(screen.find("5\b \b9"), std::string::npos);  // the Backspace
  std::string file = folder.Read("SCORES.SCR");
  EXPECT_EQ(file.substr(0, file.find("\r\n")),
            " 30, 20, 0, 1, 0, 0, 1, 0, 0,02-28-2026,01-31-2026,01-01-2026");
  EXPECT_NE(file.find("\r\nComet.asc\r\n\r\n"), std::string::npos);
  EXPECT_NE(file.find("[ BULLETIN # 7 ]"), std::string::npos);
}

TEST(Terminal, AnswersTypedAheadAreKept) {
  ScratchFolder folder;
  folder.Write("MQ38UTIL", kDefinition);
  TerminalRun run(folder.path(), {"SCORES.SCR", "/CREATE"}, {});
  ASSERT_TRUE(run.WaitFor("data file (Y/n)? "));
  // In order: y, f, 20, 30, n, n, then ENTER for each of the two line questions. If a change of
  // terminal mode threw waiting input away, the run would sit at a question until Wait killed it,
  // giving 137 instead of 0.
  run.TypeAhead("yf2030nn\r\r");  // before the questions come
  EXPECT_EQ(run.Wait(), 0) << run.Screen();
  std::string file = folder.Read("SCORES.SCR");
  EXPECT_EQ(file.substr(0, file.find("\r\n")),
            " 30, 20, 0, 1, 0, 0, 1, 0, 0,02-28-2026,01-31-2026,01-01-2026");
}

TEST(Terminal, OverAListWithEntriesEnterMeansNo) {
  ScratchFolder folder;
  folder.Write("MQ38UTIL", kDefinition);
  // The third number of the header, 2, agrees with the two entry lines, and the question's text
  // names that count.
  const std::string list =
      " 10, 10, 2, 1, 1, 0, 0, 0, 0,02-28-2026,01-31-2026,01-01-2026\r\n"
      "\r\n\r\nprior\r\ntitle\r\ncolumns\r\nrule\r\n"
      "1,A,,,,0,,,,02-13-2026\r\n2,B,,,,0,,,,02-13-2026\r\n\r\n";
  folder.Write("SCORES.SCR", list);
  TerminalRun run(folder.path(), {"SCORES.SCR", "/CREATE"},
                  {{"NO_COLOR", "1"}});
  ASSERT_TRUE(
      run.WaitFor("SCORES.SCR holds 2 entries; a new list will "
                  "replace it."))
      << run.Screen();
  ASSERT_TRUE(run.WaitFor("data file (y/N)? ")) << run.Screen();
  run.Type("\r");  // ENTER alone: no
  EXPECT_EQ(run.Wait(), 0) << run.Screen();
  EXPECT_TRUE(run.TerminalRestored());
  // The question that follows a yes must not have been shown.
  EXPECT_EQ(run.Screen().find("(F/v)"), std::string::npos);
  EXPECT_EQ(folder.Read("SCORES.SCR"), list);
}

TEST(Terminal, CtrlCRestoresTheTerminalAndWritesNothing) {
  ScratchFolder folder;
  folder.Write("MQ38UTIL", kDefinition);
  TerminalRun run(folder.path(), {"SCORES.SCR", "/CREATE"}, {});
  ASSERT_TRUE(run.WaitFor("data file (Y/n)? "));
  run.Type("\x03");
  // 130 is 128 plus SIGINT's number, 2, so an exit with that status and a death by the signal both
  // pass.
  EXPECT_EQ(run.Wait(), 130);
  EXPECT_TRUE(run.TerminalRestored());
  EXPECT_FALSE(folder.Has("SCORES.SCR"));
  EXPECT_TRUE(folder.Has("MQ38UTIL"));  // kept for another try
}

TEST(Terminal, ColoursShowUnlessNoColorIsSet) {
  ScratchFolder folder;
  TerminalRun coloured(folder.path(), {}, {});
  EXPECT_EQ(coloured.Wait(), 0);
  EXPECT_NE(coloured.Screen().find("\x1b[0;36mMarquil Utility v3.8\x1b[0m"),
            std::string::npos);
  TerminalRun plain(folder.path(), {}, {{"NO_COLOR", "1"}});
  EXPECT_EQ(plain.Wait(), 0);
  // Not one escape character may be left, which covers every colour sequence and not just the
  // title's.
  EXPECT_EQ(plain.Screen().find('\x1b'), std::string::npos);
  EXPECT_NE(plain.Screen().find("Marquil Utility v3.8\n"), std::string::npos);
}

// Byte 84 hexadecimal is "ä" in code page 437. A UTF-8 locale must show it as the two bytes C3 A4,
// the C locale as the byte it was; the exit status is 53 either way.
TEST(Terminal, CodePage437OnAUtf8Terminal) {
  ScratchFolder folder;
  TerminalRun utf8(folder.path(), {"Z\x84RICH.SCR", "/PURGE:07"},
                   {{"LANG", "C.UTF-8"}, {"NO_COLOR", "1"}});
  EXPECT_EQ(utf8.Wait(), 53);
  EXPECT_NE(utf8.Screen().find("Before you can use Z\xc3\xa4RICH\n"),
            std::string::npos)
      << utf8.Screen();
  TerminalRun bytes(folder.path(), {"Z\x84RICH.SCR", "/PURGE:07"},
                    {{"LANG", "C"}, {"NO_COLOR", "1"}});
  EXPECT_EQ(bytes.Wait(), 53);
  EXPECT_NE(bytes.Screen().find("Before you can use Z\x84RICH\n"),
            std::string::npos);
}

}  // namespace
}  // namespace mq::e2e
