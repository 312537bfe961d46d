// The built icons: every size square and RGBA, the background clear, and the green and the red
// stone in their palette colours where the stones lie.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Icon {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
};

bool ReadIcon(int size, Icon& icon) {
  const std::string path = std::string(ICON_DIR) + "/" + std::to_string(size) + "x" +
                           std::to_string(size) + "/reversi.png";
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  // Only a true RGBA file has a clear background of its own; a palette or grey file fails here.
  const bool rgba =
      (image.format & PNG_FORMAT_FLAG_ALPHA) != 0 && (image.format & PNG_FORMAT_FLAG_COLOR) != 0;
  image.format = PNG_FORMAT_RGBA;
  icon.width = static_cast<int>(image.width);
  icon.height = static_cast<int>(image.height);
  icon.rgba.resize(PNG_IMAGE_SIZE(image));
  const bool read = png_image_finish_read(&image, nullptr, icon.rgba.data(), 0, nullptr) != 0;
  png_image_free(&image);
  return read && rgba;
}

// RGBA of the icon pixel that covers the point (u, v) of a 64-unit square.
std::uint32_t At(const Icon& icon, int u, int v) {
  const int x = u * icon.width / 64, y = v * icon.height / 64;
  const std::uint8_t* p = &icon.rgba[(static_cast<std::size_t>(y) * icon.width + x) * 4];
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
         p[3];
}

constexpr std::uint32_t ClearPixel = 0;  // alpha 0 (and no colour)
constexpr std::uint32_t LightGreenPixel = 0x55FF55FF;
constexpr std::uint32_t LightRedPixel = 0xFF5555FF;

class IconTest : public testing::TestWithParam<int> {};

TEST_P(IconTest, ShowsTheGreenStoneBehindTheRedOneOnAClearBackground) {
  const int size = GetParam();
  Icon icon;
  ASSERT_TRUE(ReadIcon(size, icon)) << "no RGBA icon of size " << size;
  ASSERT_EQ(icon.width, size);
  ASSERT_EQ(icon.height, size);
  // The corners away from both stones, in the 64-unit square the icon is drawn in.
  EXPECT_EQ(At(icon, 63, 0), ClearPixel);
  EXPECT_EQ(At(icon, 0, 63), ClearPixel);
  EXPECT_EQ(At(icon, 0, 0), ClearPixel);
  EXPECT_EQ(At(icon, 63, 63), ClearPixel);
  // The middle of each stone; the red one covers the green one where they meet.
  EXPECT_EQ(At(icon, 22, 22), LightGreenPixel);
  EXPECT_EQ(At(icon, 41, 41), LightRedPixel);
  EXPECT_EQ(At(icon, 34, 34), LightRedPixel);
}

INSTANTIATE_TEST_SUITE_P(Sizes, IconTest, testing::Values(16, 22, 24, 32, 48, 64, 128, 256),
                         [](const testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "px";
                         });

}  // namespace
