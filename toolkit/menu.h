// The menu bar and its pull-down menus, worked by press, drag and release.
#pragma once

#include <string_view>

// table: menuCount groups of a title followed by itemsPerMenu items (CP437); each slot is cut
// to slotLength characters; an empty text is an item that does not exist.
void MenuInit(int x1, int y1, int x2, int barColour, int textColour, const std::string_view* table,
              int menuCount, int itemsPerMenu, int slotLength);
void MenuDraw();
// menu 1.. and item 1.. of a choice; item -1 when nothing was chosen.
void MenuSelect(int& menu, int& item);
void MenuFree();
