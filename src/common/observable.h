#pragma once
// A UI-bound value: owned by the controller, read and written by code and by every widget
// bound to it. Each write notifies every subscriber (also when the value did not change), so a
// value written by code shows at once in each bound widget. UI thread only.

#include <functional>
#include <map>
#include <utility>

namespace halvorn {

template <typename T>
class Observable {
 public:
  using Listener = std::function<void(const T&)>;

  Observable() = default;
  explicit Observable(T initial) : value_(std::move(initial)) {}
  Observable(const Observable&) = delete;
  Observable& operator=(const Observable&) = delete;

  const T& get() const { return value_; }

  void set(T value) {
    value_ = std::move(value);
    // Copy first: a listener may subscribe or unsubscribe while being called.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners) {
      if (listeners_.count(id)) listener(value_);
    }
  }

  // Returns an id for `unsubscribe`.
  int subscribe(Listener listener) {
    int id = next_id_++;
    listeners_.emplace(id, std::move(listener));
    return id;
  }
  void unsubscribe(int id) { listeners_.erase(id); }

 private:
  T value_{};
  std::map<int, Listener> listeners_;
  int next_id_ = 1;
};

}  // namespace halvorn
