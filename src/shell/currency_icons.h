#pragma once
// The currency and bone icons shown beside their names: one PNG per name, reduced to a third.

#include <optional>
#include <string>
#include <vector>

#include <QImage>

#include "ui/widgets/icon_menu_select.h"

namespace halvorn {

// Folded, apostrophes deleted, words joined with "-", plus ".png":
// "Orb of Transmutation" -> "orb-of-transmutation.png".
std::string icon_filename(const std::string& name);

// Keeps every third pixel in both directions.
QImage reduce_to_third(const QImage& image);

// The icons of `currencies` and the fifteen bone names found in `icon_dir`. When `cache` already holds a
// map it is returned unchanged and no file is read; otherwise the new map is stored there.
const IconMap& load_currency_icons(std::optional<IconMap>& cache, const std::string& icon_dir,
                                    const std::vector<std::string>& currencies);

}  // namespace halvorn
