// The program: start-up, then the loop over games. Runs on any host through RunProgram.
#pragma once

void ReversiMain();
