#pragma once
// What a run hands on after each read that confirmed a new roll: the item as the game showed
// it, for the roll history. The run only hands it over; reading the item and writing it happen
// off the clicking thread.

#include <chrono>
#include <functional>
#include <string>

namespace halvorn {

struct VerifiedRoll {
  std::chrono::system_clock::time_point time;
  std::string run;        // the run it belongs to: when it began, as utc_timestamp writes it
  std::string currency;   // the currency applied
  std::string item_text;  // the item after the roll, as copied
  bool targets_met = false;
  std::string goal;       // craft_goal_key of the goal the run checks
};

// Takes a roll without waiting on anything slow (it is called between two clicks).
using RollSink = std::function<void(VerifiedRoll)>;

// "2026-12-16T21:30:05.123Z".
std::string utc_timestamp(std::chrono::system_clock::time_point time);

}  // namespace halvorn
