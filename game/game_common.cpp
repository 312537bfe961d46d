// The side table, the menu texts, ParkPointer and PaintDiscs.
#include "game/game_common.h"

#include "display/game_state.h"
#include "display/layout.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"

const std::array<std::string_view, MenuCount * (1 + ItemsPerMenu)> MenuTexts = {
    "  ?  ",    "Info      ",           "Anleitung ",           "",
    "",         "Service ",             "Zug zurücknehmen   "_cp, "Zugvorschlag       ",
    "Spielstärke ändern "_cp, "Felder markieren   ", "Spielkram ", "Cursor ändern       "_cp,
    "Zugbewertung an/aus ",   "",       "",
};

void ParkPointer() { MouseSetPos(ScreenMaxX / 4, ScreenMaxY / 2); }

void PaintDiscs(const MoveList& list, int count, int colour) {
  for (int i = 1; i <= count; ++i) {
    const ScreenPoint centre = DiscCentre(GameState.SquareSize, list.entry[i]);
    SetFillStyle(SolidFill, colour);
    FloodFill(centre.x, centre.y, GameState.BackColor);
  }
}
