#pragma once
// A UI-bound numeric value. It holds the text of its field, not a number, so that an emptied
// or half-typed spin box is a state the program can represent and report as unreadable.

#include <optional>
#include <string>
#include <type_traits>

#include "settings/settings_file.h"
#include "common/observable.h"

namespace halvorn {

template <typename Number>
class NumberVar : public Observable<std::string> {
  static_assert(std::is_same_v<Number, long long> || std::is_same_v<Number, double>);

 public:
  explicit NumberVar(Number initial = Number{})
      : Observable<std::string>(text_of(initial)), last_number_(initial) {
    // Remembers the last readable text, which a save writes while the field is unreadable.
    subscribe([this](const std::string& text) {
      if (auto number = parse(text)) last_number_ = *number;
    });
  }

  // The field's text read as a number; nothing while it holds no number.
  std::optional<Number> number() const { return parse(get()); }
  // The number the field held when it last held one.
  Number last_number() const { return last_number_; }
  void set_number(Number value) { set(text_of(value)); }

  static std::optional<Number> parse(const std::string& text) {
    if constexpr (std::is_same_v<Number, long long>) {
      return read_whole_number(text);
    } else {
      return read_real_number(text);
    }
  }
  static std::string text_of(Number value) {
    if constexpr (std::is_same_v<Number, long long>) {
      return std::to_string(value);
    } else {
      return real_number_text(value);
    }
  }

 private:
  Number last_number_;
};

using IntegerVar = NumberVar<long long>;
using RealVar = NumberVar<double>;

}  // namespace halvorn
