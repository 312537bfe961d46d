// The board, the stones on it and the ten stone pictures.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/board.h"
#include "platform/graph.h"

inline constexpr int RimColor = Colour::DarkGray;

// Picture 0 the full green stone ... picture 9 the full red stone; each a GetImage block.
extern std::array<std::vector<unsigned char>, 10> StoneImages;
// The full stone of a side, as a square shows it.
const unsigned char* StonePicture(Side side);

void MakeStoneImages();
void FreeStoneImages();
void DrawBoard();
void DrawStones(Board board);
// Floods the discs of the listed squares with colour (MarkColor marks, TextColor unmarks).
void PaintDiscs(const MoveList& list, int count, int colour);
