// RunBinary and LockHolder (binary_run.h) on Windows: CreateProcessW with
// pipes for the three standard handles, read and written on threads of
// their own. The binaries sit beside the test's own executable (the cross
// build puts every executable in one folder), so they are found wherever
// the build folder is, under wine or on Windows.
#include <windows.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "binary_run.h"
#include "doorlib/code_page.h"

namespace mq::e2e {
namespace {

namespace fs = std::filesystem;

fs::path BesideThisTest(const char* name) {
  wchar_t self[MAX_PATH];
  DWORD length = ::GetModuleFileNameW(nullptr, self, MAX_PATH);
  return fs::path(std::wstring(self, length)).parent_path() / name;
}

// Bytes as the program's narrow texts are: each byte its code page 437
// character, which is how the program reads its command line back.
std::wstring Wide(const std::string& text) {
  std::u16string wide = Cp437ToUtf16(text);
  return std::wstring(wide.begin(), wide.end());
}

// One argument quoted the way CommandLineToArgvW splits it again.
std::wstring Quoted(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
    return arg;
  }
  std::wstring quoted = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

std::string LinesAsLf(const std::string& text) {
  std::string lines;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    lines += text[i];
  }
  return lines;
}

struct Pipe {
  HANDLE read = nullptr;
  HANDLE write = nullptr;
  // The child's end is inherited, the test's is not.
  explicit Pipe(bool childReads) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    if (!::CreatePipe(&read, &write, &inherit, 0)) {
      throw std::runtime_error("pipe");
    }
    ::SetHandleInformation(childReads ? write : read, HANDLE_FLAG_INHERIT, 0);
  }
};

void Drain(HANDLE from, std::string& into) {
  char buffer[4096];
  DWORD got = 0;
  while (::ReadFile(from, buffer, sizeof buffer, &got, nullptr) && got > 0) {
    into.append(buffer, got);
  }
  ::CloseHandle(from);
}

// Starts a program with the given standard handles; the process's handle.
HANDLE Start(const fs::path& program, const std::vector<std::string>& args,
             std::wstring* environment, const fs::path& folder, HANDLE in,
             HANDLE out, HANDLE err) {
  std::wstring commandLine = Quoted(program.wstring());
  for (const std::string& arg : args) commandLine += L" " + Quoted(Wide(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  std::wstring where = folder.wstring();
  if (!::CreateProcessW(program.wstring().c_str(), commandLine.data(), nullptr,
                        nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                        environment ? environment->data() : nullptr,
                        folder.empty() ? nullptr : where.c_str(), &startup,
                        &process)) {
    throw std::runtime_error("CreateProcessW failed for " + program.string() +
                             " in " + folder.string() + ": error " +
                             std::to_string(::GetLastError()));
  }
  ::CloseHandle(process.hThread);
  return process.hProcess;
}

// The variables Windows itself needs, then the run's own.
std::wstring EnvironmentBlock(const std::map<std::string, std::string>& env) {
  std::wstring block;
  for (const wchar_t* name :
       {L"SYSTEMROOT", L"WINDIR", L"TEMP", L"TMP", L"PATH"}) {
    wchar_t value[32768];
    DWORD length = ::GetEnvironmentVariableW(name, value, 32768);
    if (length > 0 && length < 32768) {
      block += std::wstring(name) + L"=" + value + L'\0';
    }
  }
  for (const auto& [name, value] : env) {
    block += Wide(name) + L"=" + Wide(value) + L'\0';
  }
  return block + L'\0';
}

}  // namespace

BinaryResult RunBinary(const BinaryRun& run) {
  bool testBuild =
      run.testBuild || !run.fakeTime.empty() || run.fileSizeLimit >= 0;
  std::map<std::string, std::string> env = run.env;
  if (!run.fakeTime.empty()) env["MQTEST_TIME"] = run.fakeTime;
  if (run.fileSizeLimit >= 0) {
    env["MQTEST_FILE_SIZE_LIMIT"] = std::to_string(run.fileSizeLimit);
  }
  std::wstring block = EnvironmentBlock(env);
  Pipe in(true), out(false), err(false);
  auto start = std::chrono::steady_clock::now();
  HANDLE process =
      Start(BesideThisTest(testBuild ? MQ38UTIL_TEST_BINARY : MQ38UTIL_BINARY),
            run.args, &block, run.folder, in.read, out.write, err.write);
  ::CloseHandle(in.read);
  ::CloseHandle(out.write);
  ::CloseHandle(err.write);

  BinaryResult result;
  std::thread feed([&] {
    // A run that ends before it has read all its input closes the pipe.
    DWORD written = 0;
    size_t at = 0;
    while (at < run.input.size() &&
           ::WriteFile(in.write, run.input.data() + at,
                       static_cast<DWORD>(run.input.size() - at), &written,
                       nullptr)) {
      at += written;
    }
    ::CloseHandle(in.write);
  });
  std::thread readOut([&] { Drain(out.read, result.rawOut); });
  std::thread readErr([&] { Drain(err.read, result.err); });
  DWORD waitMs = static_cast<DWORD>(run.timeout * 1000);
  if (::WaitForSingleObject(process, waitMs) == WAIT_TIMEOUT) {
    result.timedOut = true;
    ::TerminateProcess(process, 128 + 9);
    ::WaitForSingleObject(process, INFINITE);
  }
  feed.join();
  readOut.join();
  readErr.join();
  DWORD status = 0;
  ::GetExitCodeProcess(process, &status);
  ::CloseHandle(process);
  result.seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  result.status = static_cast<int>(status);
  result.out = LinesAsLf(result.rawOut);
  result.err = LinesAsLf(result.err);
  return result;
}

LockHolder::LockHolder(const fs::path& file, double seconds, HeldLock kind) {
  Pipe out(false);
  std::vector<std::string> args = {file.string(), std::to_string(seconds)};
  if (kind == HeldLock::kRead) args.push_back("read");
  HANDLE process = Start(BesideThisTest(HOLD_LOCK_BINARY), args, nullptr, {},
                         ::GetStdHandle(STD_INPUT_HANDLE), out.write,
                         ::GetStdHandle(STD_ERROR_HANDLE));
  ::CloseHandle(out.write);
  pid_ = static_cast<int>(::GetProcessId(process));
  ::CloseHandle(process);
  char buffer[16] = {};
  DWORD got = 0;
  bool read = ::ReadFile(out.read, buffer, sizeof buffer - 1, &got, nullptr);
  ::CloseHandle(out.read);
  if (!read || std::string(buffer).rfind("locked", 0) != 0) {
    throw std::runtime_error("the lock holder did not take its lock");
  }
}

LockHolder::~LockHolder() {
  HANDLE process = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE,
                                 static_cast<DWORD>(pid_));
  if (!process) return;
  ::TerminateProcess(process, 128 + 9);
  ::WaitForSingleObject(process, INFINITE);
  ::CloseHandle(process);
}

}  // namespace mq::e2e
