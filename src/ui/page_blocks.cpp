#include "ui/page_blocks.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/theme/style_sheet.h"

namespace halvorn {

namespace {

constexpr const char* EXPANDING_PROPERTY = "pack_has_expanding_child";

QVBoxLayout* pack_layout(QWidget* parent) {
  if (auto* layout = qobject_cast<QVBoxLayout*>(parent->layout())) return layout;
  if (parent->layout()) return nullptr;  // the parent is laid out in another way
  auto* layout = new QVBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// The trailing stretch that keeps packed children at the top, if the layout ends with one.
bool ends_with_stretch(QVBoxLayout* layout) {
  if (layout->count() == 0) return false;
  QLayoutItem* last = layout->itemAt(layout->count() - 1);
  return last->spacerItem() && layout->stretch(layout->count() - 1) > 0;
}

}  // namespace

QWidget* add_below(QWidget* parent, QWidget* child, int above, int below, bool expand,
                   Qt::Alignment alignment) {
  if (!parent || !child) return child;
  QVBoxLayout* layout = pack_layout(parent);
  if (!layout) {
    child->setParent(parent);
    return child;
  }
  if (ends_with_stretch(layout)) delete layout->takeAt(layout->count() - 1);
  if (above > 0) layout->addSpacing(above);
  layout->addWidget(child, expand ? 1 : 0, alignment);
  if (below > 0) layout->addSpacing(below);
  if (expand) parent->setProperty(EXPANDING_PROPERTY, true);
  if (!parent->property(EXPANDING_PROPERTY).toBool()) layout->addStretch(1);
  return child;
}

QLabel* styled_label(QWidget* parent, const QString& text, const QString& style, int wrap_px) {
  auto* label = new QLabel(text, parent);
  set_style_name(label, style);
  if (wrap_px > 0) {
    label->setWordWrap(true);
    label->setMaximumWidth(wrap_px);
  }
  return label;
}

QLabel* add_wrapping_label(QWidget* parent, const QString& text, const QString& style, int wrap_px,
                           int above, int below) {
  // A row holder keeps the label at the left: a box layout centres a widget narrower than its
  // cell. The label takes the row's width up to the wrap width, and its height follows.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  QLabel* label = styled_label(row, text, style, wrap_px);
  // No wider than its text: a label on a card paints the page colour behind itself, which
  // should cover the text and not the empty rest of the row. A label made without text is
  // filled later (a bound value), so it keeps the whole wrap width.
  if (text.isEmpty()) {
    label->setMaximumWidth(wrap_px);
    layout->addWidget(label, 1);
    layout->addStretch(0);
    add_below(parent, row, above, below);
    return label;
  }
  label->ensurePolished();
  const int text_width = label->fontMetrics().horizontalAdvance(text) + 2 * label->margin() +
                         label->contentsMargins().left() + label->contentsMargins().right() + 2;
  label->setMaximumWidth(std::min(wrap_px, text_width));
  layout->addWidget(label, 1);
  layout->addStretch(0);
  add_below(parent, row, above, below);
  return label;
}

void page_header(QWidget* parent, const QString& eyebrow, const QString& title,
                  const QString& subtitle) {
  add_below(parent, styled_label(parent, eyebrow, style_role::EYEBROW), 0, 0, false, Qt::AlignLeft);
  add_below(parent, styled_label(parent, title, style_role::PAGE_TITLE), 2, 1, false,
            Qt::AlignLeft);
  add_wrapping_label(parent, subtitle, style_role::SUBTITLE, 940, 0, 10);
}

void section_title(QWidget* parent, const QString& title, const QString& subtitle) {
  add_below(parent, styled_label(parent, title, style_role::PAGE_TITLE), 0, 0, false,
            Qt::AlignLeft);
  add_wrapping_label(parent, subtitle, style_role::SUBTITLE, 820, 2, 14);
}

QFrame* make_card(QWidget* parent, const QString& title, const QString& help_text, bool expand) {
  auto* card = new QFrame(parent);
  set_style_name(card, style_role::CARD);
  auto* layout = new QVBoxLayout(card);
  layout->setContentsMargins(14, 12, 14, 12);
  layout->setSpacing(0);

  auto* heading = new QFrame(card);
  set_style_name(heading, style_role::CARD);
  auto* row = new QHBoxLayout(heading);
  row->setContentsMargins(0, 0, 0, 0);
  row->addWidget(styled_label(heading, title, style_role::CARD_TITLE), 0, Qt::AlignLeft);
  row->addStretch(1);
  if (!help_text.isEmpty()) row->addWidget(info_badge(heading, help_text), 0, Qt::AlignRight);
  add_below(card, heading, 0, 9);

  add_below(parent, card, 0, 10, expand);
  return card;
}

QLabel* info_badge(QWidget* parent, const QString& text) {
  QLabel* glyph = styled_label(parent, QString::fromUtf8("\u24d8"), style_role::INFO_GLYPH);
  glyph->setCursor(Qt::PointingHandCursor);
  return set_tip(glyph, text);
}

}  // namespace halvorn
