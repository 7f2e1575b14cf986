#pragma once
// Problems found while the program starts (a settings file that could not be read, game data
// that cannot be used): gathered during construction and shown once the window is up, one
// warning box each, in the order they were found.

#include <string>
#include <utility>
#include <vector>

#include "common/dialogs.h"

namespace halvorn {

class StartupWarnings {
 public:
  void add(std::string title, std::string text) {
    waiting_.emplace_back(std::move(title), std::move(text));
  }
  // Shows every warning not shown yet.
  void show(Dialogs& dialogs) {
    std::vector<std::pair<std::string, std::string>> shown;
    shown.swap(waiting_);
    for (const auto& [title, text] : shown) dialogs.show_warning(title, text);
  }

 private:
  std::vector<std::pair<std::string, std::string>> waiting_;
};

}  // namespace halvorn
