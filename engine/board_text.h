// Boards and squares as text: 64 characters, rows 1..8 top to bottom, within a row columns
// A..H; 'R' red, 'G' green, '-' empty.
#pragma once

#include <string>
#include <string_view>

#include "engine/board.h"

// False (board untouched) unless the text is exactly 64 characters of R, G and -.
bool ParseBoardText(std::string_view text, Board& board);
std::string BoardText(const Board& board);

// "C4"; false unless the text is a column letter A..H followed by a row digit 1..8.
bool ParseSquareName(std::string_view text, SquareIndex& square);
std::string SquareName(SquareIndex square);
