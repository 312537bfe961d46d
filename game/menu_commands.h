// The commands of the menu bar, in their one-player and two-player forms.
#pragma once

#include <array>
#include <string_view>

#include "engine/board.h"

enum class MenuForm { OnePlayer, TwoPlayer };

// The rules as the instructions window shows them (1..20, index 0 unused; 14..20 empty).
extern const std::array<std::string_view, 21> InstructionLines;

// Runs the command of a menu choice; pairs without a command (item -1 included) do nothing.
// moves is the waiting turn's move list: TakeBack replaces it, ChooseMarks paints it.
void RunMenuCommand(int menu, int item, MenuForm form, MoveList& moves);

void ShowInfo();
void ShowInstructions();
void TakeBack(MenuForm form, MoveList& moves);
void SuggestMove(MenuForm form);
void ChangeLevel();
void ChooseMarks(const MoveList& moves);
void ChangeCursor();
void ChooseEvaluation();
