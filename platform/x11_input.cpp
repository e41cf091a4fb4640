#include "platform/x11_input.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <array>
#include <vector>

#include "platform/errors.h"

namespace velunar::platform {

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
    const KeyCode code = stroke.keysym ? XKeysymToKeycode(impl_->display, stroke.keysym) : 0;
    if (code == 0) continue;
    if (XTestFakeKeyEvent(impl_->display, code, stroke.down ? True : False, CurrentTime)) ++sent;
  }
  XSync(impl_->display, False);
  return sent;
}

bool X11Input::IsKeyDown(std::uint32_t keysym) {
  const KeyCode code = keysym ? XKeysymToKeycode(impl_->display, keysym) : 0;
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
