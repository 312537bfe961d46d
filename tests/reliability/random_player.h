// A random player for the whole program on the headless host: seeded sessions of mouse and
// keyboard input aimed at what the screen shows, the program's invariants checked after every
// step, and a robot script that replays the session.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>

struct RandomSessionResult {
  std::uint32_t seed = 0;
  bool ok = true;
  std::string failure;  // the first invariant that broke, with the virtual time and step
  std::uint64_t steps = 0;
  std::int64_t virtualMicros = 0;
  std::optional<int> exitCode;  // set when the program ended by itself
  bool ega = false;             // the session ran on a 640 x 350 screen
  // reversi-robot script with the session's options in its first line; it replays the session
  // up to its end, or up to the failure and then takes a screenshot.
  std::string script;
  // The dialogs, menus, commands and game modes the session reached (UTF-8 names).
  std::set<std::string> reached;
};

// One session: the program runs from power-on under the player for 30 to 120 virtual seconds,
// or for 150 to 300 when the player is one who mostly plays his moves; all chosen by the seed.
RandomSessionResult PlayRandomSession(std::uint32_t seed);

// The names PlayRandomSession puts into reached for everything a player can get to.
const std::set<std::string>& ReachableThings();
