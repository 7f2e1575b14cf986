#include "shell/currency_icons.h"

#include <QDir>
#include <QFileInfo>

#include "common/text.h"
#include "crafting/desecration_bone.h"

namespace halvorn {

std::string icon_filename(const std::string& name) {
  std::string folded = fold(name);
  std::string without_apostrophes;
  for (char ch : folded) {
    if (ch != '\'') without_apostrophes += ch;
  }
  std::vector<std::string> words;
  for (std::string_view word : split_words(without_apostrophes)) words.emplace_back(word);
  return join(words, "-") + ".png";
}

QImage reduce_to_third(const QImage& image) {
  if (image.isNull()) return {};
  const QImage source = image.convertToFormat(QImage::Format_ARGB32);
  const int width = (source.width() + 2) / 3;
  const int height = (source.height() + 2) / 3;
  QImage reduced(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y) {
    const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y * 3));
    auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(y));
    for (int x = 0; x < width; ++x) out[x] = in[x * 3];
  }
  return reduced;
}

const IconMap& load_currency_icons(std::optional<IconMap>& cache, const std::string& icon_dir,
                                    const std::vector<std::string>& currencies) {
  if (cache) return *cache;
  IconMap icons;
  const QDir dir(QString::fromStdString(icon_dir));
  std::vector<std::string> names = currencies;
  names.insert(names.end(), bone_names_by_kind().begin(), bone_names_by_kind().end());
  for (const std::string& name : names) {
    if (icons.count(name)) continue;
    const QString path = dir.filePath(QString::fromStdString(icon_filename(name)));
    if (!QFileInfo::exists(path)) continue;
    QImage image;
    if (!image.load(path, "PNG")) continue;  // a file the loader rejects has no icon
    icons.emplace(name, QPixmap::fromImage(reduce_to_third(image)));
  }
  cache = std::move(icons);
  return *cache;
}

}  // namespace halvorn
