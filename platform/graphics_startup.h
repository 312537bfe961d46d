// Switching to graphics at start-up, the error report, and the return to text mode at the end.
#pragma once

#include <string_view>

extern int ScreenMaxX;
extern int ScreenMaxY;

void StartGraphics();
void OpenGraphics(int driver, int mode, std::string_view driverPath);
void GraphicsExitHandler();

void ResetGraphicsStartup();
