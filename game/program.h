// The program: start-up, then the loop over games. Runs on any host through RunProgram.
#pragma once

void ReversiMain();

// The program's own state above the emulated PC (the toolkit's, GameState, the stone pictures) as at its start;
// ReversiMain begins with it. The PC's state, that of everything in platform/, is reset by
// RunProgram's power-on (platform/host.cpp), which layers below cannot leave to a caller.
void ResetProgramState();
