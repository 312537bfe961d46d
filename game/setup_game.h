// The setup dialog at the start of every game: mode, names, strength, who begins, marks.
#pragma once

#include <string>
#include <string_view>

// The name that brings the code question; with the right code the hint searches at full depth.
inline constexpr std::string_view MasterName = "Meister";

// Resets the position, draws the main window and asks everything a game needs.
void SetupGame();
// Asks for a name of at least three letters until one comes, normalises it and checks the
// master's code; the result is also left in GameState.EnteredName.
std::string AskPlayerName(std::string_view line1, std::string_view line2, std::string_view line3);
// The strength list, then the box that confirms the choice; sets GameState.Level and LevelText.
void ChooseLevel();
// First letter capital, the rest small; umlauts included, ß as it is.
void NormaliseName(std::string& name);
