// The program's start-up sequence and the access code of the master mode.
#pragma once

// Builds GameState.AccessCode from the scrambled text the program is built with.
void BuildAccessCode();
// Everything from the clock seed to the menu bar; ends the program when no mouse answers.
void StartUp();
