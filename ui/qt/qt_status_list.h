// LstDurum: the window's status list, and the copy run's list status target.
// A list of its own rather than a QListWidget: a run adds a line per copied
// file and scrolls it into view, and an item view lays all its rows out
// again for each of those, which grows with the square of the lines. Here a
// line costs the same however many came before it, only the lines in view
// are painted, and the picture and the scroll bar follow the lines at most
// every 30 ms: a run yields after every file, and painting them for each of
// thousands of small files would cost more than copying the files.
#pragma once

#include <QAbstractScrollArea>
#include <QString>
#include <QTimer>
#include <map>
#include <vector>

#include "engine/list_status_target.h"

namespace velunar::ui {

class QtStatusList final : public QAbstractScrollArea, public engine::ListStatusTarget {
 public:
  explicit QtStatusList(QWidget* parent);

  void Clear() override;
  void AddLine(const std::string& line, bool select) override;
  // Paints the list at once, also while the run does not yield.
  void Refresh() override;
  // The reason of a failed line, shown as its tooltip.
  void SetLastLineTip(const std::string& tip) override;
  QString LineTip(int index) const;

  void AddItem(const std::string& line);
  std::int32_t ListCount() const { return static_cast<std::int32_t>(lines_.size()); }
  // Selects a line and scrolls it into view; -1 selects none.
  void SetListIndex(std::int32_t index);

  QString Line(int index) const { return lines_.at(static_cast<std::size_t>(index)); }
  int CurrentRow() const { return current_; }
  // The first line in view, once the latest changes are shown.
  int TopRow();
  // The first line in view as last painted.
  int ShownTopRow() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  int RowHeight() const;
  int RowsInView() const;
  void UpdateScrollRange();
  void ScrollIntoView(int row);
  // Shows the changes within 30 ms, once however many came meanwhile.
  void ShowSoon();
  // Brings the scroll bar up to the lines and the selection into view.
  void Settle();

  std::vector<QString> lines_;
  std::map<int, QString> tips_;  // by line, for the failed lines only
  int current_ = -1;
  int scroll_to_ = -1;  // the selection still to be scrolled into view
  bool unsettled_ = false;
  QTimer paint_timer_;
};

}  // namespace velunar::ui
