#include "ui/qt/qt_status_list.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

namespace velunar::ui {

QtStatusList::QtStatusList(QWidget* parent) : QAbstractScrollArea(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setAutoFillBackground(false);
  paint_timer_.setSingleShot(true);
  paint_timer_.setInterval(30);
  connect(&paint_timer_, &QTimer::timeout, this, [this] {
    Settle();
    viewport()->update();
  });
}

void QtStatusList::ShowSoon() {
  unsettled_ = true;
  if (!paint_timer_.isActive()) paint_timer_.start();
}

// A list that showed its last line keeps showing it as lines are added, so
// that the closing line of a run is in view when the run ends; the selected
// line is brought into view after that.
void QtStatusList::Settle() {
  if (!unsettled_) return;
  unsettled_ = false;
  QScrollBar* bar = verticalScrollBar();
  const bool showed_the_end = bar->value() >= bar->maximum();
  UpdateScrollRange();
  if (showed_the_end) bar->setValue(bar->maximum());
  if (scroll_to_ >= 0) ScrollIntoView(scroll_to_);
  scroll_to_ = -1;
}

void QtStatusList::Clear() {
  lines_.clear();
  tips_.clear();
  current_ = -1;
  scroll_to_ = -1;
  ShowSoon();
}

void QtStatusList::AddItem(const std::string& line) {
  lines_.push_back(QString::fromStdString(line));
  ShowSoon();
}

void QtStatusList::AddLine(const std::string& line, bool select) {
  AddItem(line);
  if (select) SetListIndex(ListCount() - 1);
}

void QtStatusList::SetLastLineTip(const std::string& tip) {
  if (ListCount() > 0) tips_[ListCount() - 1] = QString::fromStdString(tip);
}

QString QtStatusList::LineTip(int index) const {
  const auto found = tips_.find(index);
  return found == tips_.end() ? QString() : found->second;
}

// The tooltip of the line under the pointer, counted from the top as painted.
bool QtStatusList::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QString tip = LineTip(ShownTopRow() + help->pos().y() / RowHeight());
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    QToolTip::showText(help->globalPos(), tip, viewport());
  }
  return true;
}

void QtStatusList::Refresh() {
  paint_timer_.stop();
  Settle();
  viewport()->repaint();
}

void QtStatusList::SetListIndex(std::int32_t index) {
  current_ = index >= 0 && index < ListCount() ? index : -1;
  scroll_to_ = current_;
  ShowSoon();
}

int QtStatusList::ShownTopRow() const {
  return verticalScrollBar()->value();
}

int QtStatusList::TopRow() {
  Settle();
  return verticalScrollBar()->value();
}

int QtStatusList::RowHeight() const {
  return std::max(fontMetrics().height(), 1);
}

// Only whole lines are in view: the list takes exactly the height it is
// given, and a line that would be cut at its bottom edge is not painted.
int QtStatusList::RowsInView() const {
  return std::max(viewport()->height() / RowHeight(), 1);
}

void QtStatusList::UpdateScrollRange() {
  QScrollBar* bar = verticalScrollBar();
  bar->setRange(0, std::max(ListCount() - RowsInView(), 0));
  bar->setPageStep(RowsInView());
  bar->setSingleStep(1);
}

void QtStatusList::ScrollIntoView(int row) {
  QScrollBar* bar = verticalScrollBar();
  if (row < bar->value()) {
    bar->setValue(row);
  } else if (row >= bar->value() + RowsInView()) {
    bar->setValue(row - RowsInView() + 1);
  }
}

void QtStatusList::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(viewport());
  const QRect area = viewport()->rect();
  painter.fillRect(area, palette().color(QPalette::Base));
  const int height = RowHeight();
  // Not TopRow(): settling here would scroll, which asks for another paint.
  const int top = ShownTopRow();
  const int last = std::min(ListCount(), top + RowsInView());
  for (int row = top; row < last; ++row) {
    const QRect line(area.left(), (row - top) * height, area.width(), height);
    const bool selected = row == current_;
    if (selected) painter.fillRect(line, palette().color(QPalette::Highlight));
    painter.setPen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter.drawText(line.adjusted(2, 0, -2, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     lines_[static_cast<std::size_t>(row)]);
  }
  // The focus mark: a dotted frame around the selected line, or around the
  // first line's place when none is selected, as long as the list has the
  // keyboard focus.
  if (hasFocus()) {
    const int row = current_ >= 0 ? current_ : 0;
    if (row >= top && row < top + RowsInView()) {
      const bool selected = row == current_;
      QPen pen(palette().color(selected ? QPalette::HighlightedText : QPalette::Text));
      pen.setStyle(Qt::DotLine);
      pen.setWidth(1);
      painter.setPen(pen);
      painter.setBrush(Qt::NoBrush);
      painter.drawRect(QRect(area.left(), (row - top) * height, area.width() - 1, height - 1));
    }
  }
}

void QtStatusList::focusInEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusInEvent(event);
  viewport()->update();
}

void QtStatusList::focusOutEvent(QFocusEvent* event) {
  QAbstractScrollArea::focusOutEvent(event);
  viewport()->update();
}

// A new height (the bar shown or hidden at a run's start and end) settles
// the lines at once: the next paint must not show a scroll position that
// lines added since the last settling have left behind.
void QtStatusList::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  unsettled_ = true;
  Settle();
}

void QtStatusList::mousePressEvent(QMouseEvent* event) {
  // The line under the pointer is counted from the top as painted.
  const int row = ShownTopRow() + static_cast<int>(event->position().y()) / RowHeight();
  if (row < ListCount()) SetListIndex(row);
  Settle();
}

void QtStatusList::keyPressEvent(QKeyEvent* event) {
  const int last = ListCount() - 1;
  int row = current_;
  switch (event->key()) {
    case Qt::Key_Up:
      row = std::max(current_ - 1, 0);
      break;
    case Qt::Key_Down:
      row = std::min(current_ + 1, last);
      break;
    case Qt::Key_PageUp:
      row = std::max(current_ - RowsInView(), 0);
      break;
    case Qt::Key_PageDown:
      row = std::min(current_ + RowsInView(), last);
      break;
    case Qt::Key_Home:
      row = 0;
      break;
    case Qt::Key_End:
      row = last;
      break;
    default:
      QAbstractScrollArea::keyPressEvent(event);
      return;
  }
  if (last >= 0) SetListIndex(row);
  Settle();
}

}  // namespace velunar::ui
