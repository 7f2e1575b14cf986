#pragma once
// The practice game's window: draws the simulated desktop's game (stash currency with counts
// and icons, the inventory grid with its items, the currency on the cursor, the simulated
// pointer and the hovered item's tooltip) and hands the player's real mouse to the game as the
// player's own input. The simulated pointer follows the real mouse only while it moves over
// this window; Halvorn's synthetic input moves the simulated pointer alone.

#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "sandbox/backend/sandbox_guard_source.h"
#include "sandbox/game_window/game_view.h"

namespace halvorn {

// The game's screen is 1920 x 1080; the window shows it scaled to its size.
inline constexpr int GAME_SCREEN_WIDTH = 1920;
inline constexpr int GAME_SCREEN_HEIGHT = 1080;

class SandboxGameWindow final : public QWidget {
 public:
  SandboxGameWindow(SandboxDesktop& desktop, SandboxHotkeyBoard& keyboard,
                    std::filesystem::path currency_icon_dir, QWidget* parent = nullptr);

  // Widget position <-> game screen position.
  ScreenPoint to_screen(QPointF position) const;
  QPointF to_widget(ScreenPoint point) const;
  // Takes the game's state now and repaints when it changed.
  void refresh();
  const GameView& view() const { return view_; }
  // Receives one line per change of the game (the practice log); empty: no log.
  // It starts with the window in front.
  void set_change_log(std::function<void(const std::string&)> log);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void paint_stash(QPainter& painter);
  void paint_inventory(QPainter& painter);
  void paint_cursor(QPainter& painter);
  void paint_help(QPainter& painter);
  const QPixmap& icon(const std::string& currency);
  // The drawn picture of a base (empty for bases without one).
  const QPixmap& base_picture(const std::string& base);
  void send_player_input(std::initializer_list<InputEventKind> kinds);

  SandboxDesktop& desktop_;
  SandboxHotkeyBoard& keyboard_;
  std::filesystem::path icon_dir_;
  std::map<std::string, QPixmap> icons_;
  std::map<std::string, QPixmap> base_pictures_;
  GameView view_;
  QTimer timer_;
  bool left_held_back_ = false;
  std::function<void(const std::string&)> log_;
};

}  // namespace halvorn
