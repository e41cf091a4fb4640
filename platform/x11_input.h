// Cursor confinement and synthetic key strokes on an X11 display: the cursor
// is kept in a rectangle by four pointer barriers (XFixes), key strokes go in
// through the XTest extension. Keys are named by their X key symbols.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <system_error>

namespace velunar::platform {

struct KeyStroke {
  std::uint32_t keysym;  // an X key symbol; 0 for none
  bool down;
};

class X11Input {
 public:
  // Connects to the display (the DISPLAY one when the name is empty); nullptr
  // when there is none or it lacks XTest or pointer barriers, with `ec` set
  // to Error::kNoDisplay, kNoKeyInjection or kNoPointerBarriers (errors.h).
  static std::unique_ptr<X11Input> Connect(const std::string& display_name, std::error_code& ec);
  ~X11Input();
  X11Input(const X11Input&) = delete;
  X11Input& operator=(const X11Input&) = delete;

  // Keeps the cursor in [left, right) x [top, bottom), moving it inside
  // first; a rectangle that covers the whole screen lifts the confinement.
  bool ConfineCursor(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
  void ReleaseConfinement();
  // Inserts the strokes in order; the number inserted (a stroke without a
  // symbol, or whose symbol has no key on this display, is skipped).
  std::uint32_t SendKeys(std::span<const KeyStroke> strokes);

  // Whether the key of an X key symbol is held down now.
  bool IsKeyDown(std::uint32_t keysym);
  bool PointerPosition(std::int32_t& x, std::int32_t& y);
  // Moves the pointer as a mouse would (barriers apply), for tests.
  bool MovePointerBy(std::int32_t dx, std::int32_t dy);
  bool WarpPointer(std::int32_t x, std::int32_t y);

 private:
  struct Impl;
  explicit X11Input(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace velunar::platform
