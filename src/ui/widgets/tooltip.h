#pragma once
// A small popup that explains a widget after the pointer rests on it. Its look is the same in
// both appearances. The tooltip is a child of its widget and lives as long as it does.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>

class QLabel;
class QTimer;
class QWidget;

namespace halvorn {

// Where a popup of size w x h goes for a widget at `widget` (screen coordinates) on a screen of
// `screen_width` x `screen_height`: right of the widget, or left of it near the right edge;
// bottom-aligned near the bottom edge; always 8 px inside the screen.
QPoint place_tooltip(const QRect& widget, int w, int h, int screen_width, int screen_height);

// A widget that shortens its text to fit (with "...") holds its full text in this property while
// the text is shortened; its tooltip then opens with the full text.
inline constexpr const char* ELIDED_TEXT_PROPERTY = "elided_text";

class Tooltip : public QObject {
 public:
  static constexpr int DEFAULT_DELAY_MS = 450;
  static constexpr int WRAP_WIDTH = 340;

  Tooltip(QWidget* widget, const QString& text, int delay_ms = DEFAULT_DELAY_MS);
  ~Tooltip() override;

  // Shows the popup at once (nothing for an empty text or a widget not on screen).
  void show();
  // Cancels a pending show and closes the popup.
  void hide();

  QWidget* widget() const { return widget_; }
  const QString& text() const { return text_; }
  // What the popup shows: the widget's full text first while the widget shortens it, then `text`.
  QString shown_text() const;
  int delay_ms() const { return delay_ms_; }
  bool pending() const;
  // The popup while it is shown, else null.
  QLabel* window() const { return window_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void schedule();

  QPointer<QWidget> widget_;
  QString text_;
  int delay_ms_;
  QTimer* after_ = nullptr;
  QPointer<QLabel> window_;
};

}  // namespace halvorn
