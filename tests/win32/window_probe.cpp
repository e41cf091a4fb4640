// window_probe.exe: looks at the running main window from outside, as the
// window tests under Wine need it: where its controls lie, what they show,
// its message boxes, the folders it stored, and a screenshot.
//
//   window_probe wait                 waits until the main window is shown
//   window_probe wait-gone            waits until no main window is left
//   window_probe wait-box             waits for a message box, prints its text
//                                     (fails at once if a folder browser came)
//   window_probe wait-line TEXT       waits until the list's last line is TEXT
//   window_probe wait-browser TEXT    waits until a folder browser shows TEXT
//                                     (its title or a label's text)
//   window_probe wait-browser-gone    waits until the folder browser has closed
//   window_probe quiet                the main window is the active one and
//                                     no message box or folder browser opens
//                                     for a second (a key acted only once)
//   window_probe state                "normal", "maximised" or "minimised"
//   window_probe same-icon XPROP ICO  whether the window's 16 x 16 icon, as
//                                     `xprop -notype -f _NET_WM_ICON 32c
//                                     _NET_WM_ICON` wrote it into the file
//                                     XPROP, is the 16 x 16 picture of ICO
//   window_probe wait-state STATE     waits until the main window is in STATE
//   window_probe layout               the inner size and every control's place
//   window_probe text NAME            a control's text (TxtKaynak, TxtHedef, ...)
//   window_probe list                 the status list's lines
//   window_probe enabled NAME         "1" or "0"
//   window_probe screenshot FILE.png  the window as the screen shows it
//   window_probe list-rows            the colours of the list's rows on the
//                                     screen (see ListRows)
//   window_probe selection-colours    the system's colours of a selected
//                                     line: its back and its text (rrggbb)
//   window_probe focus                the control with the keyboard focus
//   window_probe dpi-changed DPI      tells the window that it moved to a
//                                     screen of DPI dots per inch
//   window_probe line-height          the height of the list's lines
//   window_probe bar-text-rows        how many rows of the bar on the screen
//                                     its text takes
//   window_probe colours Y X0 X1      the colours (rrggbb, each once, sorted)
//                                     that the screen shows on row Y of the
//                                     main window's inside, from X0 to X1
//   window_probe browser-caption      the folder browser's window title
//   window_probe close-browser        closes the folder browser as its
//                                     close box does
//   window_probe setting NAME         a folder the program stored
//   window_probe set-setting NAME VALUE
//   window_probe delete-setting NAME
//
// Texts are UTF-8, one a line. Exit status 0, or 1 with a reason on
// standard error.
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/wide_text_win32.h"
#include "tests/support/pixel_map.h"
#include "ui/win32/win32_control_ids.h"

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace {

using velunar::platform::Utf8FromWide;
using velunar::platform::WideFromUtf8;
namespace ids = velunar::ui::win32_ids;

// Where the program keeps its two folders, below HKEY_CURRENT_USER.
constexpr wchar_t kSettingsKey[] = L"Software\\KORVAT RODUVEZ\\Velunar\\1.0";

struct Named {
  const char* name;
  int id;
};
constexpr Named kControls[] = {
    {"LblBaslik", ids::kLblBaslik},     {"Image1", ids::kImage1},
    {"LineSpek0", ids::kLineSpek0},     {"LineSpek1", ids::kLineSpek0 + 1},
    {"LineSpek2", ids::kLineSpek0 + 2}, {"LineSpek3", ids::kLineSpek0 + 3},
    {"LineSpek4", ids::kLineSpek0 + 4}, {"LineSpek5", ids::kLineSpek0 + 5},
    {"LineSpek6", ids::kLineSpek0 + 6}, {"FrmKlasor", ids::kFrmKlasor},
    {"Label2", ids::kLabel2},           {"TxtKaynak", ids::kTxtKaynak},
    {"CmdKaynak", ids::kCmdKaynak},     {"Label4", ids::kLabel4},
    {"TxtHedef", ids::kTxtHedef},       {"CmdHedef", ids::kCmdHedef},
    {"LstDurum", ids::kLstDurum},       {"PBar", ids::kPBar},
    {"CmdBasla", ids::kCmdBasla},       {"CmdCikis", ids::kCmdCikis},
};

void Print(const std::string& line) {
  const std::string text = line + "\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
}

int Fail(const std::string& reason) {
  const std::string text = "window_probe: " + reason + "\n";
  std::fwrite(text.data(), 1, text.size(), stderr);
  return 1;
}

HWND MainWindow() {
  HWND window = FindWindowW(ids::kMainWindowClass, nullptr);
  return window && IsWindowVisible(window) ? window : nullptr;
}

// Waits up to 60 seconds for `ready` to hold.
template <typename Ready>
bool WaitFor(Ready ready) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < end) {
    if (ready()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

HWND Control(const std::string& name) {
  HWND window = MainWindow();
  for (const Named& control : kControls) {
    if (name == control.name) return window ? GetDlgItem(window, control.id) : nullptr;
  }
  return nullptr;
}

std::string WindowText(HWND window) {
  const auto length = static_cast<int>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const auto got = static_cast<int>(
      SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data())));
  text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
  return Utf8FromWide(text);
}

std::vector<std::string> ListLines() {
  std::vector<std::string> lines;
  HWND list = Control("LstDurum");
  if (!list) return lines;
  const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    const auto length =
        static_cast<int>(SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0));
    std::wstring line(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(length > 0 ? length : 0));
    lines.push_back(Utf8FromWide(line));
  }
  return lines;
}

// A message box of the program: a dialog titled "Velunar".
HWND MessageBoxWindow() {
  return FindWindowW(L"#32770", L"Velunar");
}

// The text of a message box: its static control that holds text (the one
// beside it holds the icon, if any).
std::string BoxText(HWND box) {
  std::string text;
  EnumChildWindows(
      box,
      [](HWND child, LPARAM found) -> BOOL {
        wchar_t kind[16] = {};
        GetClassNameW(child, kind, 16);
        if (lstrcmpiW(kind, L"Static") != 0) return TRUE;
        std::string& shown = *reinterpret_cast<std::string*>(found);
        shown = WindowText(child);
        return shown.empty() ? TRUE : FALSE;
      },
      reinterpret_cast<LPARAM>(&text));
  return text;
}

// The shell's folder browser: a dialog that holds a folder tree.
HWND FolderBrowser() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND window, LPARAM result) -> BOOL {
        wchar_t kind[16] = {};
        GetClassNameW(window, kind, 16);
        if (lstrcmpW(kind, L"#32770") != 0 || !IsWindowVisible(window)) return TRUE;
        if (!FindWindowExW(window, nullptr, L"SysTreeView32", nullptr)) return TRUE;
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The browser window's title and its labels' texts.
std::vector<std::string> BrowserTexts(HWND browser) {
  std::vector<std::string> texts{WindowText(browser)};
  EnumChildWindows(
      browser,
      [](HWND child, LPARAM found) -> BOOL {
        wchar_t kind[16] = {};
        GetClassNameW(child, kind, 16);
        if (lstrcmpiW(kind, L"Static") == 0 && IsWindowVisible(child)) {
          const std::string text = WindowText(child);
          if (!text.empty()) reinterpret_cast<std::vector<std::string>*>(found)->push_back(text);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&texts));
  return texts;
}

std::string State() {
  HWND window = MainWindow();
  if (!window) return "gone";
  return IsZoomed(window) ? "maximised" : IsIconic(window) ? "minimised" : "normal";
}

// Neither a message box nor a folder browser of the program is open.
bool NoDialog() {
  return MessageBoxWindow() == nullptr && FolderBrowser() == nullptr;
}

// The 16 x 16 picture of an icon file (32-bit pictures, as make_images.py
// writes them), as 0xAARRGGBB values from the top row down; empty if none.
std::vector<std::uint32_t> IconFilePicture16(const std::wstring& file) {
  std::vector<std::uint32_t> pixels;
  FILE* stream = _wfopen(file.c_str(), L"rb");
  if (!stream) return pixels;
  std::vector<unsigned char> bytes;
  unsigned char block[4096];
  for (std::size_t got; (got = std::fread(block, 1, sizeof(block), stream)) > 0;) {
    bytes.insert(bytes.end(), block, block + got);
  }
  std::fclose(stream);
  const auto u16 = [&](std::size_t at) {
    return static_cast<std::size_t>(bytes[at]) | (static_cast<std::size_t>(bytes[at + 1]) << 8);
  };
  const auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(u16(at)) | (static_cast<std::uint32_t>(u16(at + 2)) << 16);
  };
  if (bytes.size() < 6) return pixels;
  for (std::size_t entry = 0; entry < u16(4); ++entry) {
    const std::size_t at = 6 + 16 * entry;
    if (at + 16 > bytes.size() || bytes[at] != 16 || bytes[at + 1] != 16) continue;
    const std::size_t image = u32(at + 12);
    if (image + 40 + 16 * 16 * 4 > bytes.size() || u16(image + 14) != 32) return pixels;
    for (std::size_t row = 0; row < 16; ++row) {
      const std::size_t y = 15 - row;  // the rows run from the bottom up
      for (std::size_t x = 0; x < 16; ++x) {
        const std::size_t pixel = image + 40 + (y * 16 + x) * 4;
        pixels.push_back(u32(pixel));  // B, G, R, A in the file: 0xAARRGGBB
      }
    }
    return pixels;
  }
  return pixels;
}

// The 16 x 16 picture among the icons that xprop printed as numbers: width,
// height, then 0xAARRGGBB values, one icon after the other.
std::vector<std::uint32_t> WindowIcon16(const std::wstring& file) {
  std::vector<std::uint32_t> numbers;
  FILE* stream = _wfopen(file.c_str(), L"rb");
  if (!stream) return {};
  std::string text;
  for (int c; (c = std::fgetc(stream)) != EOF;) text += static_cast<char>(c);
  std::fclose(stream);
  const std::size_t equals = text.find('=');
  for (std::size_t at = equals == std::string::npos ? text.size() : equals + 1; at < text.size();) {
    if (text[at] < '0' || text[at] > '9') {
      ++at;
      continue;
    }
    std::size_t used = 0;
    numbers.push_back(static_cast<std::uint32_t>(std::stoul(text.substr(at, 12), &used)));
    at += used;
  }
  for (std::size_t at = 0; at + 2 <= numbers.size();) {
    const std::size_t count = static_cast<std::size_t>(numbers[at]) * numbers[at + 1];
    if (numbers[at] == 16 && numbers[at + 1] == 16 && at + 2 + count <= numbers.size()) {
      return {numbers.begin() + static_cast<std::ptrdiff_t>(at + 2),
              numbers.begin() + static_cast<std::ptrdiff_t>(at + 2 + count)};
    }
    at += 2 + count;
  }
  return {};
}

int SameIcon(const std::wstring& xprop_file, const std::wstring& icon_file) {
  const std::vector<std::uint32_t> shown = WindowIcon16(xprop_file);
  const std::vector<std::uint32_t> wanted = IconFilePicture16(icon_file);
  if (wanted.size() != 256) return Fail("no 16 x 16 picture in the icon file");
  if (shown.size() != 256) return Fail("the window has no 16 x 16 icon");
  for (std::size_t i = 0; i < 256; ++i) {
    // A fully transparent pixel is the same whatever its colour.
    if (shown[i] == wanted[i] || ((shown[i] >> 24) == 0 && (wanted[i] >> 24) == 0)) continue;
    char detail[96];
    std::snprintf(detail, sizeof(detail), "at (%zu, %zu): %08X shown, %08X in the icon file",
                  i % 16, i / 16, shown[i], wanted[i]);
    return Fail(std::string("the window's icon differs ") + detail);
  }
  return 0;
}

int Layout() {
  HWND window = MainWindow();
  if (!window) return Fail("no main window");
  RECT inside;
  GetClientRect(window, &inside);
  Print("inner " + std::to_string(inside.right) + " " + std::to_string(inside.bottom));
  for (const Named& named : kControls) {
    HWND control = GetDlgItem(window, named.id);
    if (!control) return Fail(std::string("no control ") + named.name);
    RECT place;
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    Print(std::string(named.name) + " " + std::to_string(place.left) + " " +
          std::to_string(place.top) + " " + std::to_string(place.right - place.left) + " " +
          std::to_string(place.bottom - place.top) + (IsWindowVisible(control) ? "" : " hidden"));
  }
  return 0;
}

// What the screen shows in a rectangle given in screen pixels.
velunar::testing::PixelMap Capture(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  velunar::testing::PixelMap picture(width, height);
  if (width <= 0 || height <= 0) return picture;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap) {
    HGDIOBJ before = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const std::uint32_t*>(bits);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const std::uint32_t pixel =
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
        picture.At(x, y) = velunar::portable::Rgb(static_cast<int>((pixel >> 16) & 0xFF),
                                                  static_cast<int>((pixel >> 8) & 0xFF),
                                                  static_cast<int>(pixel & 0xFF));
      }
    }
    SelectObject(memory, before);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return picture;
}

std::string Hex(velunar::portable::Color color) {
  const auto value = static_cast<std::uint32_t>(color);  // red in the lowest byte
  char text[8];
  std::snprintf(text, sizeof(text), "%02x%02x%02x", static_cast<unsigned>(value & 0xFF),
                static_cast<unsigned>((value >> 8) & 0xFF),
                static_cast<unsigned>((value >> 16) & 0xFF));
  return text;
}

// The colours, each once, sorted, separated by spaces.
std::string ColourSet(std::vector<std::string> colours) {
  std::sort(colours.begin(), colours.end());
  colours.erase(std::unique(colours.begin(), colours.end()), colours.end());
  std::string text;
  for (const std::string& colour : colours) text += (text.empty() ? "" : " ") + colour;
  return text;
}

int Screenshot(const std::wstring& file) {
  HWND window = MainWindow();
  if (!window) return Fail("no main window");
  RECT outer;
  GetWindowRect(window, &outer);
  velunar::testing::WritePng(std::filesystem::path(file), Capture(outer));
  return 0;
}

// The list's rows as the screen shows them, from the top of its inside: for
// each row that a whole line fills, what the list holds there (no line, an
// empty line, a line of text, the selected line) and the colours of the row's
// edge (the pixels that a focus frame around it would cover) and of its
// inside, and last the colours below the whole rows, if any room is left:
//   row N none|empty|text|selected edge: COLOURS | inside: COLOURS
//   below: COLOURS
int ListRows() {
  HWND list = Control("LstDurum");
  if (!list) return Fail("no list");
  RECT inside;
  GetClientRect(list, &inside);
  MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&inside), 2);
  const velunar::testing::PixelMap picture = Capture(inside);
  const auto height = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  if (height <= 0) return Fail("the list has no line height");
  const int rows = picture.height / height;
  const auto top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
  const auto count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  const auto selected = static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
  for (int row = 0; row < rows; ++row) {
    const int line = top + row;
    const char* holds = line >= count      ? "none"
                        : line == selected ? "selected"
                        : SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(line), 0) == 0
                            ? "empty"
                            : "text";
    std::vector<std::string> edge;
    std::vector<std::string> middle;
    for (int y = row * height; y < (row + 1) * height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const bool on_edge =
            y == row * height || y == (row + 1) * height - 1 || x == 0 || x == picture.width - 1;
        (on_edge ? edge : middle).push_back(Hex(picture.At(x, y)));
      }
    }
    Print("row " + std::to_string(row) + " " + holds + " edge: " + ColourSet(edge) +
          " | inside: " + ColourSet(middle));
  }
  std::vector<std::string> below;
  for (int y = rows * height; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) below.push_back(Hex(picture.At(x, y)));
  }
  if (!below.empty()) Print("below: " + ColourSet(below));
  return 0;
}

// The control with the keyboard focus, by name; "window" for the main window
// itself, "none" when the focus is elsewhere.
std::string FocusName() {
  HWND window = MainWindow();
  if (!window) return "none";
  GUITHREADINFO thread{};
  thread.cbSize = sizeof thread;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) return "none";
  if (thread.hwndFocus == window) return "window";
  for (const Named& named : kControls) {
    if (thread.hwndFocus && thread.hwndFocus == GetDlgItem(window, named.id)) return named.name;
  }
  return "none";
}

// The window as it is told that it moved to a screen of `dpi` dots per inch:
// the real WM_DPICHANGED, with the place that the system suggests, where the
// window keeps its corner and its inner area is its opening size (8055 x
// 5520 twips) at those dots per inch. Its RECT lies in the window's own
// process, as the system's would.
int DpiChanged(int dpi) {
  HWND window = MainWindow();
  if (!window) return Fail("no main window");
  RECT outer;
  GetWindowRect(window, &outer);
  const auto pixels = [dpi](int twips) { return (twips * dpi + 720) / 1440; };
  RECT suggested{0, 0, pixels(8055), pixels(5520)};
  AdjustWindowRectEx(&suggested, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
  OffsetRect(&suggested, outer.left - suggested.left, outer.top - suggested.top);
  DWORD process_id = 0;
  GetWindowThreadProcessId(window, &process_id);
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, process_id);
  if (!process) return Fail("cannot open the window's process");
  void* there =
      VirtualAllocEx(process, nullptr, sizeof suggested, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  const bool written =
      there && WriteProcessMemory(process, there, &suggested, sizeof suggested, nullptr);
  DWORD_PTR answer = 0;
  const bool sent =
      written && SendMessageTimeoutW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                                     reinterpret_cast<LPARAM>(there), SMTO_NORMAL, 10000, &answer);
  if (there) VirtualFreeEx(process, there, 0, MEM_RELEASE);
  CloseHandle(process);
  return sent ? 0 : Fail("WM_DPICHANGED did not reach the window");
}

// How many rows of the bar on the screen hold its white percentage text:
// rows with a white pixel in the middle half of its width, but for the two
// rows at its top and bottom, where its raised edges are white.
int BarTextRows() {
  HWND bar = Control("PBar");
  if (!bar || !IsWindowVisible(bar)) return Fail("no bar shown");
  RECT place;
  GetWindowRect(bar, &place);
  const velunar::testing::PixelMap picture = Capture(place);
  int rows = 0;
  for (int y = 2; y < picture.height - 2; ++y) {
    for (int x = picture.width / 4; x < picture.width * 3 / 4; ++x) {
      if (picture.At(x, y) == velunar::portable::kWhite) {
        ++rows;
        break;
      }
    }
  }
  Print(std::to_string(rows));
  return 0;
}

// The system's colours of a selected line (its back and its text).
int SelectionColours() {
  const auto colour = [](int index) {
    const COLORREF value = GetSysColor(index);
    return velunar::portable::Rgb(GetRValue(value), GetGValue(value), GetBValue(value));
  };
  Print(Hex(colour(COLOR_HIGHLIGHT)) + " " + Hex(colour(COLOR_HIGHLIGHTTEXT)));
  return 0;
}

int Colours(int y, int x0, int x1) {
  HWND window = MainWindow();
  if (!window) return Fail("no main window");
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  HDC screen = GetDC(nullptr);
  std::vector<std::string> seen;
  for (int x = x0; x <= x1; ++x) {
    const COLORREF pixel = GetPixel(screen, origin.x + x, origin.y + y);
    char text[8];
    std::snprintf(text, sizeof(text), "%02x%02x%02x", GetRValue(pixel), GetGValue(pixel),
                  GetBValue(pixel));
    if (std::find(seen.begin(), seen.end(), text) == seen.end()) seen.emplace_back(text);
  }
  ReleaseDC(nullptr, screen);
  std::sort(seen.begin(), seen.end());
  for (const std::string& colour : seen) Print(colour);
  return 0;
}

int Setting(const std::wstring& name) {
  DWORD size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str(), RRF_RT_REG_SZ, nullptr, nullptr,
                   &size) != ERROR_SUCCESS) {
    return Fail("no setting " + Utf8FromWide(name));
  }
  std::wstring value(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(value.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str(), RRF_RT_REG_SZ, nullptr,
                   value.data(), &size) != ERROR_SUCCESS) {
    return Fail("cannot read " + Utf8FromWide(name));
  }
  value.resize(value.find(L'\0'));
  Print(Utf8FromWide(value));
  return 0;
}

int SetSetting(const std::wstring& name, const std::wstring& value) {
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  if (RegSetKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str(), REG_SZ, value.c_str(),
                      bytes) != ERROR_SUCCESS) {
    return Fail("cannot store " + Utf8FromWide(name));
  }
  return 0;
}

int DeleteSetting(const std::wstring& name) {
  const LSTATUS status = RegDeleteKeyValueW(HKEY_CURRENT_USER, kSettingsKey, name.c_str());
  return status == ERROR_SUCCESS ? 0 : Fail("cannot delete " + Utf8FromWide(name));
}

}  // namespace

int main() {
  _setmode(_fileno(stdout), _O_BINARY);
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::wstring> args(arguments + 1, arguments + count);
  LocalFree(arguments);
  if (args.empty()) return Fail("what to do?");
  const std::string action = Utf8FromWide(args[0]);
  const auto argument = [&](std::size_t i) { return i < args.size() ? args[i] : std::wstring(); };

  if (action == "wait") {
    return WaitFor([] { return MainWindow() != nullptr; }) ? 0 : Fail("no main window came");
  }
  if (action == "wait-gone") {
    return WaitFor([] { return FindWindowW(ids::kMainWindowClass, nullptr) == nullptr; })
               ? 0
               : Fail("the main window stayed");
  }
  if (action == "wait-box") {
    if (!WaitFor([] { return MessageBoxWindow() != nullptr || FolderBrowser() != nullptr; }) ||
        !MessageBoxWindow()) {
      return Fail(FolderBrowser() ? "a folder browser came, no message box"
                                  : "no message box came");
    }
    Print(BoxText(MessageBoxWindow()));
    return 0;
  }
  if (action == "wait-line") {
    const std::string wanted = Utf8FromWide(argument(1));
    const bool came = WaitFor([&] {
      const std::vector<std::string> lines = ListLines();
      return !lines.empty() && lines.back() == wanted;
    });
    return came ? 0 : Fail("the list did not end with " + wanted);
  }
  if (action == "wait-browser") {
    const std::string wanted = Utf8FromWide(argument(1));
    const bool shown = WaitFor([&] {
      HWND browser = FolderBrowser();
      if (!browser) return false;
      for (const std::string& text : BrowserTexts(browser)) {
        if (text == wanted) return true;
      }
      return false;
    });
    if (shown) return 0;
    HWND browser = FolderBrowser();
    if (!browser) return Fail("no folder browser came");
    for (const std::string& text : BrowserTexts(browser)) Print(text);
    return Fail("the folder browser does not show " + wanted);
  }
  if (action == "wait-browser-gone") {
    return WaitFor([] { return FolderBrowser() == nullptr; }) ? 0 : Fail("the browser stayed");
  }
  if (action == "quiet") {
    // The main window comes back to the front once a dialog has closed;
    // from then on nothing opens.
    if (!WaitFor([] { return NoDialog() && GetForegroundWindow() == MainWindow(); })) {
      return Fail("the main window did not come back to the front");
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < end) {
      if (!NoDialog())
        return Fail(FolderBrowser() ? "a folder browser opened" : "a message box opened");
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return 0;
  }
  if (action == "same-icon") return SameIcon(argument(1), argument(2));
  if (action == "state") {
    Print(State());
    return 0;
  }
  if (action == "wait-state") {
    const std::string wanted = Utf8FromWide(argument(1));
    return WaitFor([&] { return State() == wanted; }) ? 0 : Fail("the window is " + State());
  }
  if (action == "layout") return Layout();
  if (action == "text" || action == "enabled") {
    HWND control = Control(Utf8FromWide(argument(1)));
    if (!control) return Fail("no control " + Utf8FromWide(argument(1)));
    Print(action == "text" ? WindowText(control) : IsWindowEnabled(control) ? "1" : "0");
    return 0;
  }
  if (action == "list") {
    for (const std::string& line : ListLines()) Print(line);
    return 0;
  }
  if (action == "screenshot") return Screenshot(argument(1));
  if (action == "list-rows") return ListRows();
  if (action == "dpi-changed") return DpiChanged(std::stoi(argument(1)));
  if (action == "bar-text-rows") return BarTextRows();
  if (action == "line-height") {
    Print(std::to_string(SendMessageW(Control("LstDurum"), LB_GETITEMHEIGHT, 0, 0)));
    return 0;
  }
  if (action == "selection-colours") return SelectionColours();
  if (action == "focus") {
    Print(FocusName());
    return 0;
  }
  if (action == "colours") {
    return Colours(std::stoi(argument(1)), std::stoi(argument(2)), std::stoi(argument(3)));
  }
  if (action == "browser-caption") {
    HWND browser = FolderBrowser();
    if (!browser) return Fail("no folder browser");
    Print(WindowText(browser));
    return 0;
  }
  if (action == "close-browser") {
    HWND browser = FolderBrowser();
    if (!browser) return Fail("no folder browser");
    PostMessageW(browser, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  }
  if (action == "setting") return Setting(argument(1));
  if (action == "set-setting") return SetSetting(argument(1), argument(2));
  if (action == "delete-setting") return DeleteSetting(argument(1));
  return Fail("unknown action " + action);
}
