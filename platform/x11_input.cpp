#include "platform/x11_input.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/errors.h"

namespace velunar::platform {

std::uint32_t KeysymForVirtualKey(std::uint16_t key) {
  const auto from = [key](std::uint32_t symbol, std::uint16_t first) {
    return symbol + static_cast<std::uint32_t>(key - first);
  };
  if (key >= '0' && key <= '9') return from(XK_0, '0');
  if (key >= 'A' && key <= 'Z') return from(XK_a, 'A');
  if (key >= 0x60 && key <= 0x69) return from(XK_KP_0, 0x60);
  if (key >= 0x70 && key <= 0x87) return from(XK_F1, 0x70);
  struct Pair {
    std::uint16_t key;
    std::uint32_t symbol;
  };
  static constexpr std::array<Pair, 50> kTable{{
      {0x08, XK_BackSpace},   {0x09, XK_Tab},         {0x0D, XK_Return},
      {0x10, XK_Shift_L},     {0x11, XK_Control_L},   {0x12, XK_Alt_L},
      {0x13, XK_Pause},       {0x14, XK_Caps_Lock},   {0x1B, XK_Escape},
      {0x20, XK_space},       {0x21, XK_Prior},       {0x22, XK_Next},
      {0x23, XK_End},         {0x24, XK_Home},        {0x25, XK_Left},
      {0x26, XK_Up},          {0x27, XK_Right},       {0x28, XK_Down},
      {0x2C, XK_Print},       {0x2D, XK_Insert},      {0x2E, XK_Delete},
      {0x5B, XK_Super_L},     {0x5C, XK_Super_R},     {0x5D, XK_Menu},
      {0x6A, XK_KP_Multiply}, {0x6B, XK_KP_Add},      {0x6C, XK_KP_Separator},
      {0x6D, XK_KP_Subtract}, {0x6E, XK_KP_Decimal},  {0x6F, XK_KP_Divide},
      {0x90, XK_Num_Lock},    {0x91, XK_Scroll_Lock}, {0xA0, XK_Shift_L},
      {0xA1, XK_Shift_R},     {0xA2, XK_Control_L},   {0xA3, XK_Control_R},
      {0xA4, XK_Alt_L},       {0xA5, XK_Alt_R},       {0xBA, XK_semicolon},
      {0xBB, XK_equal},       {0xBC, XK_comma},       {0xBD, XK_minus},
      {0xBE, XK_period},      {0xBF, XK_slash},       {0xC0, XK_grave},
      {0xDB, XK_bracketleft}, {0xDC, XK_backslash},   {0xDD, XK_bracketright},
      {0xDE, XK_apostrophe},  {0x0C, XK_Clear},
  }};
  const auto found =
      std::find_if(kTable.begin(), kTable.end(), [key](const Pair& p) { return p.key == key; });
  return found == kTable.end() ? 0 : found->symbol;
}

struct X11Input::Impl {
  Display* display = nullptr;
  Window root = 0;
  std::vector<PointerBarrier> barriers;

  ~Impl() {
    if (!display) return;
    for (const PointerBarrier barrier : barriers) XFixesDestroyPointerBarrier(display, barrier);
    XCloseDisplay(display);
  }
};

X11Input::X11Input(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
X11Input::~X11Input() = default;

std::unique_ptr<X11Input> X11Input::Connect(const std::string& display_name, std::error_code& ec) {
  ec.clear();
  auto impl = std::make_unique<Impl>();
  impl->display = XOpenDisplay(display_name.empty() ? nullptr : display_name.c_str());
  if (!impl->display) {
    ec = Error::kNoDisplay;
    return nullptr;
  }
  int event = 0;
  int failure = 0;
  int major = 0;
  int minor = 0;
  if (!XTestQueryExtension(impl->display, &event, &failure, &major, &minor)) {
    ec = Error::kNoKeyInjection;
    return nullptr;
  }
  major = 5;
  minor = 0;
  if (!XFixesQueryExtension(impl->display, &event, &failure) ||
      !XFixesQueryVersion(impl->display, &major, &minor) || major < 5) {
    ec = Error::kNoPointerBarriers;
    return nullptr;
  }
  impl->root = XDefaultRootWindow(impl->display);
  return std::unique_ptr<X11Input>(new X11Input(std::move(impl)));
}

void X11Input::ReleaseConfinement() {
  for (const PointerBarrier barrier : impl_->barriers) {
    XFixesDestroyPointerBarrier(impl_->display, barrier);
  }
  impl_->barriers.clear();
  XFlush(impl_->display);
}

bool X11Input::ConfineCursor(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom) {
  ReleaseConfinement();
  Display* d = impl_->display;
  const int screen_width = XDisplayWidth(d, XDefaultScreen(d));
  const int screen_height = XDisplayHeight(d, XDefaultScreen(d));
  if (left <= 0 && top <= 0 && right >= screen_width && bottom >= screen_height) return true;
  if (right <= left || bottom <= top) return false;
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (!PointerPosition(x, y)) return false;
  const std::int32_t inside_x = std::clamp(x, left, right - 1);
  const std::int32_t inside_y = std::clamp(y, top, bottom - 1);
  if (inside_x != x || inside_y != y) WarpPointer(inside_x, inside_y);
  const std::array<std::array<int, 4>, 4> lines{{{left, top, left, bottom},
                                                 {right, top, right, bottom},
                                                 {left, top, right, top},
                                                 {left, bottom, right, bottom}}};
  for (const auto& l : lines) {
    const PointerBarrier barrier =
        XFixesCreatePointerBarrier(d, impl_->root, l[0], l[1], l[2], l[3], 0, 0, nullptr);
    if (barrier == 0) {
      ReleaseConfinement();
      return false;
    }
    impl_->barriers.push_back(barrier);
  }
  XSync(d, False);
  return true;
}

std::uint32_t X11Input::SendKeys(std::span<const KeyStroke> strokes) {
  std::uint32_t sent = 0;
  for (const KeyStroke& stroke : strokes) {
    const std::uint32_t symbol = KeysymForVirtualKey(stroke.key);
    const KeyCode code = symbol ? XKeysymToKeycode(impl_->display, symbol) : 0;
    if (code == 0) continue;
    if (XTestFakeKeyEvent(impl_->display, code, stroke.down ? True : False, CurrentTime)) ++sent;
  }
  XSync(impl_->display, False);
  return sent;
}

bool X11Input::IsKeyDown(std::uint16_t key) {
  const std::uint32_t symbol = KeysymForVirtualKey(key);
  const KeyCode code = symbol ? XKeysymToKeycode(impl_->display, symbol) : 0;
  if (code == 0) return false;
  char keys[32] = {};
  XQueryKeymap(impl_->display, keys);
  return (static_cast<unsigned char>(keys[code / 8]) >> (code % 8) & 1) != 0;
}

bool X11Input::PointerPosition(std::int32_t& x, std::int32_t& y) {
  Window root = 0;
  Window child = 0;
  int window_x = 0;
  int window_y = 0;
  unsigned int mask = 0;
  return XQueryPointer(impl_->display, impl_->root, &root, &child, &x, &y, &window_x, &window_y,
                       &mask) != 0;
}

bool X11Input::MovePointerBy(std::int32_t dx, std::int32_t dy) {
  const bool moved = XTestFakeRelativeMotionEvent(impl_->display, dx, dy, CurrentTime) != 0;
  XSync(impl_->display, False);
  return moved;
}

bool X11Input::WarpPointer(std::int32_t x, std::int32_t y) {
  XWarpPointer(impl_->display, None, impl_->root, 0, 0, 0, 0, x, y);
  XSync(impl_->display, False);
  return true;
}

}  // namespace velunar::platform
