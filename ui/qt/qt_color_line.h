// A straight line control whose colour can be set: one of the seven lines of
// the title band.
#pragma once

#include <QColor>
#include <QWidget>

namespace velunar::ui {

class QtColorLine : public QWidget {
 public:
  explicit QtColorLine(QWidget* parent);
  // Sets the colour and repaints.
  void SetColor(QColor color);
  QColor Color() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor color_;
};

}  // namespace velunar::ui
