#include "pages/help/guided_tutorial.h"

#include <algorithm>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/page_blocks.h"
#include "ui/theme/style_sheet.h"

namespace halvorn {

const std::array<std::pair<const char*, const char*>, GuidedTutorial::STEP_COUNT>
    GuidedTutorial::STEPS = {{
        {"1 \u00b7 Capture the item",
         "Move the pointer over your PoE 2 item, then use Capture Hovered Item. Do not click the "
         "item. Halvorn copies the advanced item text automatically and identifies its base, "
         "item level, rarity, implicit modifiers, explicit capacity and special modifier "
         "states."},
        {"2 \u00b7 Review eligible affixes",
         "The modifier library is automatically filtered to modifiers that can spawn on the "
         "captured base and item level. Select a row to read its plain-English explanation, "
         "tier range and compatibility details."},
        {"3 \u00b7 Add targets",
         "Double-click a modifier or press Add Target. Blank minimum and maximum fields accept "
         "any numeric value. Duplicate explicit tiers are merged into one understandable "
         "modifier group."},
        {"4 \u00b7 Choose the completion rule",
         "Choose Any Selected, At Least N or All Selected. Each target can require Standard, "
         "Fractured, Desecrated, Corrupted, Enchanted or Implicit state."},
        {"5 \u00b7 Use a safe profile",
         "Recommended - Safe is the default. Fast Clipboard and Careful Fractured Item are also "
         "included. Profiles move settings only."},
        {"6 \u00b7 Start and stop safely",
         "Tick \"Enable timed clicking\" in Run settings first: without it F2 only watches. "
         "Then focus Path of Exile 2 and press F2. Shift stays held for the active run. Press F2 "
         "again to stop; all held input is released immediately. F3 only shows or hides the "
         "menu."},
        {"7 \u00b7 Scan flip opportunities",
         "The flip scanner combines the current economy overview of the Currency Exchange with "
         "the previous completed hour of official PoE exchange history. It scans every "
         "supported Currency Exchange category, ranks complete Divine-to-Divine routes by "
         "estimated ROI and volume, and caps each suggestion at 1,000 items. It never places a "
         "trade."},
    }};

GuidedTutorial::GuidedTutorial(QWidget* owner, const ThemePalette& colors) : QDialog(owner) {
  setObjectName("guided_tutorial");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Halvorn Guided Tutorial");
  resize(WIDTH, HEIGHT);
  // Only the owner's own pointer and keyboard input are held; the rest of the program (the
  // tick, the hotkeys, the practice game's window) goes on.
  setWindowModality(Qt::WindowModal);
  // The background of the palette in force at opening; a later theme change leaves it.
  const QString background = palette_color(colors, "bg", "#080a0d").name();
  setStyleSheet(
      QStringLiteral("QDialog#guided_tutorial { background-color: %1; }").arg(background));

  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  auto* frame = new QFrame(this);
  frame->setObjectName("tutorial_frame");
  set_style_name(frame, style_role::APP_BACKGROUND);
  frame->setStyleSheet(
      QStringLiteral("QFrame#tutorial_frame { background-color: %1; }").arg(background));
  outer->addWidget(frame);

  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(24, 24, 24, 24);
  layout->setSpacing(0);
  layout->addWidget(styled_label(frame, "GUIDED TUTORIAL", style_role::EYEBROW), 0, Qt::AlignLeft);
  layout->addSpacing(10);
  title_ = styled_label(frame, {}, style_role::PAGE_TITLE);
  layout->addWidget(title_, 0, Qt::AlignLeft);
  layout->addSpacing(12);
  body_ = styled_label(frame, {}, style_role::BODY_TEXT, 650);
  body_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(body_);
  layout->addSpacing(20);
  progress_text_ = styled_label(frame, {}, style_role::SUBTITLE);
  layout->addWidget(progress_text_, 0, Qt::AlignLeft);
  layout->addSpacing(5);
  progress_ = new QProgressBar(frame);
  progress_->setRange(0, STEP_COUNT);
  progress_->setTextVisible(false);
  progress_->setFixedHeight(8);
  layout->addWidget(progress_);
  // The buttons sit along the bottom edge, at least 18 px below the rest.
  layout->addSpacing(18);
  layout->addStretch(1);

  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(0, 0, 0, 0);
  back_ = new QPushButton(QString::fromUtf8("\u2190 Back"), frame);
  back_->setCursor(Qt::PointingHandCursor);
  next_button_ = new QPushButton(frame);
  set_style_name(next_button_, style_role::ACCENT_BUTTON);
  next_button_->setCursor(Qt::PointingHandCursor);
  // Enter must not press a button by itself.
  back_->setAutoDefault(false);
  next_button_->setAutoDefault(false);
  buttons->addWidget(back_);
  buttons->addStretch(1);
  buttons->addWidget(next_button_);
  layout->addLayout(buttons);

  connect(back_, &QPushButton::clicked, this, [this] { previous(); });
  connect(next_button_, &QPushButton::clicked, this, [this] { next(); });

  render();
  show();
  raise();
}

void GuidedTutorial::render() {
  const auto& [title, body] = STEPS[static_cast<size_t>(index_)];
  title_->setText(QString::fromUtf8(title));
  body_->setText(QString::fromUtf8(body));
  progress_text_->setText(QStringLiteral("Step %1 of %2").arg(index_ + 1).arg(STEP_COUNT));
  progress_->setValue(index_ + 1);
  back_->setEnabled(index_ > 0);
  next_button_->setText(index_ == STEP_COUNT - 1 ? QStringLiteral("Finish")
                                                 : QString::fromUtf8("Next \u2192"));
}

void GuidedTutorial::previous() {
  index_ = std::max(0, index_ - 1);
  render();
}

void GuidedTutorial::next() {
  if (index_ == STEP_COUNT - 1) {
    close();
    return;
  }
  ++index_;
  render();
}

}  // namespace halvorn
