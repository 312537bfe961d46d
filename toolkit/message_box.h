// Modal message and question boxes, and the box frame they share with the entry boxes.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

void MessageBox(int x, int y, std::string_view line1, std::string_view line2,
                std::string_view line3, int boxColour, int textColour);
// Returns the first character of answer1 or answer2, or 27 (Esc) for the right button.
// cursorAt: 0 between the buttons, 1 on the first, anything else on the second.
char AskBox(int x, int y, std::string_view line1, std::string_view line2, std::string_view line3,
            std::string_view answer1, std::string_view answer2, int boxColour, int textColour,
            int cursorAt);

// The frame of a box centred on x with top y, w characters wide and h pixels high; it saves
// the screen under it when opened and puts it back when closed.
struct BoxFrame {
  int x = 0, y = 0, w = 0, h = 0;
  std::vector<unsigned char> saved;
};
int BoxHeight(std::string_view line2, std::string_view line3);
void OpenBoxFrame(BoxFrame& frame, int x, int y, int w, int h, int boxColour, int textColour,
                  std::string_view line1, std::string_view line2, std::string_view line3);
void CloseBoxFrame(BoxFrame& frame);
