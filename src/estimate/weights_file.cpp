#include "estimate/weights_file.h"

#include <utility>

#include "common/player_file.h"
#include "item_data/game_data.h"

namespace halvorn {
namespace {

constexpr std::uintmax_t MAX_WEIGHTS_FILE_BYTES = std::uintmax_t(16) << 20;

const std::vector<FileType> WEIGHTS_FILE_TYPES = {{"Weights file", "*.json"},
                                                  {"All files", "*"}};

}  // namespace

WeightsFile::WeightsFile(const GameData& data, Observable<std::string>& path_var,
                         Dialogs& dialogs)
    : data_(data), path_var_(path_var), dialogs_(dialogs) {}

std::shared_ptr<const ModifierWeights> WeightsFile::read(const std::filesystem::path& file) const {
  const std::string name = path_text(file.filename());
  const PlayerFileContent content = read_player_file(file, MAX_WEIGHTS_FILE_BYTES);
  if (content.state == PlayerFileState::missing) {
    throw WeightsFileError(name + " is not there any more.");
  }
  if (content.state == PlayerFileState::unreadable) {
    throw WeightsFileError(name + " cannot be read: " + content.problem + ".");
  }
  if (!data_.game_export || !data_.game_export->modifiers_loaded) {
    throw WeightsFileError("The game data is not loaded, so " + name + " cannot be checked.");
  }
  return std::make_shared<const ModifierWeights>(
      read_modifier_weights(content.bytes, name, *data_.game_export));
}

std::string WeightsFile::load(const std::filesystem::path& file) {
  try {
    weights_ = read(file);
  } catch (const WeightsFileError& error) {
    return error.what();
  }
  path_var_.set(path_text(file));
  changed();
  return {};
}

void WeightsFile::load_weights_file() {
  std::filesystem::path folder;
  if (!path_var_.get().empty()) folder = path_from_text(path_var_.get()).parent_path();
  auto file = dialogs_.ask_open_file("Load weights file", WEIGHTS_FILE_TYPES, folder);
  if (!file) return;
  if (std::string problem = load(*file); !problem.empty()) {
    dialogs_.show_error(WEIGHTS_FILE_TITLE, problem + " The weights in use stay as they were.");
  }
}

void WeightsFile::use_shipped_weights() {
  const bool had = weights_ != nullptr;
  weights_.reset();
  path_var_.set("");
  if (had) changed();
}

std::string WeightsFile::restore_weights_file() {
  const std::string stored = path_var_.get();
  if (stored.empty()) return {};
  if (!data_.game_export || !data_.game_export->modifiers_loaded) return {};
  try {
    weights_ = read(path_from_text(stored));
  } catch (const WeightsFileError& error) {
    weights_.reset();
    path_var_.set("");
    return "The weights file " + stored + " was not loaded: " + error.what() +
           " The cost estimate uses the shipped weights; load the file again from its card.";
  }
  changed();
  return {};
}

void WeightsFile::add_change_listener(std::function<void()> listener) {
  listeners_.push_back(std::move(listener));
}

void WeightsFile::changed() {
  for (const auto& listener : listeners_) listener();
}

}  // namespace halvorn
