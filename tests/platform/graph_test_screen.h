// A screen for the kernel tests: graphics open on the headless host, and small pictures written
// as rows of characters, one character a pixel.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/graph.h"
#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/video.h"

namespace graph_test {

// Runs body with graphics open in the adapter's mode.
inline void WithScreen(Adapter adapter, const std::function<void()>& body) {
  HeadlessHost host;
  MachineConfig config;
  config.adapter = adapter;
  const int code = RunProgram(host, config, [&body] {
    RegisterBGIdriver(EgaVgaDriver);
    int driver = Detect, mode = 0;
    InitGraph(driver, mode, "");
    ASSERT_EQ(GraphResult(), grOk);
    body();
  });
  EXPECT_EQ(code, 0);
}

inline void WithScreen(const std::function<void()>& body) {
  WithScreen(Adapter::Vga, body);
}

// The characters of the pictures and the palette index each stands for.
inline constexpr char Legend[] = ".#fo";  // 0, 4, 9, 2
inline constexpr int LegendColor[] = {0, 4, 9, 2};

inline int ColorOf(char c) {
  for (int i = 0; Legend[i]; ++i)
    if (Legend[i] == c) return LegendColor[i];
  ADD_FAILURE() << "no colour for '" << c << "'";
  return 0;
}

inline char CharOf(int color) {
  for (int i = 0; Legend[i]; ++i)
    if (LegendColor[i] == color) return Legend[i];
  return '?';
}

using Picture = std::vector<std::string>;

inline void Paint(int x0, int y0, const Picture& rows) {
  for (std::size_t y = 0; y < rows.size(); ++y)
    for (std::size_t x = 0; x < rows[y].size(); ++x)
      PutPixel(x0 + static_cast<int>(x), y0 + static_cast<int>(y), ColorOf(rows[y][x]));
}

inline Picture Read(int x0, int y0, int width, int height) {
  Picture rows(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), ' '));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] =
          CharOf(GetPixel(x0 + x, y0 + y));
  return rows;
}

inline std::string Show(const Picture& rows) {
  std::string text;
  for (const std::string& row : rows) text += "\n  " + row;
  return text;
}

// Tiles in all 16 colours, so that a pixel that is changed or not put back shows.
inline void DrawTiles() {
  for (int y = 0; y <= GetMaxY(); y += 8)
    for (int x = 0; x <= GetMaxX(); x += 8) {
      SetFillStyle(SolidFill, (x / 8 + 5 * (y / 8)) % 16);
      Bar(x, y, x + 7, y + 7);
    }
}

}  // namespace graph_test
