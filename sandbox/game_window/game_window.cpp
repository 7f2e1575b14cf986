#include "sandbox/game_window/game_window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "sandbox/art_server/sandbox_art_server.h"
#include "sandbox/game_window/game_tooltip.h"

namespace halvorn {
namespace {

constexpr int REFRESH_MS = 40;
const QColor GOLD(0xc8, 0xa8, 0x6a);
const QColor PANEL(0x14, 0x11, 0x0d);
const QColor CELL(0x1e, 0x1a, 0x15);
const QColor CELL_EDGE(0x3a, 0x31, 0x24);

QString qt(const std::string& text) { return QString::fromStdString(text); }

QRectF rect_of(const SandboxRect& area) { return QRectF(area.x, area.y, area.width, area.height); }

QRectF bounds_of(const std::vector<SandboxRect>& areas, double margin) {
  QRectF bounds;
  for (const auto& area : areas) bounds = bounds.isNull() ? rect_of(area) : bounds | rect_of(area);
  return bounds.adjusted(-margin, -margin - 40, margin, margin);
}

void paint_panel(QPainter& painter, const QRectF& panel, const QString& title) {
  painter.setPen(QPen(CELL_EDGE, 2));
  painter.setBrush(PANEL);
  painter.drawRoundedRect(panel, 6, 6);
  QFont font = painter.font();
  font.setPixelSize(24);
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(GOLD);
  painter.drawText(QRectF(panel.left(), panel.top() + 6, panel.width(), 28), Qt::AlignHCenter,
                   title);
}

// The letter a cell shows for an item without a picture: the first letter of its class.
QString class_initial(const CraftItem& item) {
  const std::string shown = display_item_class(item.base.item_class);
  return shown.empty() ? QString("?") : QString(QChar(shown[0]));
}

}  // namespace

SandboxGameWindow::SandboxGameWindow(SandboxDesktop& desktop, SandboxHotkeyBoard& keyboard,
                                     std::filesystem::path currency_icon_dir, QWidget* parent)
    : QWidget(parent),
      desktop_(desktop),
      keyboard_(keyboard),
      icon_dir_(std::move(currency_icon_dir)) {
  setWindowTitle(qt(desktop_.window(desktop_.game_window_id())->title));
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::BlankCursor);  // the simulated pointer is the one that counts
  resize(1280, 720);
  view_ = take_game_view(desktop_);
  timer_.setInterval(REFRESH_MS);
  connect(&timer_, &QTimer::timeout, this, [this] { refresh(); });
  timer_.start();
}

ScreenPoint SandboxGameWindow::to_screen(QPointF position) const {
  return {static_cast<int>(position.x() * GAME_SCREEN_WIDTH / std::max(1, width())),
          static_cast<int>(position.y() * GAME_SCREEN_HEIGHT / std::max(1, height()))};
}

QPointF SandboxGameWindow::to_widget(ScreenPoint point) const {
  return {point.x * static_cast<double>(width()) / GAME_SCREEN_WIDTH,
          point.y * static_cast<double>(height()) / GAME_SCREEN_HEIGHT};
}

void SandboxGameWindow::set_change_log(std::function<void(const std::string&)> log) {
  log_ = std::move(log);
  if (!log_) return;
  const auto front = desktop_.window(view_.front_window);
  log_("in front: " + (front ? front->title : std::string("no window")));
}

void SandboxGameWindow::refresh() {
  GameView next = take_game_view(desktop_, view_.applications);
  const bool changed = next.differs_from(view_);
  if (log_ && changed) {
    if (next.front_window != view_.front_window) {
      const auto front = desktop_.window(next.front_window);
      log_("in front: " + (front ? front->title : std::string("no window")));
    }
    for (const auto& line : game_changes(view_, next)) log_(line);
  }
  view_ = std::move(next);
  if (changed) update();
}

const QPixmap& SandboxGameWindow::icon(const std::string& currency) {
  auto found = icons_.find(currency);
  if (found == icons_.end()) {
    QPixmap pixmap(qt((icon_dir_ / currency_icon_file(currency)).string()));
    found = icons_.emplace(currency, pixmap).first;
  }
  return found->second;
}

const QPixmap& SandboxGameWindow::base_picture(const std::string& base) {
  auto found = base_pictures_.find(base);
  if (found == base_pictures_.end()) {
    QPixmap pixmap;
    const std::string png = draw_base_picture(base);
    if (!png.empty())
      pixmap.loadFromData(reinterpret_cast<const uchar*>(png.data()), static_cast<uint>(png.size()),
                          "PNG");
    found = base_pictures_.emplace(base, pixmap).first;
  }
  return found->second;
}

void SandboxGameWindow::send_player_input(std::initializer_list<InputEventKind> kinds) {
  std::vector<InputEvent> events;
  for (auto kind : kinds) {
    InputEvent event;
    event.kind = kind;
    if (kind == InputEventKind::key_down || kind == InputEventKind::key_up)
      event.virtual_key = VK_SHIFT_KEY;
    events.push_back(event);  // no marker: the player's own hand
  }
  desktop_.insert_events(events);
}

void SandboxGameWindow::mouseMoveEvent(QMouseEvent* event) {
  desktop_.place_pointer(to_screen(event->position()));
  refresh();
}

void SandboxGameWindow::mousePressEvent(QMouseEvent* event) {
  desktop_.place_pointer(to_screen(event->position()));
  // A click on the game brings it to the front, as it does on Windows.
  if (!isActiveWindow()) activateWindow();
  desktop_.bring_to_front(desktop_.game_window_id());
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool shift_added = shift && !desktop_.key_down(VK_SHIFT_KEY);
  if (event->button() == Qt::LeftButton) {
    // The program's mouse guard sees the press first and may hold it back during a run.
    left_held_back_ = keyboard_.press_left_button();
    if (!left_held_back_) {
      if (shift_added) {
        send_player_input(
            {InputEventKind::key_down, InputEventKind::left_down, InputEventKind::key_up});
      } else {
        send_player_input({InputEventKind::left_down});
      }
    }
  } else if (event->button() == Qt::RightButton) {
    send_player_input({InputEventKind::right_down});
  }
  refresh();
}

void SandboxGameWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && !left_held_back_) {
    send_player_input({InputEventKind::left_up});
  } else if (event->button() == Qt::RightButton) {
    send_player_input({InputEventKind::right_up});
  }
  refresh();
}

void SandboxGameWindow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  QLinearGradient background(0, 0, 0, height());
  background.setColorAt(0, QColor(0x1b, 0x16, 0x12));
  background.setColorAt(1, QColor(0x07, 0x06, 0x05));
  painter.fillRect(rect(), background);
  painter.scale(static_cast<double>(width()) / GAME_SCREEN_WIDTH,
                static_cast<double>(height()) / GAME_SCREEN_HEIGHT);
  paint_stash(painter);
  paint_inventory(painter);
  paint_help(painter);
  if (auto hovered = view_.hovered_item(); hovered && !view_.held_item) {
    paint_item_tooltip(painter, *view_.items[*hovered].item,
                       QPoint(view_.pointer.x, view_.pointer.y),
                       QRect(0, 0, GAME_SCREEN_WIDTH, GAME_SCREEN_HEIGHT));
  }
  paint_cursor(painter);
}

void SandboxGameWindow::paint_stash(QPainter& painter) {
  if (view_.currency.empty()) return;
  std::vector<SandboxRect> areas;
  for (const auto& cell : view_.currency) areas.push_back(cell.area);
  paint_panel(painter, bounds_of(areas, 18), "Stash \u00b7 Currency");
  QFont count_font = painter.font();
  count_font.setPixelSize(18);
  count_font.setBold(true);
  QFont name_font = painter.font();
  name_font.setPixelSize(10);
  for (std::size_t i = 0; i < view_.currency.size(); ++i) {
    const auto& cell = view_.currency[i];
    const QRectF area = rect_of(cell.area);
    const bool on_cursor = view_.cursor_cell == i;
    const bool hovered = cell.area.contains(view_.pointer);
    painter.setPen(QPen(on_cursor ? GOLD
                        : hovered ? CELL_EDGE.lighter(170)
                                  : CELL_EDGE,
                        on_cursor ? 3 : 1));
    painter.setBrush(CELL);
    painter.drawRect(area);
    const QPixmap& picture = icon(cell.name);
    painter.setOpacity(cell.count > 0 ? 1.0 : 0.3);
    if (!picture.isNull()) {
      painter.drawPixmap(area.adjusted(4, 4, -4, -4).toRect(), picture);
    } else {
      painter.setFont(name_font);
      painter.setPen(GOLD);
      painter.drawText(area.adjusted(2, 2, -2, -2), Qt::AlignCenter | Qt::TextWordWrap,
                       qt(cell.name));
    }
    painter.setOpacity(1.0);
    painter.setFont(count_font);
    painter.setPen(Qt::black);
    painter.drawText(area.adjusted(5, 3, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(cell.count));
    painter.setPen(Qt::white);
    painter.drawText(area.adjusted(4, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(cell.count));
  }
  // The hovered stack's name, as the game shows it on hover.
  for (const auto& cell : view_.currency) {
    if (!cell.area.contains(view_.pointer)) continue;
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    const QString label = QString("%1 (%2)").arg(qt(cell.name)).arg(cell.count);
    QRectF box(cell.area.x, cell.area.y + cell.area.height + 6,
               QFontMetrics(font).horizontalAdvance(label) + 20, 34);
    painter.setPen(QPen(CELL_EDGE, 1));
    painter.setBrush(QColor(8, 6, 4, 235));
    painter.drawRect(box);
    painter.setPen(QColor(0xaa, 0x9e, 0x82));
    painter.drawText(box, Qt::AlignCenter, label);
  }
}

void SandboxGameWindow::paint_inventory(QPainter& painter) {
  if (view_.items.empty()) return;
  std::vector<SandboxRect> areas;
  for (const auto& cell : view_.items) areas.push_back(cell.area);
  paint_panel(painter, bounds_of(areas, 18), "Inventory");
  QFont initial_font = painter.font();
  initial_font.setPixelSize(26);
  initial_font.setBold(true);
  for (const auto& cell : view_.items) {
    const QRectF area = rect_of(cell.area);
    const bool hovered = cell.area.contains(view_.pointer);
    painter.setPen(QPen(hovered ? CELL_EDGE.lighter(190) : CELL_EDGE, 1));
    painter.setBrush(CELL);
    painter.drawRect(area);
    if (!cell.item) continue;
    const QColor color = rarity_color(cell.item->rarity);
    QColor tint = color;
    tint.setAlpha(hovered ? 70 : 40);
    painter.fillRect(area.adjusted(2, 2, -2, -2), tint);
    painter.setPen(QPen(color.darker(hovered ? 100 : 150), hovered ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(2, 2, -2, -2));
    if (const QPixmap& picture = base_picture(cell.item->base.name); !picture.isNull()) {
      painter.drawPixmap(area.adjusted(5, 5, -5, -5).toRect(), picture);
    } else {
      painter.setFont(initial_font);
      painter.setPen(color);
      painter.drawText(area, Qt::AlignCenter, class_initial(*cell.item));
    }
    if (cell.item->fractured()) {
      painter.setPen(QPen(QColor(0xa2, 0x91, 0x62), 2));
      painter.drawLine(area.topLeft() + QPointF(6, 12), area.topLeft() + QPointF(14, 4));
    }
  }
}

void SandboxGameWindow::paint_help(QPainter& painter) {
  QFont font = painter.font();
  font.setPixelSize(25);
  painter.setFont(font);
  painter.setPen(QColor(0x9a, 0x8c, 0x70));
  const QString cursor =
      view_.cursor_cell && *view_.cursor_cell < view_.currency.size()
          ? QString("On the cursor: %1 (%2 left)%3")
                .arg(qt(view_.currency[*view_.cursor_cell].name))
                .arg(view_.currency[*view_.cursor_cell].count)
                .arg(view_.shift_down ? "  \u00b7  Shift held" : "")
          : QString("Nothing on the cursor: right-click a currency in the stash to pick it up.");
  painter.drawText(QRectF(40, 900, 1840, 34), Qt::AlignLeft, cursor);
  painter.drawText(QRectF(40, 940, 1840, 34), Qt::AlignLeft,
                   "Left-click an item to apply it (Shift+click keeps it on the cursor)");
  painter.drawText(QRectF(40, 980, 1840, 34), Qt::AlignLeft,
                   "F7 captures the hovered item in Halvorn  \u00b7  F2 starts or stops a run  "
                   "\u00b7  F3 shows or hides Halvorn");
  if (view_.last_application) {
    const auto& last = *view_.last_application;
    painter.setPen(last.applied ? QColor(0x8f, 0xc9, 0x7a) : QColor(0xe0, 0x6c, 0x5a));
    painter.drawText(
        QRectF(40, 860, 1840, 34), Qt::AlignLeft,
        last.applied
            ? QString("%1 applied (%2 in all).").arg(qt(last.currency)).arg(view_.applications)
            : QString("%1 was not applied: %2").arg(qt(last.currency), qt(last.reason)));
  }
  if (!view_.game_in_front) {
    painter.setPen(QColor(0xe0, 0xb0, 0x5a));
    painter.drawText(QRectF(40, 1020, 1840, 34), Qt::AlignLeft,
                     "The game is not the window in front: Halvorn does not click now.");
  }
}

void SandboxGameWindow::paint_cursor(QPainter& painter) {
  const QPointF tip(view_.pointer.x, view_.pointer.y);
  if (view_.cursor_cell && *view_.cursor_cell < view_.currency.size()) {
    const QPixmap& picture = icon(view_.currency[*view_.cursor_cell].name);
    if (!picture.isNull())
      painter.drawPixmap(QRectF(tip.x() + 4, tip.y() + 4, 44, 44).toRect(), picture);
  } else if (view_.held_item) {
    QRectF box(tip.x() - 20, tip.y() - 20, 44, 44);
    painter.fillRect(box, QColor(0x1e, 0x1a, 0x15, 220));
    painter.setPen(rarity_color(view_.held_item->rarity));
    painter.drawText(box, Qt::AlignCenter, class_initial(*view_.held_item));
  }
  QPainterPath arrow;
  arrow.moveTo(tip);
  arrow.lineTo(tip + QPointF(0, 26));
  arrow.lineTo(tip + QPointF(7, 20));
  arrow.lineTo(tip + QPointF(12, 31));
  arrow.lineTo(tip + QPointF(17, 29));
  arrow.lineTo(tip + QPointF(12, 18));
  arrow.lineTo(tip + QPointF(20, 18));
  arrow.closeSubpath();
  painter.setPen(QPen(QColor(0x2a, 0x1c, 0x0a), 2));
  painter.setBrush(QColor(0xe8, 0xc8, 0x80));
  painter.drawPath(arrow);
}

}  // namespace halvorn
