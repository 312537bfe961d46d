// The log of texts the kernel has drawn, which lets the robot and the tests read the screen.
#pragma once

#include "platform/video.h"

// Notes a text that was just drawn; an older text on exactly the same cells is forgotten.
void RecordDrawnText(DrawnText text);
// Forgets every text (the screen was cleared or graphics closed).
void ClearDrawnTexts();
