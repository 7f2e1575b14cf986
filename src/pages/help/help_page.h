#pragma once
// The Help & Tutorial page: the guided tutorial's button, the keyboard shortcuts and the
// community links. A link without an address is not shown; without either link the community
// card is left out.

#include <functional>
#include <string>

class QUrl;
class QWidget;

namespace halvorn {

struct HelpPageLinks {
  std::string discord_url;
  std::string youtube_url;
  // Opens a link; empty: the system's web browser.
  std::function<void(const QUrl&)> open_url;
};

void build_help_page(QWidget* parent, HelpPageLinks links);

}  // namespace halvorn
