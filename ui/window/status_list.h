// LstDurum: the window's status list, and the copy run's list status target.
#pragma once

#include <QListWidget>

#include "engine/targets.h"

namespace velunar::ui {

class StatusList final : public QListWidget, public engine::ListStatusTarget {
 public:
  explicit StatusList(QWidget* parent);
  void Clear() override { clear(); }
  void AddItem(const std::string& line) override;
  // Paints the list at once, also while the run does not yield.
  void Refresh() override;
  std::int32_t ListCount() const override { return count(); }
  void SetListIndex(std::int32_t index) override;
};

}  // namespace velunar::ui
