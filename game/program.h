// The program: start-up, then the loop over games. Runs on any host through RunProgram.
#pragma once

void ReversiMain();

// The program's own state above the emulated PC (the toolkit's, GameState, the stone pictures)
// as at its start; ReversiMain begins with it. The PC's state (everything in platform/) is reset
// by RunProgram's power-on in platform/host.cpp, since platform/ cannot call up into this list.
void ResetProgramState();
