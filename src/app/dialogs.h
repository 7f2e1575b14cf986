#pragma once
// The message boxes of the program behind one small interface, so that every modal situation
// can be tested: the program shows Qt message boxes; tests record what would have been shown.
// Each call returns when the player has closed the box. UI thread only.

#include <string>

namespace halvorn {

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Guidance ("Profit Craft Planner", "Modifier Library").
  virtual void show_info(const std::string& title, const std::string& text) = 0;
  // A refused start ("Detection target required").
  virtual void show_warning(const std::string& title, const std::string& text) = 0;
  // A failure ("Windows input", "Automatic clicking", "Halvorn startup error").
  virtual void show_error(const std::string& title, const std::string& text) = 0;
};

}  // namespace halvorn
