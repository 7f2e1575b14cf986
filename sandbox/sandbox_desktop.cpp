#include "sandbox/sandbox_desktop.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "common/text.h"

namespace halvorn {
namespace {

// MCI's answers for an unknown alias and a file that is not there.
constexpr std::uint32_t MCIERR_INVALID_DEVICE_NAME = 263;
constexpr std::uint32_t MCIERR_FILE_NOT_FOUND = 275;

SystemError access_denied() { return {SANDBOX_ACCESS_DENIED, "Access is denied."}; }

}  // namespace

SandboxDesktop::SandboxDesktop(std::shared_ptr<SandboxClock> clock)
    : clock_(clock ? std::move(clock) : std::make_shared<RealSandboxClock>()) {}

// ---- windows ------------------------------------------------------------------------------

SandboxWindow* SandboxDesktop::window_locked(int window_id) {
  for (auto& window : windows_) {
    if (window.id == window_id) return &window;
  }
  return nullptr;
}

const SandboxWindow* SandboxDesktop::window_locked(int window_id) const {
  for (const auto& window : windows_) {
    if (window.id == window_id) return &window;
  }
  return nullptr;
}

int SandboxDesktop::add_window(std::string title, std::string process_name) {
  std::lock_guard lock(mutex_);
  const int id = next_window_id_++;
  windows_.push_back({id, std::move(title), std::move(process_name), true, false});
  foreground_ = id;
  return id;
}

void SandboxDesktop::bring_to_front(int window_id) {
  std::lock_guard lock(mutex_);
  if (window_locked(window_id) != nullptr) foreground_ = window_id;
}

void SandboxDesktop::clear_foreground() {
  std::lock_guard lock(mutex_);
  foreground_ = 0;
}

int SandboxDesktop::foreground_window_id() const {
  std::lock_guard lock(mutex_);
  return foreground_;
}

void SandboxDesktop::set_window_title(int window_id, std::string title) {
  std::lock_guard lock(mutex_);
  if (auto* window = window_locked(window_id)) window->title = std::move(title);
}

void SandboxDesktop::set_process_openable(int window_id, bool openable) {
  std::lock_guard lock(mutex_);
  if (auto* window = window_locked(window_id)) window->process_openable = openable;
}

void SandboxDesktop::set_window_elevated(int window_id, bool elevated) {
  std::lock_guard lock(mutex_);
  if (auto* window = window_locked(window_id)) window->elevated = elevated;
}

std::optional<SandboxWindow> SandboxDesktop::window(int window_id) const {
  std::lock_guard lock(mutex_);
  if (const auto* window = window_locked(window_id)) return *window;
  return std::nullopt;
}

// ---- the game -----------------------------------------------------------------------------

int SandboxDesktop::attach_game(std::unique_ptr<SandboxGame> game, std::string title,
                                std::string process_name) {
  const int id = add_window(std::move(title), std::move(process_name));
  std::lock_guard lock(mutex_);
  game_ = std::move(game);
  game_window_ = id;
  return id;
}

int SandboxDesktop::game_window_id() const {
  std::lock_guard lock(mutex_);
  return game_window_;
}

bool SandboxDesktop::has_game() const {
  std::lock_guard lock(mutex_);
  return game_ != nullptr;
}

SandboxGame& SandboxDesktop::require_game_locked() {
  if (!game_) throw std::logic_error("The sandbox desktop has no game window.");
  return *game_;
}

// ---- pointer, keys, buttons -------------------------------------------------------------

ScreenPoint SandboxDesktop::pointer() const {
  std::lock_guard lock(mutex_);
  return pointer_;
}

void SandboxDesktop::place_pointer(ScreenPoint point) {
  std::lock_guard lock(mutex_);
  pointer_ = point;
}

std::vector<ScreenPoint> SandboxDesktop::pointer_moves() const {
  std::lock_guard lock(mutex_);
  return pointer_moves_;
}

std::set<std::uint16_t> SandboxDesktop::keys_down() const {
  std::lock_guard lock(mutex_);
  return keys_;
}

bool SandboxDesktop::key_down(std::uint16_t virtual_key) const {
  std::lock_guard lock(mutex_);
  return keys_.count(virtual_key) != 0;
}

bool SandboxDesktop::left_button_down() const {
  std::lock_guard lock(mutex_);
  return left_down_;
}

bool SandboxDesktop::right_button_down() const {
  std::lock_guard lock(mutex_);
  return right_down_;
}

// ---- received input ---------------------------------------------------------------------

std::vector<SandboxRecordedEvent> SandboxDesktop::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

std::vector<std::size_t> SandboxDesktop::insertion_sizes() const {
  std::lock_guard lock(mutex_);
  return insertion_sizes_;
}

void SandboxDesktop::clear_events() {
  std::lock_guard lock(mutex_);
  events_.clear();
  insertion_sizes_.clear();
  pointer_moves_.clear();
}

void SandboxDesktop::apply_event_locked(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::key_down:
      keys_.insert(event.virtual_key);
      break;
    case InputEventKind::key_up:
      keys_.erase(event.virtual_key);
      break;
    case InputEventKind::left_down:
      left_down_ = true;
      break;
    case InputEventKind::left_up:
      left_down_ = false;
      break;
    case InputEventKind::right_down:
      right_down_ = true;
      break;
    case InputEventKind::right_up:
      right_down_ = false;
      break;
  }
  SandboxRecordedEvent record{event, pointer_, clock_->now_ms(), foreground_, false};
  // Input goes to the window in front; only then does the game see it.
  if (game_ && foreground_ != 0 && foreground_ == game_window_) {
    record.reached_game = true;
    if (auto text = game_->on_input(event.kind, event.virtual_key, pointer_, keys_)) {
      pending_copies_.push_back(
          {clock_->now_ms() + static_cast<double>(game_->options().copy_delay.count()),
           std::move(*text)});
    }
  }
  events_.push_back(record);
}

InsertResult SandboxDesktop::insert_events(std::span<const InputEvent> events) {
  std::lock_guard lock(mutex_);
  settle_locked();
  insertion_sizes_.push_back(events.size());
  const SandboxWindow* front = window_locked(foreground_);
  if (faults_.refuse_input || (front != nullptr && front->elevated)) {
    return {0, access_denied()};
  }
  std::size_t count = events.size();
  if (faults_.insert_at_most) count = std::min(count, *faults_.insert_at_most);
  for (std::size_t i = 0; i < count; ++i) apply_event_locked(events[i]);
  InsertResult result{count, {}};
  if (count < events.size()) result.error = access_denied();
  return result;
}

ForegroundWindowInfo SandboxDesktop::foreground_window_info() {
  std::lock_guard lock(mutex_);
  const SandboxWindow* front = window_locked(foreground_);
  if (front == nullptr) return {};
  ForegroundWindowInfo info;
  info.has_window = true;
  info.title = front->title;
  info.process_opened = front->process_openable && !front->process_name.empty();
  if (info.process_opened) {
    info.process_image_path = "C:\\Program Files\\Sandbox\\" + front->process_name;
  }
  return info;
}

std::optional<SystemError> SandboxDesktop::set_pointer_position(ScreenPoint position) {
  std::lock_guard lock(mutex_);
  if (faults_.pointer_move_fails) return access_denied();
  pointer_ = position;
  pointer_moves_.push_back(position);
  return std::nullopt;
}

std::optional<ScreenPoint> SandboxDesktop::pointer_position() {
  std::lock_guard lock(mutex_);
  if (faults_.pointer_read_fails) return std::nullopt;
  return pointer_;
}

// ---- clipboard --------------------------------------------------------------------------

void SandboxDesktop::settle_locked() {
  if (pending_copies_.empty()) return;
  const double now = clock_->now_ms();
  // The game cannot write while someone holds the clipboard open; it writes once it is free.
  if (clipboard_open_) return;
  auto due_end =
      std::stable_partition(pending_copies_.begin(), pending_copies_.end(),
                            [now](const PendingCopy& copy) { return copy.due_ms <= now; });
  for (auto it = pending_copies_.begin(); it != due_end; ++it) clipboard_ = std::move(it->text);
  pending_copies_.erase(pending_copies_.begin(), due_end);
}

void SandboxDesktop::make_clipboard_busy(int opens) {
  std::lock_guard lock(mutex_);
  clipboard_busy_opens_ = std::max(0, opens);
}

std::optional<std::string> SandboxDesktop::clipboard() const {
  std::lock_guard lock(mutex_);
  const_cast<SandboxDesktop*>(this)->settle_locked();
  return clipboard_;
}

void SandboxDesktop::put_clipboard(std::string text) {
  std::lock_guard lock(mutex_);
  clipboard_ = std::move(text);
}

int SandboxDesktop::clipboard_open_attempts() const {
  std::lock_guard lock(mutex_);
  return clipboard_open_attempts_;
}

bool SandboxDesktop::open_clipboard() {
  std::lock_guard lock(mutex_);
  settle_locked();
  ++clipboard_open_attempts_;
  if (clipboard_busy_opens_ > 0) {
    --clipboard_busy_opens_;
    return false;
  }
  if (clipboard_open_) return false;
  clipboard_open_ = true;
  return true;
}

std::optional<std::string> SandboxDesktop::clipboard_text() {
  std::lock_guard lock(mutex_);
  if (!clipboard_open_) return std::nullopt;
  return clipboard_;
}

bool SandboxDesktop::empty_clipboard() {
  std::lock_guard lock(mutex_);
  if (!clipboard_open_) return false;
  clipboard_.reset();
  return true;
}

bool SandboxDesktop::set_clipboard_text(std::string_view text) {
  std::lock_guard lock(mutex_);
  if (!clipboard_open_) return false;
  clipboard_ = std::string(text);
  return true;
}

void SandboxDesktop::close_clipboard() {
  std::lock_guard lock(mutex_);
  clipboard_open_ = false;
  settle_locked();
}

// ---- faults -------------------------------------------------------------------------------

SandboxFaults SandboxDesktop::faults() const {
  std::lock_guard lock(mutex_);
  return faults_;
}

void SandboxDesktop::set_faults(const SandboxFaults& faults) {
  std::lock_guard lock(mutex_);
  faults_ = faults;
}

// ---- sound --------------------------------------------------------------------------------

void SandboxDesktop::hold_sounds(bool hold) {
  {
    std::lock_guard lock(mutex_);
    hold_sounds_ = hold;
  }
  sound_released_.notify_all();
}

void SandboxDesktop::set_sound_length(std::chrono::milliseconds length) {
  std::lock_guard lock(mutex_);
  sound_length_ = length;
}

int SandboxDesktop::sounds_started() const {
  std::lock_guard lock(mutex_);
  return sounds_started_;
}

int SandboxDesktop::sounds_finished() const {
  std::lock_guard lock(mutex_);
  return sounds_finished_;
}

bool SandboxDesktop::sound_playing() const {
  std::lock_guard lock(mutex_);
  return sounds_playing_ > 0;
}

int SandboxDesktop::beeps() const {
  std::lock_guard lock(mutex_);
  return beeps_;
}

std::vector<std::string> SandboxDesktop::mci_commands() const {
  std::lock_guard lock(mutex_);
  return mci_commands_;
}

int SandboxDesktop::dpi_awareness_calls() const {
  std::lock_guard lock(mutex_);
  return dpi_calls_;
}

std::uint32_t SandboxDesktop::send_mci_command(std::string_view command) {
  std::unique_lock lock(mutex_);
  mci_commands_.emplace_back(command);
  const auto words = split_words(command);
  if (words.empty()) return MCIERR_INVALID_DEVICE_NAME;
  const std::string verb = fold(words.front());
  const std::string alias = words.size() >= 2 ? std::string(words.back()) : std::string();
  if (verb == "close") {
    return sound_aliases_.erase(std::string(words.size() >= 2 ? words[1] : "")) != 0
               ? 0
               : MCIERR_INVALID_DEVICE_NAME;
  }
  if (verb == "open") {
    // open "<path>" type mpegvideo alias <alias>
    const auto first_quote = command.find('"');
    const auto second_quote =
        first_quote == std::string_view::npos ? first_quote : command.find('"', first_quote + 1);
    if (second_quote == std::string_view::npos) return MCIERR_FILE_NOT_FOUND;
    const std::filesystem::path path(
        std::string(command.substr(first_quote + 1, second_quote - first_quote - 1)));
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return MCIERR_FILE_NOT_FOUND;
    sound_aliases_.insert(alias);
    return 0;
  }
  if (verb == "play") {
    const std::string played = words.size() >= 2 ? std::string(words[1]) : std::string();
    if (sound_aliases_.count(played) == 0) return MCIERR_INVALID_DEVICE_NAME;
    ++sounds_started_;
    ++sounds_playing_;
    const bool waits = fold(words.back()) == "wait";
    if (waits) {
      if (hold_sounds_) {
        sound_released_.wait(lock, [this] { return !hold_sounds_; });
      } else {
        const auto length = sound_length_;
        lock.unlock();
        clock_->sleep_for(length);
        lock.lock();
      }
    }
    --sounds_playing_;
    ++sounds_finished_;
    return 0;
  }
  return MCIERR_INVALID_DEVICE_NAME;
}

bool SandboxDesktop::beep_asterisk() {
  std::lock_guard lock(mutex_);
  ++beeps_;
  return true;
}

bool SandboxDesktop::call_set_process_dpi_awareness(int) {
  std::lock_guard lock(mutex_);
  ++dpi_calls_;
  return true;
}

bool SandboxDesktop::call_set_process_dpi_aware() {
  std::lock_guard lock(mutex_);
  ++dpi_calls_;
  return true;
}

void SandboxDesktop::sleep_for(std::chrono::milliseconds duration) { clock_->sleep_for(duration); }

}  // namespace halvorn
