// The program-wide game state. It is defined here, below the game flow, because the board
// display reads it as well; the game flow owns and writes it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/board.h"
#include "platform/mouse.h"

// Room for every turn of a game: MoveNumber is a byte, and passes count as turns.
inline constexpr int GameHistorySize = 256;

struct GameStateRecord {
  std::array<::Board, GameHistorySize> GameHistory{};  // [0] start, [k] after move number k
  ::Board Board{};
  Side SideToMove = 0;
  std::uint8_t MoveNumber = 0;
  std::uint8_t Level = 0;
  std::uint8_t SearchDepth = 0;
  bool TwoPlayerMode = false;
  bool ShowMarks = false;
  bool ShowEvaluation = false;
  bool CentreRuleOff = false;
  bool RootListReady = false;
  bool QuitRequested = false;
  std::string EnteredName;  // CP437, as all texts
  std::string RedPlayerName;
  std::string GreenPlayerName;
  std::string LevelText;
  std::int32_t AccessCode = 0;
  std::uint32_t PositionCount = 0;
  SquareIndex SuggestedSquare = 0;  // the last hint; it stays when red has no move to suggest
  std::uint8_t SquareSize = 0;
  std::uint8_t StoneRadius = 0;
  std::uint8_t BackColor = 0;
  std::uint8_t TextColor = 0;
  std::uint8_t RedColor = 0;
  std::uint8_t GreenColor = 0;
  std::uint8_t MarkColor = 0;
  CursorShape CurrentCursor{};
  CursorShape SavedCursor{};
  MoveList RootList{};
};

extern GameStateRecord GameState;

// All zero or false, as at program start.
void ResetGameState();
