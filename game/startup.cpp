// The start-up: random seed, mouse check, graphics, geometry, access code, colours, cursor,
// stone pictures, mouse range and menu bar; then the loop over games.
#include "game/startup.h"

#include <charconv>
#include <string>

#include "access_code_data.h"
#include "display/board_view.h"
#include "display/game_state.h"
#include "display/layout.h"
#include "game/access_code_scheme.h"
#include "game/game_common.h"
#include "game/game_loop.h"
#include "game/program.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "platform/pc.h"
#include "toolkit/menu.h"
#include "toolkit/toolkit.h"

void BuildAccessCode() {
  // A generator of its own, so the game's generator keeps its seed from the clock.
  RandomGenerator generator{AccessCodeSeed};
  std::string text;
  for (int i = 0; i < AccessCodeLength; ++i) {
    const int shift = static_cast<int>(generator.Below(AccessCodeShiftBound));
    const int stored = ScrambledAccessCode[i] - AccessCodeFirstChar;
    text += static_cast<char>(AccessCodeFirstChar +
                              (stored - shift % AccessCodeRange + AccessCodeRange) % AccessCodeRange);
  }
  std::int32_t code = 0;
  // A conversion error leaves the code as it is.
  std::from_chars(text.data(), text.data() + text.size(), code);
  GameState.AccessCode = code;
}

void StartUp() {
  ConsoleClear();
  Randomize();
  if (!MouseReset()) {
    ConsoleWriteLine("Kann deine Maus NICHT finden!");
    ConsoleReadKey();
    Halt(0);
  }
  StartGraphics();
  GameState.SquareSize = static_cast<std::uint8_t>(SquareSizeFor(ScreenMaxY + 1));
  BuildAccessCode();
  GameState.RedColor = Colour::LightRed;
  GameState.GreenColor = Colour::LightGreen;
  GameState.MarkColor = Colour::LightBlue;
  GameState.StoneRadius = static_cast<std::uint8_t>(StoneRadiusFor(ScreenMaxY));
  GameState.CurrentCursor = HandCursor;
  MouseSetCursor(HandCursor.hotX, HandCursor.hotY, GameState.CurrentCursor);
  GameState.BackColor = Colour::LightGray;
  GameState.TextColor = Colour::Black;
  MakeStoneImages();
  MouseSetRange(0, 0, ScreenMaxX, ScreenMaxY);
  MenuInit(6, 21, ScreenMaxX - 6, Colour::Blue, Colour::Yellow, MenuTexts.data(), MenuCount,
           ItemsPerMenu, MenuSlotLength);
}

void ResetProgramState() {
  ResetToolkitState();
  ResetGameState();
  // The pictures of a run that was stopped before its shutdown.
  FreeStoneImages();
}

void ReversiMain() {
  ResetProgramState();
  StartUp();
  PlayGames();
}
