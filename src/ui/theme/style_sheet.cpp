#include "ui/theme/style_sheet.h"

#include <QApplication>
#include <QStyle>
#include <QVariant>
#include <QWidget>

#include "ui/theme/contrast.h"
#include "ui/theme/fonts.h"

namespace halvorn {

namespace {

class SheetWriter {
 public:
  explicit SheetWriter(const ThemePalette& colors) : colors_(colors) {}

  const ThemePalette& colors() const { return colors_; }

  // The palette colour `name` as #rrggbb.
  QString c(const char* name) const {
    const auto& dark = dark_palette();
    return palette_color(colors_, name, dark.at(name).c_str()).name();
  }

  void rule(const QString& selector, const QString& body) {
    sheet_ += selector + QStringLiteral(" { ") + body + QStringLiteral(" }\n");
  }

  // The 1 px edge of a control filled with `fill` (ui/theme/contrast.h).
  QString edge(const QString& fill) const { return filled_edge(QColor(fill), colors_).name(); }

  QString result() const { return sheet_; }

 private:
  const ThemePalette& colors_;
  QString sheet_;
};

QString named(const char* widget_type, const char* style, const char* state = "") {
  return QStringLiteral("%1[%2=\"%3\"]%4")
      .arg(QLatin1String(widget_type), QLatin1String(STYLE_ROLE_PROPERTY), QLatin1String(style),
           QLatin1String(state));
}

QString colors_css(const QString& background, const QString& text = {}) {
  QString css = QStringLiteral("background-color: %1;").arg(background);
  if (!text.isEmpty()) css += QStringLiteral(" color: %1;").arg(text);
  return css;
}

void write_frames_and_labels(SheetWriter& w) {
  // Generic rules first: QSS type selectors all weigh the same, so later rules win.
  w.rule("QMainWindow, QDialog", colors_css(w.c("bg")));
  w.rule("QFrame", colors_css(w.c("bg")));
  w.rule("QLabel", colors_css(w.c("bg"), w.c("fg")));
  w.rule(named("QFrame", style_role::APP_BACKGROUND) + ", " + named("QFrame", style_role::CONTENT),
         colors_css(w.c("bg")));
  w.rule(named("QFrame", style_role::TOPBAR), colors_css(w.c("topbar")));
  w.rule(named("QFrame", style_role::SIDEBAR), colors_css(w.c("sidebar")));
  w.rule(named("QFrame", style_role::CARD), colors_css(w.c("panel")) + " border: 0;");
  w.rule(named("QFrame", style_role::SIDEBAR_RULE), colors_css(w.c("border")) + " border: 0;");

  struct LabelStyle {
    const char* name;
    const char* family;  // empty: the default font
    int points;
    bool bold;
    const char* text;
    const char* background;
  };
  static const LabelStyle labels[] = {
      {style_role::PAGE_TITLE, "Georgia", 17, true, "fg", "bg"},
      {style_role::EYEBROW, "Segoe UI Semibold", 8, false, "accent", "bg"},
      {style_role::BODY_TEXT, "Segoe UI", 10, false, "fg", "bg"},
      {style_role::SUBTITLE, "", 0, false, "muted", "bg"},
      {style_role::EMPHASIS, "Segoe UI Semibold", 10, false, "fg", "bg"},
      {style_role::METRIC, "Segoe UI Semibold", 13, false, "accent", "bg"},
      {style_role::CARD_TITLE, "Segoe UI Semibold", 11, false, "fg", "panel"},
      {style_role::INFO_GLYPH, "Segoe UI Symbol", 11, false, "accent", "panel"},
      {style_role::ITEM_ART, "Segoe UI Semibold", 9, false, "muted", "field"},
      {style_role::TOPBAR_TITLE, "Segoe UI Semibold", 13, false, "accent", "topbar"},
      {style_role::BRAND, "", 0, false, "fg", "topbar"},
      {style_role::TOPBAR_CAPTION, "Segoe UI", 10, false, "muted", "topbar"},
      {style_role::TOPBAR_STATUS, "Segoe UI Semibold", 9, false, "muted", "topbar"},
      {style_role::SIDEBAR_HINT, "Segoe UI Semibold", 9, false, "muted", "sidebar"},
  };
  for (const LabelStyle& label : labels) {
    QString body = colors_css(w.c(label.background), w.c(label.text));
    if (*label.family) body += " " + theme_font_css(label.family, label.points, label.bold);
    w.rule(named("QLabel", label.name), body);
  }
}

void write_buttons(SheetWriter& w) {
  const QString white = fixed_colors::ON_SELECTION_TEXT;
  const QString flat = QStringLiteral(" border: 0; border-radius: 0;");
  // Every button that looks like a control has a 1 px edge that stands out from the page; its
  // padding is 1 px less, so the button keeps its size.
  auto edged = [](const QString& colour) {
    return QStringLiteral(" border: 1px solid %1; border-radius: 0;").arg(colour);
  };
  auto padding = [](int horizontal, int vertical) {
    return QStringLiteral(" padding: %1px %2px;").arg(vertical).arg(horizontal);
  };
  auto edge_colour = [](const QString& colour) {
    return QStringLiteral(" border-color: %1;").arg(colour);
  };

  w.rule("QPushButton", colors_css(w.c("field"), w.c("fg")) + edged(w.c("border")) + padding(9, 6));
  w.rule("QPushButton:hover", colors_css(w.c("select"), white));
  w.rule("QPushButton:disabled", QStringLiteral("color: %1;").arg(w.c("muted")));

  // Accent: under the pointer wins over pressed, so pressed comes first; disabled comes last.
  const QString on_accent = appearance_colors(w.colors()).on_accent;
  w.rule(named("QPushButton", style_role::ACCENT_BUTTON),
         colors_css(w.c("accent"), on_accent) + edged(w.edge(w.c("accent"))) + padding(11, 6));
  w.rule(named("QPushButton", style_role::ACCENT_BUTTON, ":pressed"),
         colors_css(fixed_colors::ACCENT_PRESSED, fixed_colors::ACCENT_BUTTON_TEXT) +
             edge_colour(w.edge(fixed_colors::ACCENT_PRESSED)));
  w.rule(named("QPushButton", style_role::ACCENT_BUTTON, ":hover"),
         colors_css(fixed_colors::ACCENT_HOVER, fixed_colors::ACCENT_BUTTON_TEXT) +
             edge_colour(w.edge(fixed_colors::ACCENT_HOVER)));
  // A disabled main action (a scan under way) looks like a resting plain button.
  w.rule(named("QPushButton", style_role::ACCENT_BUTTON, ":disabled"),
         colors_css(w.c("field"), w.c("muted")) + edge_colour(w.c("border")));

  struct FilledButton {
    const char* name;
    const char* background;
    const char* hover;  // nullptr: the plain button's hover background
  };
  static const FilledButton filled[] = {
      {style_role::SUCCESS_BUTTON, fixed_colors::SUCCESS, fixed_colors::SUCCESS_HOVER},
      {style_role::DANGER_BUTTON, fixed_colors::DANGER, fixed_colors::DANGER_HOVER},
      {style_role::DISCORD_BUTTON, fixed_colors::DISCORD, nullptr},
      {style_role::YOUTUBE_BUTTON, fixed_colors::YOUTUBE, nullptr},
  };
  for (const FilledButton& button : filled) {
    const QString hover = button.hover ? QString(button.hover) : w.c("select");
    w.rule(named("QPushButton", button.name),
           colors_css(button.background, white) + edged(w.edge(button.background)) + padding(9, 6));
    w.rule(named("QPushButton", button.name, ":hover"),
           colors_css(hover, white) + edge_colour(w.edge(hover)));
  }

  // Navigation: the checked state marks the current page and keeps its look under the pointer.
  // Under the pointer a navigation button keeps its text colour: the plain white would vanish on
  // the light panel.
  w.rule(named("QPushButton", style_role::NAV_BUTTON),
         colors_css(w.c("sidebar"), w.c("fg")) + flat + padding(14, 10) + " text-align: left;");
  w.rule(named("QPushButton", style_role::NAV_BUTTON, ":hover"),
         colors_css(w.c("panel"), w.c("fg")));
  w.rule(named("QPushButton", style_role::NAV_BUTTON, ":checked") + ", " +
             named("QPushButton", style_role::NAV_BUTTON, ":checked:hover") + ", " +
             named("QPushButton", style_role::NAV_BUTTON, ":pressed"),
         colors_css(w.c("field"), w.c("accent")));

  w.rule(named("QPushButton", style_role::LINK_BUTTON),
         colors_css(w.c("sidebar"), w.c("accent")) + flat + padding(10, 7) + " text-align: left;");
  w.rule(named("QPushButton", style_role::LINK_BUTTON, ":hover"), colors_css(w.c("select"), white));
}

void write_fields_and_tables(SheetWriter& w) {
  const QString white = fixed_colors::ON_SELECTION_TEXT;
  // Fields have a 1 px edge in the border colour (and 1 px less padding, to keep their size).
  const QString field = colors_css(w.c("field"), w.c("fg")) +
                        QStringLiteral(
                            " border: 1px solid %3; border-radius: 0; padding: 4px 6px;"
                            " selection-background-color: %1; selection-color: %2;")
                            .arg(w.c("select"), white, w.c("border"));
  const QString disabled = colors_css(w.c("panel"), w.c("muted"));
  w.rule("QLineEdit", field);
  w.rule("QLineEdit:disabled", disabled);
  // Spin boxes are drawn as field and text only, without step arrows.
  w.rule("QAbstractSpinBox", field);
  w.rule("QAbstractSpinBox:disabled", disabled);
  w.rule("QAbstractSpinBox::up-button, QAbstractSpinBox::down-button",
         "width: 0; height: 0; border: 0;");
  w.rule("QAbstractSpinBox::up-arrow, QAbstractSpinBox::down-arrow",
         QStringLiteral("width: 0; height: 0; color: %1;").arg(w.c("accent")));

  // Defaults for list boxes and menus that set no colours of their own.
  w.rule("QListView, QListWidget",
         colors_css(w.c("panel"), w.c("fg")) +
             QStringLiteral(" selection-background-color: %1; selection-color: %2;")
                 .arg(w.c("select"), white));
  w.rule("QMenu", colors_css(w.c("panel"), w.c("fg")));
  w.rule("QMenu::item:selected", colors_css(w.c("select"), white));

  // Tables: the bare row area; item colours are left to the rows so that row tags show.
  w.rule("QTreeView, QTableView",
         colors_css(w.c("field"), w.c("fg")) + " border: 1px solid " + w.c("border") + ";" +
             QStringLiteral(" selection-background-color: %1; selection-color: %2;")
                 .arg(w.c("select"), white));
  w.rule("QTreeView::item, QTableView::item", "height: 30px; border: 0;");
  w.rule("QTreeView::item:selected, QTableView::item:selected", colors_css(w.c("select"), white));
  // The scrollbars of tables and text areas look like the pages' own: a thumb in the border
  // colour, no arrows.
  w.rule("QScrollBar:vertical", colors_css(w.c("field")) + " width: 11px; border: 0; margin: 0;");
  w.rule("QScrollBar:horizontal",
         colors_css(w.c("field")) + " height: 11px; border: 0; margin: 0;");
  w.rule("QScrollBar::handle:vertical",
         colors_css(w.c("border")) + " min-height: 28px; margin: 0 2px; border: 0;");
  w.rule("QScrollBar::handle:horizontal",
         colors_css(w.c("border")) + " min-width: 28px; margin: 2px 0; border: 0;");
  w.rule("QScrollBar::add-line, QScrollBar::sub-line", "width: 0; height: 0; border: 0;");
  w.rule("QScrollBar::add-page, QScrollBar::sub-page", "background: none;");
  w.rule("QHeaderView", colors_css(w.c("panel")) + " border: 0;");
  w.rule("QHeaderView::section",
         colors_css(w.c("panel"), w.c("fg")) + " border: 0; padding: 6px 7px;");

  w.rule("QGroupBox",
         colors_css(w.c("panel"), w.c("fg")) + " border: 0; margin-top: 1.5em; padding-top: 4px;");
  w.rule("QGroupBox::title", colors_css(w.c("panel"), w.c("fg")) +
                                 " subcontrol-origin: margin; left: 8px; padding: 2px 4px;");

  // The tutorial's progress bar: the field colour, filled in the accent.
  w.rule("QProgressBar",
         colors_css(w.c("field")) + " border: 1px solid " + w.c("border") + "; border-radius: 0;");
  w.rule("QProgressBar::chunk", colors_css(w.c("accent")));

  w.rule(named("QSplitter", style_role::SPLIT), colors_css(w.c("bg")) + " border: 0;");
  w.rule(named("QSplitter", style_role::SPLIT) + "::handle", colors_css(w.c("bg")));
  w.rule(named("QSplitter", style_role::SPLIT) + "::handle:horizontal", "width: 5px;");
  w.rule(named("QSplitter", style_role::SPLIT) + "::handle:vertical", "height: 5px;");
}

}  // namespace

QString build_style_sheet(const ThemePalette& colors) {
  SheetWriter writer(colors);
  write_frames_and_labels(writer);
  write_buttons(writer);
  write_fields_and_tables(writer);
  return writer.result();
}

void set_style_name(QWidget* widget, const QString& name) {
  if (!widget) return;
  widget->setProperty(STYLE_ROLE_PROPERTY, name);
  widget->style()->unpolish(widget);
  widget->style()->polish(widget);
  widget->update();
}

QString style_name(const QWidget* widget) {
  return widget ? widget->property(STYLE_ROLE_PROPERTY).toString() : QString();
}

void StyleRegistry::configure(const ThemePalette& palette) {
  colors = palette;
  sheet = build_style_sheet(palette);
  if (qApp) qApp->setStyleSheet(sheet);
}

}  // namespace halvorn
