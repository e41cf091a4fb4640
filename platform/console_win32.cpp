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

// Reads what the program writes into a pipe and writes it to the console.
struct ConsoleBridge::Pump {
  HANDLE console = INVALID_HANDLE_VALUE;
  HANDLE read_end = INVALID_HANDLE_VALUE;
  std::thread thread;

  void Run() {
    std::string pending;
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(read_end, buffer, sizeof buffer, &got, nullptr) && got > 0) {
      pending.append(buffer, got);
      const std::size_t whole = WholeSequences(pending);
      Write(std::string_view(pending).substr(0, whole));
      pending.erase(0, whole);
    }
    Write(pending);
    CloseHandle(read_end);
  }

  void Write(std::string_view bytes) const {
    const std::wstring text = WideFromUtf8(bytes);
    DWORD written = 0;
    for (std::size_t done = 0; done < text.size(); done += written) {
      if (!WriteConsoleW(console, text.data() + done, static_cast<DWORD>(text.size() - done),
                         &written, nullptr) ||
          written == 0) {
        return;
      }
    }
  }
};

ConsoleBridge::ConsoleBridge(std::FILE* stream, unsigned long standard_stream) : stream_(stream) {
  std::fflush(stream);
  _setmode(_fileno(stream), _O_BINARY);
  if (!IsConsole(standard_stream)) return;
  auto pump = std::make_unique<Pump>();
  pump->console = GetStdHandle(standard_stream);
  // The progress bar steps back with "\r" and clears its line with an escape
  // sequence, which the console follows once asked to.
  DWORD mode = 0;
  GetConsoleMode(pump->console, &mode);
  SetConsoleMode(pump->console, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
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
  if (!pump_) {
    std::fflush(stream_);
    return;
  }
  std::fclose(stream_);  // the pump reads to the end and stops
  pump_->thread.join();
}

}  // namespace velunar::platform
