#pragma once
// A stack of pages shown one at a time; the sidebar's navigation buttons drive it.

#include <vector>

#include <QString>
#include <QWidget>

#include "ui/widgets/themed_widget.h"

class QStackedLayout;

namespace halvorn {

class PageStack : public QWidget, public ThemedWidget {
  Q_OBJECT

 public:
  explicit PageStack(QWidget* parent, const ThemePalette& colors = {});

  void set_palette(const ThemePalette& colors) override;
  const ThemePalette& colors() const override { return colors_; }

  // Appends a page; `text` is accepted and not used (no tabs are shown).
  void add(QWidget* child, const QString& text = {});
  // The current index.
  int select() const { return current_; }
  // Clamps `index` into the pages, shows that page and notifies, also when it already was
  // current. Needs at least one page.
  int select(int index);
  int index(int value) const { return value; }

  int count() const { return static_cast<int>(pages_.size()); }
  QWidget* page(int index) const;

 signals:
  void page_changed(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  ThemePalette colors_;
  std::vector<QWidget*> pages_;
  int current_ = 0;
  QStackedLayout* layout_ = nullptr;
};

}  // namespace halvorn
