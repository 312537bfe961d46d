// The board, the stones on it and the ten stone pictures.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/board.h"

inline constexpr int RimColor = 8;

// Picture 0 the full green stone ... picture 9 the full red stone; each a GetImage block.
extern std::array<std::vector<unsigned char>, 10> StoneImages;

void MakeStoneImages();
void FreeStoneImages();
void DrawBoard();
void DrawStones(Board board);
