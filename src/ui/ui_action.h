#pragma once
// An operation a widget is given to call (a button's click, a switch's flip). There is no empty
// action: a page or shell built without one of its actions does not compile.

#include <functional>
#include <utility>

namespace halvorn {

class UiAction {
 public:
  template <typename Action>
  UiAction(Action action) : action_(std::move(action)) {}  // NOLINT: implicit by design
  UiAction() = delete;
  void operator()() const { action_(); }

 private:
  std::function<void()> action_;
};

}  // namespace halvorn
