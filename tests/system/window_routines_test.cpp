/*
 * Tests the portable window routines against a recording window service, so each case checks the
 * exact calls and arguments that the routines hand to the system instead of their effects. Every
 * fixture test installs `windows_` through a ScopedServices, and the free routines then reach it
 * with no handle passed in. `form_` is a fake form whose handle, bounds and controls the routines
 * read, and whose pixel state they set. Several cases pin down how values are narrowed to 16 bits
 * or rounded from twips to pixels.
 */
#include "lib/system/window_routines.h"

#include <gtest/gtest.h>

#include <set>

#include "lib/system/control_lookup.h"
#include "lib/system/key_combination.h"
#include "lib/system/system_menu.h"
#include "tests/support/recording_services.h"

namespace velunar::system {
namespace {

using testing::WindowCall;

class WindowRoutinesTest : public ::testing::Test {
 protected:
  // Declared before `services_`, so the recorder is built before the scope installs it and
  // outlives that scope on teardown.
  testing::RecordingWindowService windows_;
  ScopedServices services_{&windows_, nullptr};
  testing::FakeForm form_;
};

// Mode 0 places the form after -1 and mode 1 after -2; any other mode, negative or large, places
// it after 0. Flags 83 are 64 + 16 + 2 + 1: show, no activation, no move, no size.
TEST_F(WindowRoutinesTest, TopmostModesAndZOrderUseFlags83) {
  form_.handle = 0x300;
  const std::vector<std::pair<std::int32_t, long long>> modes = {
      {0, -1}, {1, -2}, {2, 0}, {-7, 0}, {99, 0}};
  for (const auto& [mode, place] : modes) {
    windows_.calls.clear();
    SetFormTopmost(form_, mode);
    EXPECT_EQ(windows_.calls,
              (std::vector<WindowCall>{{"SetWindowPos", {0x300, place, 0, 0, 0, 0, 83}, ""}}))
        << mode;
  }
  windows_.calls.clear();
  // The position goes through unchanged as the insert-after value, whether 1 or -2, while it fits
  // signed 16 bits.
  SetWindowZOrder(0x300, 1);
  SetWindowZOrder(0x300, -2);
  SetWindowZOrder(0x300, 40000);  // outside the 16-bit range: nothing
  EXPECT_EQ(windows_.calls,
            (std::vector<WindowCall>{{"SetWindowPos", {0x300, 1, 0, 0, 0, 0, 83}, ""},
                                     {"SetWindowPos", {0x300, -2, 0, 0, 0, 0, 83}, ""}}));
}

// Menu handles survive the routines' signed 16-bit trip however many are
// made: past 0x7FFC the handles given back are used again.
TEST(MenuHandlesTest, StayBelow0x8000AndAreReused) {
  MenuHandles handles;
  EXPECT_EQ(handles.Take(), 0x0104);
  EXPECT_EQ(handles.Take(), 0x0108);
  handles.Give(0x0104);
  std::set<MenuHandle> seen = {0x0108};
  // The loop ends once Take answers 0, meaning no handle is free.
  for (MenuHandle handle = handles.Take(); handle != 0; handle = handles.Take()) {
    // Equality with its signed 16-bit cast proves the handle survives that trip unchanged.
    EXPECT_EQ(static_cast<std::int16_t>(handle), handle);
    EXPECT_GT(handle, 0);
    EXPECT_TRUE(seen.insert(handle).second) << handle;  // never twice while in use
  }
  // 0x7FFC / 4 = 8191 is the number of multiples of 4 from 4 to 0x7FFC, so each one was handed out
  // exactly once, including those below 0x0104.
  EXPECT_EQ(seen.size(), 0x7FFCu / 4);  // every multiple of 4 up to 0x7FFC, then none left
  EXPECT_TRUE(seen.contains(0x0104));
  EXPECT_TRUE(seen.contains(0x7FFC));
  // Once everything is in use, a returned handle is the only one Take can give again.
  handles.Give(0x2000);
  EXPECT_EQ(handles.Take(), 0x2000);
  EXPECT_EQ(handles.Take(), 0);
}

TEST_F(WindowRoutinesTest, DesktopHandleKeepsTheLow16BitsAsSigned) {
  // Only the low half counts: 0x0010 gives 16, and 0xFFFE read as signed gives -2.
  windows_.desktop = 0x00010010;
  EXPECT_EQ(DesktopWindowHandle(), 0x10);
  windows_.desktop = 0x0001FFFE;
  EXPECT_EQ(DesktopWindowHandle(), -2);
}

TEST_F(WindowRoutinesTest, RemoveCloseMenuItemRemovesPosition6ByPositionOf16BitMenu) {
  // Low 16 bits 0x800C read as signed give -32756, the menu value RemoveMenu receives; 1024
  // selects removal by position.
  windows_.system_menu = 0x0002800C;
  RemoveCloseMenuItem(0x300);
  EXPECT_EQ(windows_.calls, (std::vector<WindowCall>{{"GetSystemMenu", {0x300, 0}, ""},
                                                     {"RemoveMenu", {-32756, 6, 1024}, ""}}));
}

TEST_F(WindowRoutinesTest, InvalidateWindowByCaptionOrPositiveHandleOnly) {
  // A caption is looked up first, and only a window that is found is redrawn with flag 1.
  windows_.found_window = 0x400;
  InvalidateWindow("Velunar");
  EXPECT_EQ(windows_.calls, (std::vector<WindowCall>{{"FindWindow", {}, "Velunar"},
                                                     {"RedrawWindow", {0x400, 1}, ""}}));
  windows_.calls.clear();
  // With no window found, and for numbers that are zero, negative or wider than 32 bits, nothing
  // past the lookup is called.
  windows_.found_window = 0;
  InvalidateWindow("Yok");
  InvalidateWindow(0);
  InvalidateWindow(-5);
  InvalidateWindow(1e12);  // does not fit 32 bits
  EXPECT_EQ(windows_.calls, (std::vector<WindowCall>{{"FindWindow", {}, "Yok"}}));
  windows_.calls.clear();
  InvalidateWindow(2.5);  // rounds to the even neighbour
  InvalidateWindow(0x500);
  EXPECT_EQ(windows_.calls, (std::vector<WindowCall>{{"RedrawWindow", {2, 1}, ""},
                                                     {"RedrawWindow", {0x500, 1}, ""}}));
}

TEST_F(WindowRoutinesTest, PixelWidthMessageRoundsHalvesToEven) {
  windows_.message_answer = 9;
  struct Case {
    std::int32_t twips;
    long long pixels;
  };
  // At the default 15 twips per pixel: 1507 gives 100.47, so 100; 1508 gives 100.53, so 101; and
  // -52 gives -3.47, so -3.
  for (const Case c : {Case{1500, 100}, Case{1507, 100}, Case{1508, 101}, Case{22, 1}, Case{37, 2},
                       Case{52, 3}, Case{-52, -3}}) {
    windows_.calls.clear();
    EXPECT_EQ(SendPixelWidthMessage(0x300, c.twips), 9);
    EXPECT_EQ(windows_.calls,
              (std::vector<WindowCall>{{"SendMessage", {0x300, 1045, c.pixels}, "0"}}))
        << c.twips;
  }
  // At 10 twips per pixel, 25 and 35 fall on exact halves, 2.5 and 3.5, which become 2 and 4.
  windows_.twips_x = 10;
  windows_.calls.clear();
  SendPixelWidthMessage(1, 25);
  SendPixelWidthMessage(1, 35);
  EXPECT_EQ(windows_.calls, (std::vector<WindowCall>{{"SendMessage", {1, 1045, 2}, "0"},
                                                     {"SendMessage", {1, 1045, 4}, "0"}}));
}

TEST_F(WindowRoutinesTest, CursorRectangles) {
  windows_.screen_width = 1920 * 15;
  windows_.screen_height = 1080 * 15;
  // Releasing clips to the whole screen, converted from twips: 28800 / 15 = 1920.
  ReleaseCursor();
  form_.bounds = {1500, 750, 6000, 4500};  // 100, 50, 400 x 300 pixels
  // The clip lies 5 pixels inside the left, right and bottom edges and 22 inside the top: 100 + 5,
  // 50 + 22, 500 - 5, 350 - 5.
  ConfineCursorToForm(form_);
  EXPECT_TRUE(form_.pixels);
  EXPECT_EQ(windows_.calls, (std::vector<WindowCall>{{"ClipCursor", {0, 0, 1920, 1080}, ""},
                                                     {"ClipCursor", {105, 72, 495, 345}, ""}}));
  // Twelve twips per pixel (120 dots per inch), with halves.
  windows_.calls.clear();
  windows_.twips_x = 12;
  windows_.twips_y = 12;
  form_.bounds = {30, 18, 120, 60};  // 2.5, 1.5, right 12.5, bottom 6.5
  // The sums 2.5 + 5, 1.5 + 22, 12.5 - 5 and 6.5 - 5 come out as 8, 24, 8 and 2; the rectangle is
  // passed on as computed even where right and bottom fall below left and top.
  ConfineCursorToForm(form_);
  EXPECT_EQ(windows_.calls, (std::vector<WindowCall>{{"ClipCursor", {8, 24, 8, 2}, ""}}));
}

TEST_F(WindowRoutinesTest, PauseCommonControlsAndTraceCount) {
  Pause(250);
  InitComboBoxExClasses();
  // The trace count carries over from earlier tests, so expectations are relative to `before`.
  const std::int32_t before = TraceCount();
  for (int i = 0; i < 3; ++i) ShowTraceCount();
  EXPECT_EQ(TraceCount(), before + 3);
  // 8 is the record size and 512 the extended combo-box class flag that InitCommonControlsEx
  // receives.
  const std::vector<WindowCall> expected = {
      {"Sleep", {250}, ""},
      {"InitCommonControlsEx", {8, 512}, ""},
      {"ShowNotice", {}, "Velunar|" + std::to_string(before + 1)},
      {"ShowNotice", {}, "Velunar|" + std::to_string(before + 2)},
      {"ShowNotice", {}, "Velunar|" + std::to_string(before + 3)}};
  EXPECT_EQ(windows_.calls, expected);
}

TEST_F(WindowRoutinesTest, FindControlByName) {
  form_.controls = {{"CmdBasla", std::nullopt, true},
                    {"LineSpek", std::int16_t{0}, true},
                    {"TxtKaynak", std::nullopt, false},
                    {"LINESPEK", std::int16_t{3}, true},
                    {"LineSpek", std::int16_t{2}, false}};
  struct Case {
    std::string name;
    bool visible_only;
    bool found;
    std::int16_t index;
  };
  // Names match without regard to case. Among several matches the highest array index wins: 3
  // beats 0 and 2. A control outside an array, or none at all, leaves -1, even when the stale 42
  // was there before.
  const std::vector<Case> cases = {
      {"LblYok", false, false, -1}, {"linespek", false, true, 3},   {"LineSpek", true, true, 3},
      {"cmdbasla", true, true, -1}, {"TxtKaynak", true, false, -1}, {"TxtKaynak", false, true, -1},
  };
  for (const Case& c : cases) {
    std::int16_t index = 42;
    EXPECT_EQ(FindControlByName(form_, c.name, index, c.visible_only), c.found) << c.name;
    EXPECT_EQ(index, c.index) << c.name;
  }
}

TEST_F(WindowRoutinesTest, KeyCombinationEventLists) {
  const auto keys = [](std::uint8_t key, std::int32_t modifiers) {
    std::vector<std::pair<int, int>> out;
    for (const KeyInput& k : KeyCombinationEvents(key, modifiers)) {
      EXPECT_EQ(k.type, 1u);
      EXPECT_EQ(k.scan, 0u);
      EXPECT_EQ(k.time, 0u);
      EXPECT_EQ(k.extra, 0u);
      out.emplace_back(k.key, k.flags);
    }
    return out;
  };
  using L = std::vector<std::pair<int, int>>;
  // Modifier bits 1, 2 and 4 press Shift, Ctrl and Alt, and bit 8 is ignored. The modifiers go
  // down in that order before the key and are released before the key's own release (flag 2), and
  // every list ends with one extra Ctrl release.
  EXPECT_EQ(keys('A', 0), (L{{65, 0}, {65, 2}, {17, 2}}));
  EXPECT_EQ(keys('A', 8), (L{{65, 0}, {65, 2}, {17, 2}}));
  EXPECT_EQ(keys('A', 1), (L{{16, 0}, {65, 0}, {16, 2}, {65, 2}, {17, 2}}));
  EXPECT_EQ(keys('S', 6), (L{{17, 0}, {18, 0}, {83, 0}, {17, 2}, {18, 2}, {83, 2}, {17, 2}}));
  EXPECT_EQ(keys(9, 7),
            (L{{16, 0}, {17, 0}, {18, 0}, {9, 0}, {16, 2}, {17, 2}, {18, 2}, {9, 2}, {17, 2}}));

  SendKeyCombination('V', 2);
  EXPECT_EQ(windows_.inputs, KeyCombinationEvents('V', 2));
  EXPECT_EQ(windows_.inputs.size(), 5u);
  // SendKeyCombination hands the whole list over at once with a record size of 28.
  EXPECT_EQ(windows_.input_record_size, 28);
}

}  // namespace
}  // namespace velunar::system
