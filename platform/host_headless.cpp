// The headless host: a virtual clock that never sleeps, the console and the speaker recorded,
// the display only noted, and PNG screenshots of what a person would see.
#include "platform/host_headless.h"

#include <png.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/video.h"

HeadlessHost::HeadlessHost() = default;
HeadlessHost::~HeadlessHost() = default;

bool HeadlessHost::OpenDisplay(int /*width*/, int /*height*/, std::string& /*reason*/) {
  displayOpen_ = true;
  ++displayOpens_;
  return true;
}

void HeadlessHost::CloseDisplay() {
  displayOpen_ = false;
  textScreenFrom_ = console_.size();
}

void HeadlessHost::Spend(std::int64_t micros) {
  now_ += micros;
  // A script that polls from inside its tick must not tick again.
  if (inTick_ || !onTick) return;
  struct TickGuard {
    bool& flag;
    ~TickGuard() { flag = false; }
  } guard{inTick_};
  inTick_ = true;
  onTick(now_);
}

void HeadlessHost::Speaker(unsigned hz) {
  tones_.push_back({now_, hz});
}

void HeadlessHost::ConsoleWrite(std::string_view utf8) {
  console_ += utf8;
}

bool WriteScreenshot(const std::string& path) {
  std::vector<std::uint32_t> rgb;
  ComposeRgb(rgb);
  const int width = VideoWidth(), height = VideoHeight();
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<std::size_t>(width) * height)
    return false;
  return WriteRgbPng(path, width, height, rgb);
}

bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint32_t>& rgb) {
  std::vector<png_byte> bytes;
  bytes.reserve(rgb.size() * 3);
  for (std::uint32_t pixel : rgb) {
    bytes.push_back(static_cast<png_byte>(pixel >> 16));
    bytes.push_back(static_cast<png_byte>(pixel >> 8));
    bytes.push_back(static_cast<png_byte>(pixel));
  }
  return WritePng(path, width, height, bytes.data(), false);
}

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* pixels,
              bool withAlpha) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = withAlpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  const int ok = png_image_write_to_file(&image, path.c_str(), 0, pixels,
                                         width * (withAlpha ? 4 : 3), nullptr);
  png_image_free(&image);
  return ok != 0;
}
