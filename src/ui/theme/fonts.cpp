#include "ui/theme/fonts.h"

#include <map>

#include <QFontDatabase>
#include <QStringList>

namespace halvorn {

namespace {

struct Substitution {
  QStringList candidates;  // first installed wins
  int weight;
};

// Semibold has no family of its own outside Windows: a sans family at weight 600 stands in
// (fontconfig picks the nearest face). The info glyph needs a font that has U+24D8.
const std::map<QString, Substitution>& substitutions() {
  static const std::map<QString, Substitution> table = {
      {"Segoe UI", {{"Segoe UI", "Noto Sans", "DejaVu Sans", "Liberation Sans"}, QFont::Normal}},
      {"Segoe UI Semibold",
       {{"Segoe UI Semibold", "Noto Sans", "DejaVu Sans", "Liberation Sans"}, QFont::DemiBold}},
      {"Segoe UI Symbol",
       {{"Segoe UI Symbol", "Symbola", "Noto Sans Symbols", "DejaVu Sans"}, QFont::Normal}},
      {"Georgia", {{"Georgia", "DejaVu Serif", "Liberation Serif"}, QFont::Normal}},
  };
  return table;
}

}  // namespace

FontChoice resolve_font_family(const QString& design_family) {
  static std::map<QString, FontChoice> cache;
  auto cached = cache.find(design_family);
  if (cached != cache.end()) return cached->second;

  FontChoice choice{design_family, QFont::Normal};
  auto it = substitutions().find(design_family);
  if (it != substitutions().end()) {
    choice.weight = it->second.weight;
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : it->second.candidates) {
      if (installed.contains(candidate, Qt::CaseInsensitive)) {
        choice.family = candidate;
        break;
      }
    }
    // The real semibold family carries its weight in the face itself.
    if (choice.family == "Segoe UI Semibold") choice.weight = QFont::Normal;
  }
  cache.emplace(design_family, choice);
  return choice;
}

QFont theme_font(const QString& design_family, int point_size, bool bold) {
  const FontChoice choice = resolve_font_family(design_family);
  QFont font(choice.family);
  font.setPointSize(point_size);
  font.setWeight(bold ? QFont::Bold : static_cast<QFont::Weight>(choice.weight));
  return font;
}

QString theme_font_css(const QString& design_family, int point_size, bool bold) {
  const FontChoice choice = resolve_font_family(design_family);
  const int weight = bold ? QFont::Bold : choice.weight;
  return QStringLiteral("font-family: \"%1\"; font-size: %2pt; font-weight: %3;")
      .arg(choice.family)
      .arg(point_size)
      .arg(weight);
}

}  // namespace halvorn
