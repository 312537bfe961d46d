// The picture a person sees: the frame through the standard palette, with the mouse cursor
// laid over it as the driver draws it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/mouse_driver.h"
#include "platform/video.h"

namespace {

constexpr std::uint32_t Palette[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

}  // namespace

std::uint32_t PaletteRgb(std::uint8_t index) {
  return Palette[index & 15];
}

void ComposeRgb(std::vector<std::uint32_t>& out) {
  const int width = VideoWidth(), height = VideoHeight();
  const std::vector<std::uint8_t>& frame = VideoFrame();
  const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  out.assign(pixels, PaletteRgb(0));
  for (std::size_t i = 0; i < pixels && i < frame.size(); ++i) out[i] = PaletteRgb(frame[i]);
  if (!VideoGraphicsOn() || !MouseCursorShown()) return;

  // The cursor lives only here, never in the frame: AND with the screen mask, then XOR with the
  // cursor mask, on the palette index of the pixel beneath.
  const MouseDriverState& mouse = MouseDriver();
  for (int row = 0; row < 16; ++row) {
    const int y = mouse.y - mouse.hotY + row;
    if (y < 0 || y >= height) continue;
    for (int column = 0; column < 16; ++column) {
      const int x = mouse.x - mouse.hotX + column;
      if (x < 0 || x >= width) continue;
      const unsigned bit = 15u - static_cast<unsigned>(column);
      const std::size_t at = static_cast<std::size_t>(y) * width + x;
      std::uint8_t index = at < frame.size() ? frame[at] : 0;
      if (((mouse.screenMask[row] >> bit) & 1u) == 0) index = 0;
      if (((mouse.cursorMask[row] >> bit) & 1u) != 0) index ^= 15;
      out[at] = PaletteRgb(index);
    }
  }
}
