// The routines through the Win32 back end on real windows of a real X
// server (Wine on an Xvfb of the test's own, cmake/wine-x11-run.sh): each
// case checks what the system itself then reports about the window, the
// menu, the cursor, the keys that arrived or the notification area.
#include "ui/win32/system/win32_handles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "lib/system/control_lookup.h"
#include "lib/system/key_combination.h"
#include "lib/system/tray_icon.h"
#include "lib/system/window_routines.h"
#include "lib/text/value.h"
#include "platform/wide_text_win32.h"
#include "ui/win32/system/win32_form.h"
#include "ui/win32/system/win32_services.h"

namespace velunar::system {
namespace {

using Clock = std::chrono::steady_clock;

struct KeyEvent {
  bool down;
  WPARAM key;
  friend bool operator==(const KeyEvent&, const KeyEvent&) = default;
};

// What the test windows received.
std::vector<KeyEvent> keys;
WPARAM width_number = 0;
std::string width_text;

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM first, LPARAM second) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      keys.push_back({true, first});
      return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      keys.push_back({false, first});
      return 0;
    case kPixelWidthMessage:
      width_number = first;
      width_text = reinterpret_cast<const char*>(second);
      return 77;
    default:
      return ::DefWindowProcW(window, message, first, second);
  }
}

constexpr wchar_t kClass[] = L"VelunarProbe";

// Handles every message waiting for this thread.
void Pump() {
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
}

// Pumps messages until `done` holds, for at most `most`.
template <typename Condition>
bool PumpUntil(Condition done, Clock::duration most = std::chrono::seconds(5)) {
  const auto deadline = Clock::now() + most;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  return true;
}

class Win32BackEndTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSW type{};
    type.lpfnWndProc = Procedure;
    type.hInstance = ::GetModuleHandleW(nullptr);
    type.lpszClassName = kClass;
    type.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    ASSERT_NE(::RegisterClassW(&type), 0);
  }

  void TearDown() override {
    for (HWND window : windows_) ::DestroyWindow(window);
    Pump();
  }

  // A top-level window with a caption bar, shown at (x, y) unless hidden.
  HWND MakeWindow(const std::string& caption, bool shown = true, int x = 100, int y = 120,
                  int width = 400, int height = 300) {
    const std::wstring text = platform::WideFromUtf8(caption);
    HWND window = ::CreateWindowExW(0, kClass, text.c_str(), WS_OVERLAPPEDWINDOW, x, y, width,
                                    height, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    EXPECT_NE(window, nullptr);
    windows_.push_back(window);
    if (shown) ::ShowWindow(window, SW_SHOWNOACTIVATE);
    Pump();
    return window;
  }

  Win32SystemServices services_;
  std::vector<HWND> windows_;
};

bool IsTopmost(HWND window) {
  return (::GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// Whether `upper` stands above `lower` in the system's z-order.
bool Above(HWND upper, HWND lower) {
  for (HWND w = ::GetWindow(upper, GW_HWNDNEXT); w; w = ::GetWindow(w, GW_HWNDNEXT)) {
    if (w == lower) return true;
  }
  return false;
}

TEST_F(Win32BackEndTest, TopmostModesAndZOrderPlaceTheWindowWithoutActivatingIt) {
  HWND other = MakeWindow("Öteki");
  HWND window = MakeWindow("Velunar Sıra", false);
  Win32Form form(window);
  // The window manager's answer to a change (a place, a new window's focus)
  // comes a moment later: half a second shows it.
  const auto settle = [] { PumpUntil([] { return false; }, std::chrono::milliseconds(500)); };

  SetFormTopmost(form, 0);  // topmost, and shown (flag 64)
  settle();
  EXPECT_TRUE(IsTopmost(window));
  EXPECT_TRUE(::IsWindowVisible(window));
  EXPECT_TRUE(Above(window, other));
  // openbox focuses a window that it maps, whatever the program asked; the
  // other window takes the focus back, and from then on every change of
  // place leaves the activation where it is (flag 16).
  ::SetForegroundWindow(other);
  ASSERT_TRUE(PumpUntil([other] { return ::GetForegroundWindow() == other; }));

  SetFormTopmost(form, 1);
  EXPECT_FALSE(IsTopmost(window));

  SetWindowZOrder(FromSystemHandle(window), 1);  // to the bottom
  EXPECT_TRUE(Above(other, window));
  SetWindowZOrder(FromSystemHandle(window), 70000);  // outside 16 bits: nothing
  EXPECT_TRUE(Above(other, window));
  SetFormTopmost(form, 5);  // to the top of its group, still not topmost
  EXPECT_TRUE(Above(window, other));
  EXPECT_FALSE(IsTopmost(window));
  SetFormTopmost(form, 0);
  settle();
  EXPECT_TRUE(IsTopmost(window));
  EXPECT_EQ(::GetActiveWindow(), other);
  EXPECT_EQ(::GetForegroundWindow(), other);
}

TEST_F(Win32BackEndTest, FindsWindowsByCaptionWithoutRegardToCase) {
  HWND window = MakeWindow("Velunar Probe Ş", false);
  EXPECT_EQ(FindWindowByCaption("velunar probe ş"), FromSystemHandle(window));
  EXPECT_EQ(FindWindowByCaption("Velunar Probe"), 0);
  EXPECT_EQ(DesktopWindowHandle(),
            static_cast<std::int16_t>(FromSystemHandle(::GetDesktopWindow()) & 0xFFFF));
}

TEST_F(Win32BackEndTest, RemoveCloseMenuItemTakesTheCloseCommandAway) {
  HWND window = MakeWindow("Velunar Menü");
  HMENU menu = ::GetSystemMenu(window, FALSE);
  const auto has = [&menu](int command) {
    return ::GetMenuState(menu, static_cast<UINT>(command), MF_BYCOMMAND) != static_cast<UINT>(-1);
  };
  // The standard menu: restore, move, size, minimise, maximise, a
  // separator, close (the system may add items of its own after them).
  ASSERT_EQ(::GetMenuItemID(menu, 6), static_cast<UINT>(SC_CLOSE));
  const int items = ::GetMenuItemCount(menu);

  RemoveCloseMenuItem(FromSystemHandle(window));
  EXPECT_EQ(::GetMenuItemCount(menu), items - 1);
  EXPECT_FALSE(has(SC_CLOSE));
  RemoveCloseMenuItem(FromSystemHandle(window));
  EXPECT_FALSE(has(SC_CLOSE));
  for (const int command : {SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE}) {
    EXPECT_TRUE(has(command)) << command;
  }

  // Putting the menu back brings the close command back.
  EXPECT_EQ(Windows().GetSystemMenu(FromSystemHandle(window), true), 0);
  menu = ::GetSystemMenu(window, FALSE);
  EXPECT_EQ(::GetMenuItemCount(menu), items);
  EXPECT_TRUE(has(SC_CLOSE));
}

TEST_F(Win32BackEndTest, InvalidateWindowByHandleOrCaption) {
  HWND window = MakeWindow("Velunar Boya");
  const auto needs_paint = [window] { return ::GetUpdateRect(window, nullptr, FALSE) != 0; };
  const std::vector<std::pair<text::Value, bool>> cases = {
      {text::Value(static_cast<double>(FromSystemHandle(window))), true},
      {text::Value("velunar boya"), true},
      {text::Value(0), false},
      {text::Value(-5), false},
      {text::Value("Velunar Yok"), false},
  };
  for (const auto& [target, repaints] : cases) {
    ::ValidateRect(window, nullptr);
    ASSERT_FALSE(needs_paint());
    InvalidateWindow(target);
    EXPECT_EQ(needs_paint(), repaints) << (target.IsText() ? target.Text() : "a number");
  }
}

TEST_F(Win32BackEndTest, PixelWidthMessageCarriesPixelsAndTheText0) {
  HWND window = MakeWindow("Velunar Genişlik", false);
  ASSERT_EQ(ScreenTwipsPerPixel(true), 15);  // Wine's screen: 96 dots per inch
  width_text.clear();
  EXPECT_EQ(SendPixelWidthMessage(FromSystemHandle(window), 1500), 77);
  EXPECT_EQ(width_number, 100u);
  EXPECT_EQ(width_text, "0");
}

TEST_F(Win32BackEndTest, CursorStaysInsideTheFormUntilReleased) {
  HWND window = MakeWindow("Velunar İmleç", true, 100, 120, 400, 300);
  // The system keeps a confinement for the foreground window's program.
  ::SetForegroundWindow(window);
  ASSERT_TRUE(PumpUntil([window] { return ::GetForegroundWindow() == window; }));
  // The window manager places a new window where it likes (at the top of the
  // screen, the caption above it); the window is moved back inside the
  // screen, where no edge of the range is cut by the screen's.
  ::SetWindowPos(window, nullptr, 100, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  RECT frame{};
  ASSERT_TRUE(PumpUntil([window, &frame] {
    return ::GetWindowRect(window, &frame) && frame.left == 100 && frame.top == 120;
  }));
  Win32Form form(window);
  ASSERT_EQ(form.ScaleMode(), 1);

  ConfineCursorToForm(form);
  EXPECT_EQ(form.ScaleMode(), 3);
  RECT clip{};
  ASSERT_TRUE(::GetClipCursor(&clip));
  EXPECT_EQ(clip.left, frame.left + 5);
  EXPECT_EQ(clip.top, frame.top + 22);
  EXPECT_EQ(clip.right, frame.right - 5);
  EXPECT_EQ(clip.bottom, frame.bottom - 5);
  // The system keeps the pointer in there: the right and bottom edges lie
  // just outside the range.
  ::SetCursorPos(0, 0);
  POINT at{};
  ::GetCursorPos(&at);
  EXPECT_EQ(at.x, frame.left + 5);
  EXPECT_EQ(at.y, frame.top + 22);
  ::SetCursorPos(5000, 5000);
  ::GetCursorPos(&at);
  EXPECT_EQ(at.x, frame.right - 6);
  EXPECT_EQ(at.y, frame.bottom - 6);

  ReleaseCursor();
  ASSERT_TRUE(::GetClipCursor(&clip));
  EXPECT_EQ(clip.left, 0);
  EXPECT_EQ(clip.top, 0);
  EXPECT_EQ(clip.right, ::GetSystemMetrics(SM_CXSCREEN));
  EXPECT_EQ(clip.bottom, ::GetSystemMetrics(SM_CYSCREEN));
  ::SetCursorPos(3, 4);
  ::GetCursorPos(&at);
  EXPECT_EQ(at.x, 3);
  EXPECT_EQ(at.y, 4);
}

TEST_F(Win32BackEndTest, KeyCombinationsArriveAtTheFocusedWindowInOrder) {
  HWND window = MakeWindow("Velunar Tuşlar");
  ::SetForegroundWindow(window);
  ::SetFocus(window);
  ASSERT_TRUE(PumpUntil([window] { return ::GetForegroundWindow() == window; }));
  struct Case {
    std::uint8_t key;
    std::int32_t modifiers;
    std::vector<KeyEvent> arrived;
  };
  const std::vector<Case> cases = {
      {'A', 0, {{true, 'A'}, {false, 'A'}, {false, VK_CONTROL}}},
      {'K',
       3,
       {{true, VK_SHIFT},
        {true, VK_CONTROL},
        {true, 'K'},
        {false, VK_SHIFT},
        {false, VK_CONTROL},
        {false, 'K'},
        {false, VK_CONTROL}}},
  };
  for (const Case& c : cases) {
    keys.clear();
    SendKeyCombination(c.key, c.modifiers);
    PumpUntil([&c] { return keys.size() >= c.arrived.size(); });
    EXPECT_EQ(keys, c.arrived) << c.modifiers;
    EXPECT_EQ(::GetAsyncKeyState(VK_CONTROL) & 0x8000, 0);
    EXPECT_EQ(::GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
  }

  // A list in any other record size is refused whole: nothing arrives.
  keys.clear();
  const std::vector<KeyInput> events = KeyCombinationEvents('B', 0);
  EXPECT_EQ(Windows().SendInput(events, 40), 0u);
  EXPECT_EQ(Windows().SendInput(events, kInputRecordSize), 3u);
  PumpUntil([] { return keys.size() >= 3; });
  EXPECT_EQ(keys, (std::vector<KeyEvent>{{true, 'B'}, {false, 'B'}, {false, VK_CONTROL}}));
}

TEST_F(Win32BackEndTest, FindControlByNameOverTheNamedChildWindows) {
  HWND window = MakeWindow("Velunar Denetimler");
  const auto child = [window](const wchar_t* type, bool visible) {
    return ::CreateWindowExW(0, type, L"", WS_CHILD | (visible ? WS_VISIBLE : 0), 0, 0, 50, 20,
                             window, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  };
  NameControl(child(L"BUTTON", true), "CmdGit", 0);
  NameControl(child(L"BUTTON", true), "CmdGit", 3);
  NameControl(child(L"EDIT", false), "TxtAd");
  NameControl(child(L"STATIC", true), "LblŞehir");
  child(L"STATIC", true);  // unnamed: no control of the form
  Win32Form form(window);

  // The named children in the order they were made, each visible by its own
  // style; the lookup's rules over such a list are window_routines_test's.
  std::vector<std::string> listed;
  for (const ControlInfo& control : form.Controls()) {
    listed.push_back(control.name + "/" +
                     (control.array_index ? std::to_string(*control.array_index) : "-") + "/" +
                     (control.visible ? "visible" : "hidden"));
  }
  EXPECT_EQ(listed, (std::vector<std::string>{"CmdGit/0/visible", "CmdGit/3/visible",
                                              "TxtAd/-/hidden", "LblŞehir/-/visible"}));
  std::int16_t index = 99;
  EXPECT_TRUE(FindControlByName(form, "lblşehir", index, true));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(FindControlByName(form, "TxtAd", index, true));
  EXPECT_TRUE(FindControlByName(form, "cmdgit", index, true));
  EXPECT_EQ(index, 3);
}

TEST_F(Win32BackEndTest, TrayIconIsAddedChangedAndRemovedInTheNotificationArea) {
  HWND window = MakeWindow("Velunar Simge", false);
  const IconHandle icon = FromSystemHandle(::LoadIconW(nullptr, MAKEINTRESOURCEW(32512)));
  // The shell answers a change only for an icon that it shows.
  const auto shown = [] { return Tray().NotifyIcon(kNimModify, TrayIconRecord()); };

  TrayIconAdd(FromSystemHandle(window), icon, "Velunar: yedekleme sürüyor");
  EXPECT_TRUE(shown());
  EXPECT_FALSE(Tray().NotifyIcon(kNimAdd, TrayIconRecord()));  // a number is added once
  TrayIconModify(0, "Velunar: bitti", 0);
  EXPECT_EQ(ShownTip(TrayIconRecord()), "Velunar: bitti");
  EXPECT_TRUE(shown());

  TrayIconDelete(0);
  EXPECT_FALSE(shown());
  EXPECT_FALSE(Tray().NotifyIcon(kNimDelete, TrayIconRecord()));
}

// What a message box shows: its text (the static control that is not the
// icon), and " +N" for each visible button other than OK (N its number).
std::string ReadMessageBox(HWND box) {
  std::wstring text;
  ::EnumChildWindows(
      box,
      [](HWND child, LPARAM found) -> BOOL {
        wchar_t type[16] = {};
        wchar_t words[256] = {};
        ::GetClassNameW(child, type, 16);
        ::GetWindowTextW(child, words, 256);
        if (::lstrcmpiW(type, L"Static") == 0 && words[0] != L'\0') {
          *reinterpret_cast<std::wstring*>(found) += words;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&text));
  std::string shown = platform::Utf8FromWide(text);
  if (!::GetDlgItem(box, IDOK)) shown += " (no OK)";
  for (int button = IDCANCEL; button <= IDNO; ++button) {
    HWND other = ::GetDlgItem(box, button);
    if (other && ::IsWindowVisible(other)) shown += " +" + std::to_string(button);
  }
  return shown;
}

// A notice of the window service is the system's message box; a second
// thread reads each one and closes it with OK, as a person would.
TEST_F(Win32BackEndTest, TraceCountShowsOneTwoThreeInMessageBoxes) {
  std::vector<std::string> shown;
  std::atomic<bool> stop = false;
  std::thread reader([&shown, &stop] {
    while (!stop) {
      HWND box = ::FindWindowW(L"#32770", L"Velunar");
      if (box && ::IsWindowVisible(box)) {
        shown.push_back(ReadMessageBox(box));
        ::SendMessageW(box, WM_COMMAND, IDOK, 0);
        while (::IsWindow(box) && !stop) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const std::int32_t before = TraceCount();
  for (int i = 0; i < 3; ++i) ShowTraceCount();
  stop = true;
  reader.join();
  EXPECT_EQ(before, 0);
  EXPECT_EQ(shown, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(TraceCount(), 3);
}

}  // namespace
}  // namespace velunar::system
