#pragma once
// The weights file the cost estimate rolls with: loaded from the estimate card (an open file
// dialog), kept as a path in the settings and read again at start-up. A file that is refused
// (unreadable, not a JSON object, an unknown id, a weight that is no number of 0 or more)
// changes nothing; a stored file that can no longer be read at start-up leaves the shipped
// weights in use and says so. UI thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/dialogs.h"
#include "common/observable.h"
#include "crafting_engine/modifier_weights.h"

namespace halvorn {

struct GameData;

inline constexpr const char* WEIGHTS_FILE_TITLE = "Weights file";

class WeightsFile {
 public:
  // `path_var` is the setting that keeps the file's path. The data is read when a file is
  // checked, so it may be loaded after construction.
  WeightsFile(const GameData& data, Observable<std::string>& path_var, Dialogs& dialogs);
  WeightsFile(const WeightsFile&) = delete;
  WeightsFile& operator=(const WeightsFile&) = delete;

  // The card's "Load weights…": asks for a file and loads it; a refusal is shown in an error box.
  void load_weights_file();
  // Loads that file: empty when it is in use from now on, else why it was refused.
  std::string load(const std::filesystem::path& file);
  // The card's "Shipped weights": back to the game data's weights alone.
  void use_shipped_weights();
  // Start-up: reads the stored file again. Empty when it was read or none is stored (or the game
  // data is not there to check it against); else what went wrong, and the shipped weights stay.
  std::string restore_weights_file();

  // The weights in use; null with the shipped ones.
  std::shared_ptr<const ModifierWeights> weights() const { return weights_; }
  // Called after every change of the weights in use.
  void add_change_listener(std::function<void()> listener);

 private:
  std::shared_ptr<const ModifierWeights> read(const std::filesystem::path& file) const;
  void changed();

  const GameData& data_;
  Observable<std::string>& path_var_;
  Dialogs& dialogs_;
  std::shared_ptr<const ModifierWeights> weights_;
  std::vector<std::function<void()>> listeners_;
};

}  // namespace halvorn
