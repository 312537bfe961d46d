// The side table, the menu texts, ParkPointer and PaintDiscs.
#include "game/game_common.h"

#include "display/game_state.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"

// Five texts per menu, title first: item i of menu m is entry 5 * (m - 1) + i, so item 2 of menu 2
// is entry 7, the suggestion. Empty texts fill unused places.
const std::array<std::string_view, MenuCount * (1 + ItemsPerMenu)> MenuTexts = {
    "  ?  ",    "Info      ",           "Anleitung ",           "",
    "",         "Service ",             "Zug zurücknehmen   "_cp, "Zugvorschlag       ",
    "Spielstärke ändern "_cp, "Felder markieren   ", "Spielkram ", "Cursor ändern       "_cp,
    "Zugbewertung an/aus ",   "",       "",
};

void ParkPointer() { MouseSetPos(ScreenMaxX / 4, ScreenMaxY / 2); }

// Entries count from 1. With 40-pixel squares, square 34 is filled from its centre (140, 220)
// outwards to the BackColor border.
void PaintDiscs(const MoveList& list, int count, int colour) {
  const int s = GameState.SquareSize;
  for (int i = 1; i <= count; ++i) {
    const int square = list.entry[i];
    SetFillStyle(SolidFill, colour);
    FloodFill((square / 10) * s + s / 2, (square % 10 + 1) * s + s / 2, GameState.BackColor);
  }
}
