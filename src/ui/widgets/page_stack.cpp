#include "ui/widgets/page_stack.h"

#include <algorithm>

#include <QPainter>
#include <QStackedLayout>

namespace halvorn {

namespace {
constexpr const char* FALLBACK_BG = "#080a0d";
}  // namespace

PageStack::PageStack(QWidget* parent, const ThemePalette& colors) : QWidget(parent) {
  layout_ = new QStackedLayout(this);
  layout_->setContentsMargins(0, 0, 0, 0);
  set_palette(colors);
}

void PageStack::set_palette(const ThemePalette& colors) {
  colors_ = colors;
  update();
}

void PageStack::add(QWidget* child, const QString&) {
  pages_.push_back(child);
  // Each page keeps its own scroll position while another one is shown.
  layout_->addWidget(child);
  if (pages_.size() == 1) layout_->setCurrentIndex(0);
}

int PageStack::select(int index) {
  if (pages_.empty()) return current_;
  current_ = std::clamp(index, 0, count() - 1);
  layout_->setCurrentIndex(current_);
  emit page_changed(current_);
  return current_;
}

QWidget* PageStack::page(int index) const {
  if (index < 0 || index >= count()) return nullptr;
  return pages_[static_cast<size_t>(index)];
}

void PageStack::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette_color(colors_, "bg", FALLBACK_BG));
}

}  // namespace halvorn
