// The side table, the menu texts and ParkPointer.
#include "game/game_common.h"

#include "platform/cp437.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"

// Menu m has its title at index 5 * m and its items in the four after it: "Zugvorschlag" at 7 is
// item 2 of menu 1. Empty texts keep that spacing.
const std::array<std::string_view, MenuCount * (1 + ItemsPerMenu)> MenuTexts = {
    "  ?  ",    "Info      ",           "Anleitung ",           "",
    "",         "Service ",             "Zug zurücknehmen   "_cp, "Zugvorschlag       ",
    "Spielstärke ändern "_cp, "Felder markieren   ", "Spielkram ", "Cursor ändern       "_cp,
    "Zugbewertung an/aus ",   "",       "",
};

void ParkPointer() { MouseSetPos(ScreenMaxX / 4, ScreenMaxY / 2); }
