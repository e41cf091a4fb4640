#include "platform/console_win32.h"

#include <windows.h>
// After windows.h, which declares what these use.
#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <string_view>
#include <thread>

#include "platform/wide_text_win32.h"

namespace velunar::platform {
namespace {

// The length of the start of `bytes` that ends with a whole UTF-8 sequence.
std::size_t WholeSequences(std::string_view bytes) {
  std::size_t end = bytes.size();
  for (std::size_t back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto byte = static_cast<unsigned char>(bytes[bytes.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    if (length > back) end = bytes.size() - back;
    break;
  }
  return end;
}

}  // namespace

std::vector<std::string> CommandLineArguments() {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; wide != nullptr && i < count; ++i) arguments.push_back(Utf8FromWide(wide[i]));
  LocalFree(wide);
  return arguments;
}

bool IsConsole(unsigned long standard_stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(standard_stream), &mode) != 0;
}

void ConsoleFeed::Put(std::string_view bytes) {
  pending_.append(bytes);
  std::size_t done = 0;
  // The console's own call for the erase; a sequence cut at the end waits
  // for the rest.
  for (std::size_t escape; (escape = pending_.find('\x1b', done)) != std::string::npos;) {
    Text(std::string_view(pending_).substr(done, escape - done));
    if (escape + 1 >= pending_.size() ||
        (pending_[escape + 1] == '[' && escape + 2 >= pending_.size())) {
      pending_.erase(0, escape);
      return;
    }
    if (pending_.compare(escape, 3, "\x1b[K") == 0) {
      screen_.EraseToLineEnd();
      done = escape + 3;
    } else {
      done = escape + 1;  // no raw escape character on the screen
    }
  }
  const std::string_view rest = std::string_view(pending_).substr(done);
  const std::size_t whole = WholeSequences(rest);
  Text(rest.substr(0, whole));
  pending_.erase(0, done + whole);
}

void ConsoleFeed::End() {
  std::string rest;
  for (const char c : pending_) {
    if (c != '\x1b') rest += c;
  }
  Text(rest);
  pending_.clear();
}

void ConsoleFeed::Text(std::string_view bytes) {
  if (!bytes.empty()) screen_.Write(WideFromUtf8(bytes));
}

namespace {

// A console window, through its wide-character calls.
class Win32ConsoleScreen final : public ConsoleScreen {
 public:
  explicit Win32ConsoleScreen(HANDLE console) : console_(console) {}

  void Write(std::wstring_view text) override {
    DWORD written = 0;
    for (std::size_t done = 0; done < text.size(); done += written) {
      if (!WriteConsoleW(console_, text.data() + done, static_cast<DWORD>(text.size() - done),
                         &written, nullptr) ||
          written == 0) {
        return;
      }
    }
  }

  void EraseToLineEnd() override {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!GetConsoleScreenBufferInfo(console_, &info)) return;
    const DWORD blanks = static_cast<DWORD>(info.dwSize.X - info.dwCursorPosition.X);
    DWORD done = 0;
    FillConsoleOutputCharacterW(console_, L' ', blanks, info.dwCursorPosition, &done);
    FillConsoleOutputAttribute(console_, info.wAttributes, blanks, info.dwCursorPosition, &done);
  }

 private:
  HANDLE console_;
};

bool IsDiskFile(unsigned long standard_stream) {
  return GetFileType(GetStdHandle(standard_stream)) == FILE_TYPE_DISK;
}

}  // namespace

// Reads what the program writes into a pipe and writes it to the console.
struct ConsoleBridge::Pump {
  HANDLE read_end = INVALID_HANDLE_VALUE;
  std::unique_ptr<Win32ConsoleScreen> screen;
  std::unique_ptr<ConsoleFeed> feed;
  std::thread thread;

  void Run() {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      feed->Put(std::string_view(buffer, got));
    }
    feed->End();
    CloseHandle(read_end);
  }
};

ConsoleBridge::ConsoleBridge(std::FILE* stream, unsigned long standard_stream,
                             const ConsoleBridge* same_console)
    : stream_(stream) {
  std::fflush(stream);
  // A file gets text as Windows programs write it, with "\r\n" line ends.
  _setmode(_fileno(stream), IsDiskFile(standard_stream) ? _O_TEXT : _O_BINARY);
  if (!IsConsole(standard_stream)) return;
  if (same_console != nullptr && same_console->pump_) {
    stream_ = same_console->stream_;
    shared_ = true;
    return;
  }
  auto pump = std::make_unique<Pump>();
  HANDLE console = GetStdHandle(standard_stream);
  // The bar steps back with "\r" and the lines end with "\n", which the
  // console follows with its processed output, on in every console unless
  // someone turned it off; it is given back as it was when the program ends.
  DWORD mode = 0;
  if (GetConsoleMode(console, &mode) && (mode & ENABLE_PROCESSED_OUTPUT) == 0 &&
      SetConsoleMode(console, mode | ENABLE_PROCESSED_OUTPUT)) {
    restore_mode_ = mode;
    restore_console_ = console;
  }
  pump->screen = std::make_unique<Win32ConsoleScreen>(console);
  pump->feed = std::make_unique<ConsoleFeed>(*pump->screen);
  HANDLE write_end = INVALID_HANDLE_VALUE;
  if (!CreatePipe(&pump->read_end, &write_end, nullptr, 0)) return;
  const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(write_end), _O_BINARY);
  std::FILE* feed = descriptor < 0 ? nullptr : _fdopen(descriptor, "wb");
  if (feed == nullptr) {
    if (descriptor >= 0) {
      _close(descriptor);
    } else {
      CloseHandle(write_end);
    }
    CloseHandle(pump->read_end);
    return;
  }
  // Line by line, so that each status line shows as soon as it is written.
  std::setvbuf(feed, nullptr, _IOLBF, 4096);
  pump->thread = std::thread([raw = pump.get()] { raw->Run(); });
  pump_ = std::move(pump);
  stream_ = feed;
}

ConsoleBridge::~ConsoleBridge() {
  if (pump_) {
    std::fclose(stream_);  // the pump reads to the end and stops
    pump_->thread.join();
  } else {
    std::fflush(stream_);  // the shared stream: its owner closes it later
  }
  if (restore_console_) SetConsoleMode(restore_console_, restore_mode_);
}

}  // namespace velunar::platform
