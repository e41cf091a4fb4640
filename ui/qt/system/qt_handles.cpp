/*
 * Gives out handles from two maps. Widgets are numbered from 0x00020004 and icons from 0x00030004,
 * each new one 4 above the last. Handles() holds the single table that the whole program shares.
 */
#include "ui/qt/system/qt_handles.h"

namespace velunar::system {

WindowHandle QtHandles::HandleOf(QWidget* widget) {
  if (!widget) return 0;
  // A linear search that also drops each destroyed widget it passes; it stops at the first match,
  // so entries after that match are not pruned on this call.
  for (auto it = widgets_.begin(); it != widgets_.end();) {
    if (it->second.isNull()) {
      it = widgets_.erase(it);  // the widget is gone; its number is never reused
    } else if (it->second == widget) {
      return it->first;
    } else {
      ++it;
    }
  }
  // The counter only grows, so a handle is never given twice: the first widget gets 0x00020004 and
  // the second 0x00020008.
  const WindowHandle handle = next_window_;
  next_window_ += 4;
  widgets_.emplace(handle, widget);
  return handle;
}

QWidget* QtHandles::WidgetOf(WindowHandle handle) const {
  const auto found = widgets_.find(handle);
  return found == widgets_.end() ? nullptr : found->second.data();
}

// Icons are never removed or matched against earlier ones, so registering the same icon twice
// yields two handles.
IconHandle QtHandles::RegisterIcon(const QIcon& icon) {
  const IconHandle handle = next_icon_;
  next_icon_ += 4;
  icons_.emplace(handle, icon);
  return handle;
}

QIcon QtHandles::IconOf(IconHandle handle) const {
  const auto found = icons_.find(handle);
  return found == icons_.end() ? QIcon() : found->second;
}

QtHandles& Handles() {
  static QtHandles handles;
  return handles;
}

}  // namespace velunar::system
