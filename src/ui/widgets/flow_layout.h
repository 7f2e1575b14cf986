#pragma once
// A row of controls that wraps: items go left to right and a new line starts where the next one
// does not fit, so a narrow window shows every control instead of cutting the row off. The last
// item can keep its place at the right end of its line (a card's main action).

#include <QLayout>
#include <QList>

namespace halvorn {

class FlowLayout : public QLayout {
 public:
  FlowLayout(QWidget* parent, int horizontal_gap, int vertical_gap);
  ~FlowLayout() override;

  // Keeps the last item at the right end of the line it lands on.
  void set_last_at_right(bool on) { last_at_right_ = on; }

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  // Lays the items out in `rect` (only measuring unless `apply`); returns the height used.
  int arrange(const QRect& rect, bool apply) const;

  QList<QLayoutItem*> items_;
  int horizontal_gap_;
  int vertical_gap_;
  bool last_at_right_ = false;
};

}  // namespace halvorn
