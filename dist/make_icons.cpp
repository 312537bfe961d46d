// Draws the program's icons at build time: the game's own green and red stone pictures, made by
// the board display on the headless PC, set on a transparent square and scaled to each size.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "display/board_view.h"
#include "display/game_state.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/host_headless.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace {

// The icon at its own size: 64 x 64 pixels that scale to 16, 32, 64, 128 and 256 by whole
// factors. The green stone lies behind, the red one in front, overlapping by half.
constexpr int kCanvas = 64;
constexpr int kGreenAt = 2;
constexpr int kRedAt = 21;

// RGBA in 0..1. Scaling weighs each colour by its alpha, so the clear background does not
// darken the stones' edges.
struct Rgba {
  double r = 0, g = 0, b = 0, a = 0;
};
using Canvas = std::vector<Rgba>;

// Copies stone picture k onto the canvas at (at, at); the picture's background stays clear.
void PlaceStone(Canvas& canvas, int k, int at) {
  const int side = GameState.SquareSize + 1;  // a GetImage block includes both corners
  PutImage(0, 0, StoneImages[k].data(), CopyPut);
  const std::vector<std::uint8_t>& frame = VideoFrame();
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const std::uint8_t index = frame[static_cast<std::size_t>(y) * VideoWidth() + x];
      if (index == GameState.BackColor) continue;
      const std::uint32_t rgb = PaletteRgb(index);
      const int cx = at + x, cy = at + y;
      if (cx < 0 || cy < 0 || cx >= kCanvas || cy >= kCanvas) continue;
      canvas[static_cast<std::size_t>(cy) * kCanvas + cx] = {
          ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1.0};
    }
  }
}

// Box filter: every icon pixel is the mean of the canvas area it covers, weighted by how much
// of each canvas pixel lies inside. For whole factors this is plain averaging (smaller) or
// plain copying (larger), so the stones keep their crisp pixels.
std::vector<std::uint8_t> Scale(const Canvas& canvas, int size) {
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(size) * size * 4);
  const double step = static_cast<double>(kCanvas) / size;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const double x0 = x * step, x1 = x0 + step, y0 = y * step, y1 = y0 + step;
      Rgba sum;
      for (int sy = static_cast<int>(y0); sy < kCanvas && sy < y1; ++sy) {
        const double wy = std::min<double>(sy + 1, y1) - std::max<double>(sy, y0);
        for (int sx = static_cast<int>(x0); sx < kCanvas && sx < x1; ++sx) {
          const double w = wy * (std::min<double>(sx + 1, x1) - std::max<double>(sx, x0));
          const Rgba& p = canvas[static_cast<std::size_t>(sy) * kCanvas + sx];
          sum.r += w * p.r * p.a;
          sum.g += w * p.g * p.a;
          sum.b += w * p.b * p.a;
          sum.a += w * p.a;
        }
      }
      const double area = step * step;
      const double alpha = sum.a / area;
      const auto byte = [](double v) {
        return static_cast<std::uint8_t>(std::clamp(v * 255.0 + 0.5, 0.0, 255.0));
      };
      out.push_back(alpha > 0 ? byte(sum.r / sum.a) : 0);
      out.push_back(alpha > 0 ? byte(sum.g / sum.a) : 0);
      out.push_back(alpha > 0 ? byte(sum.b / sum.a) : 0);
      out.push_back(byte(alpha));
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: make_icons OUTPUT_DIR SIZE...\n");
    return 2;
  }
  const std::filesystem::path outDir = argv[1];
  std::vector<int> sizes;
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 1 || size > 1024) {
      std::fprintf(stderr, "make_icons: bad size %s\n", argv[i]);
      return 2;
    }
    sizes.push_back(size);
  }

  Canvas canvas(static_cast<std::size_t>(kCanvas) * kCanvas);
  HeadlessHost host;
  MachineConfig config;
  config.adapter = Adapter::Vga;  // square pixels: the stones are round
  const int code = RunProgram(host, config, [&] {
    // The geometry and colours of the start-up on a 640 x 480 screen.
    ResetGameState();
    MouseReset();
    StartGraphics();
    const auto maxY = static_cast<unsigned>(ScreenMaxY);
    GameState.SquareSize = static_cast<std::uint8_t>((maxY + 1) / 12);
    GameState.StoneRadius = static_cast<std::uint8_t>((maxY - maxY / 12) / 24);
    GameState.BackColor = 7;
    GameState.TextColor = 0;
    GameState.RedColor = 12;
    GameState.GreenColor = 10;
    GameState.MarkColor = 9;
    MakeStoneImages();
    PlaceStone(canvas, 0, kGreenAt);
    PlaceStone(canvas, 9, kRedAt);
    FreeStoneImages();
  });
  if (code != 0) {
    std::fprintf(stderr, "make_icons: the stone pictures could not be drawn (%d)\n", code);
    return 1;
  }

  for (const int size : sizes) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path dir = outDir / name;
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    const std::vector<std::uint8_t> rgba = Scale(canvas, size);
    if (!WritePng((dir / "reversi.png").string(), size, size, rgba.data(), true)) {
      std::fprintf(stderr, "make_icons: cannot write %s\n", (dir / "reversi.png").c_str());
      return 1;
    }
  }
  return 0;
}
