// The loop over games, the replay and the shutdown.
#pragma once

// Plays games until the user declines another one, then ends the program with exit code 0.
[[noreturn]] void PlayGames();
// Releases what the start-up took and ends the program.
[[noreturn]] void ShutDown();
