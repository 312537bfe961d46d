// A screen for the display tests: the headless PC in graphics, the game's geometry and colours
// set as the start-up sets them, the stone pictures built, and small readers of the frame.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "display/board_view.h"
#include "display/game_state.h"
#include "display/layout.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/host_headless.h"
#include "platform/mouse.h"
#include "platform/video.h"

inline const char* AdapterName(Adapter adapter) {
  return adapter == Adapter::Vga ? "VGA" : "EGA";
}

// Runs body on a fresh headless PC with graphics open and the stone pictures made.
inline void RunOnScreen(Adapter adapter, const std::function<void(HeadlessHost&)>& body) {
  HeadlessHost host;
  MachineConfig config;
  config.adapter = adapter;
  config.randomSeed = 1;
  const int code = RunProgram(host, config, [&] {
    ResetGameState();
    MouseReset();
    StartGraphics();
    GameState.SquareSize = static_cast<std::uint8_t>(SquareSizeFor(ScreenMaxY + 1));
    GameState.StoneRadius = static_cast<std::uint8_t>(StoneRadiusFor(ScreenMaxY));
    GameState.BackColor = 7;
    GameState.TextColor = 0;
    GameState.RedColor = 12;
    GameState.GreenColor = 10;
    GameState.MarkColor = 9;
    MakeStoneImages();
    body(host);
    FreeStoneImages();
  });
  EXPECT_EQ(code, 0);
}

inline int Pixel(int x, int y) {
  return VideoFrame()[static_cast<std::size_t>(y) * VideoWidth() + x];
}

// The pixels of the square with origin (x, y) inside its one-pixel top and left edge, row by
// row. A stone picture is one pixel wider and higher than its square, so the picture of the
// square above or to the left, drawn later, may cover that edge.
inline std::vector<int> Block(int x, int y) {
  const int s = GameState.SquareSize;
  std::vector<int> pixels;
  for (int dy = 1; dy < s; ++dy)
    for (int dx = 1; dx < s; ++dx) pixels.push_back(Pixel(x + dx, y + dy));
  return pixels;
}

// What each stone picture looks like on the screen, taken from a scratch corner that is
// cleared again afterwards.
inline std::vector<std::vector<int>> PictureBlocks() {
  std::vector<std::vector<int>> blocks;
  for (const auto& picture : StoneImages) {
    PutImage(0, 0, picture.data(), CopyPut);
    blocks.push_back(Block(0, 0));
  }
  SetFillStyle(SolidFill, 0);
  Bar(0, 0, GameState.SquareSize, GameState.SquareSize);
  return blocks;
}

inline int SquareX(int square) {
  return SquareOrigin(GameState.SquareSize, square).x;
}
inline int SquareY(int square) {
  return SquareOrigin(GameState.SquareSize, square).y;
}
inline int CentreX(int square) {
  return DiscCentre(GameState.SquareSize, square).x;
}
inline int CentreY(int square) {
  return DiscCentre(GameState.SquareSize, square).y;
}

// A board from eight rows of eight cells, row 1 first: '.' empty, 'R' red, 'G' green.
inline Board BoardFromRows(const std::vector<std::string>& rows) {
  Board board{};
  for (int c = 1; c <= 8; ++c)
    for (int h = 1; h <= 8; ++h) {
      const char cell = rows[h - 1][c - 1];
      board[10 * c + h] = cell == 'R' ? CellRed : cell == 'G' ? CellGreen : CellEmpty;
    }
  return board;
}
