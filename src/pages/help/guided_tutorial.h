#pragma once
// The guided tutorial: a window of seven steps over its owner, holding that window's input
// while it is open (the global hotkeys come from the input guard and keep working, and the
// owner's timers keep running). It reads and changes no setting; every opening starts at step 1.

#include <array>
#include <utility>

#include <QDialog>

#include "ui/theme/theme_palette.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace halvorn {

class GuidedTutorial : public QDialog {
  Q_OBJECT

 public:
  static constexpr int STEP_COUNT = 7;
  // The seven steps as (title, body).
  static const std::array<std::pair<const char*, const char*>, STEP_COUNT> STEPS;
  static constexpr int WIDTH = 720;
  static constexpr int HEIGHT = 430;

  // Opens the tutorial at step 1 over `owner`, on the background of `colors` (the palette in
  // force now; the window is not re-coloured while it is open). It deletes itself when closed.
  GuidedTutorial(QWidget* owner, const ThemePalette& colors);

  // Shows the current step.
  void render();
  // "← Back": one step back, never before the first.
  void previous();
  // "Next →", and "Finish" on the last step, which closes the window.
  void next();

  int index() const { return index_; }
  QLabel* title_label() const { return title_; }
  QLabel* body_label() const { return body_; }
  QLabel* progress_label() const { return progress_text_; }
  QProgressBar* progress() const { return progress_; }
  QPushButton* back() const { return back_; }
  QPushButton* next_button() const { return next_button_; }

 private:
  int index_ = 0;
  QLabel* title_ = nullptr;
  QLabel* body_ = nullptr;
  QLabel* progress_text_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* back_ = nullptr;
  QPushButton* next_button_ = nullptr;
};

}  // namespace halvorn
