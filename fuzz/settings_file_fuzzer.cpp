// The settings file: bytes through the same steps as loading (UTF-8 check, JSON parse, reading
// with the program's vocabulary), then the written text read back must give the same values.
#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/settings_file.h"
#include "common/text.h"

namespace {

using halvorn::SettingsJson;

// What loading does with the file's bytes: anything that is not UTF-8 JSON is an empty object.
SettingsJson loaded(const std::string& bytes) {
  if (!halvorn::is_valid_utf8(bytes)) return SettingsJson::object();
  SettingsJson parsed = SettingsJson::parse(bytes, nullptr, /*allow_exceptions=*/false);
  if (parsed.is_discarded()) return SettingsJson::object();
  return parsed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const auto& vocabulary = halvorn::program_settings_vocabulary();
  halvorn::SettingsValues values;
  try {
    values = halvorn::read_settings(loaded(bytes), vocabulary);
  } catch (const halvorn::SettingsError&) {
    return 0;  // the player is told what is wrong; nothing is written
  }
  const std::string text = halvorn::settings_text(values);
  if (!halvorn::is_valid_utf8(text)) __builtin_trap();
  for (unsigned char c : text)
    if (c >= 0x80) __builtin_trap();  // the file is ASCII only

  // What is written reads back to the same values, and writes the same text again.
  SettingsJson written = SettingsJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (written.is_discarded() || !written.is_object()) __builtin_trap();
  halvorn::SettingsValues again = halvorn::read_settings(written, vocabulary);
  if (halvorn::settings_object(again) != halvorn::settings_object(values)) __builtin_trap();
  if (halvorn::settings_text(again) != text) __builtin_trap();
  return 0;
}
