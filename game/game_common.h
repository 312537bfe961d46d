// What the game-flow parts share: the side table, the menu texts, and where the pointer rests.
#pragma once

#include <array>
#include <string_view>

#include "engine/board.h"

// After side 2 comes side 3 and after side 3 side 2 (indexes 0 and 1 unused).
inline constexpr std::array<Side, 4> NextSide = {0, 0, 3, 2};

// Three menus of a title and four items, each text up to 20 characters (CP437).
inline constexpr int MenuCount = 3;
inline constexpr int ItemsPerMenu = 4;
inline constexpr int MenuSlotLength = 20;
extern const std::array<std::string_view, MenuCount * (1 + ItemsPerMenu)> MenuTexts;

// Puts the pointer over the board after a dialog.
void ParkPointer();
