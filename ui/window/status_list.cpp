#include "ui/window/status_list.h"

namespace velunar::ui {

StatusList::StatusList(QWidget* parent) : QListWidget(parent) {
  // The list takes exactly the height it is given, whole lines or not.
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void StatusList::AddItem(const std::string& line) {
  addItem(QString::fromStdString(line));
}

// The list lays out new lines lazily; the count that follows does not yield,
// so the layout is done here and the new line painted at once.
void StatusList::Refresh() {
  executeDelayedItemsLayout();
  viewport()->repaint();
}

void StatusList::SetListIndex(std::int32_t index) {
  setCurrentRow(index);
  if (QListWidgetItem* selected = item(index)) scrollToItem(selected);
}

}  // namespace velunar::ui
