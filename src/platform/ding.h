#pragma once
// The notification sound: played on its own thread, one at a time.

#include <chrono>
#include <filesystem>

namespace halvorn {

// The sound file play_ding plays (the shipped "ding.mp3"); set once at start-up. Until then,
// or when the file is missing or cannot be played, the system's asterisk sound is used.
void set_ding_sound_file(const std::filesystem::path& file);
std::filesystem::path ding_sound_file();

// Returns at once. Plays the sound on a background thread named "modifier-ding"; a request
// made while a sound is playing is dropped, not queued. Never fails.
void play_ding() noexcept;

// True from an accepted request until its thread has closed the sound.
bool ding_is_playing();

// Waits until no sound plays, at most `limit`; true when none does. The program waits so at its
// end, before the sound's thread could still be using the platform backend as it goes away.
bool wait_for_ding(std::chrono::milliseconds limit);

}  // namespace halvorn
