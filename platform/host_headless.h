// The headless host: a virtual clock that never sleeps, scripted input, the console captured,
// the screen readable as pixels and texts, and PNG screenshots.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

class HeadlessHost : public Host {
 public:
  HeadlessHost();
  ~HeadlessHost() override;

  // Called whenever the emulated machine has spent time, with the virtual time in
  // microseconds: the place where scripts move the mouse, press keys, check the screen and
  // may stop the program (Halt).
  std::function<void(std::int64_t now)> onTick;

  bool OpenDisplay(int width, int height, std::string& reason) override;
  void CloseDisplay() override;
  void Spend(std::int64_t micros) override;
  std::int64_t Micros() const override { return now_; }
  void Speaker(unsigned hz) override;
  void ConsoleWrite(std::string_view utf8) override;

  // What the console received (UTF-8), and the speaker's history (time, frequency; 0 = off).
  const std::string& Console() const { return console_; }
  // What the text screen shows of it: the output since graphics last closed, since switching
  // to text mode clears the screen.
  std::string_view TextScreen() const { return std::string_view(console_).substr(textScreenFrom_); }
  struct Tone {
    std::int64_t micros;
    unsigned hz;
  };
  const std::vector<Tone>& Tones() const { return tones_; }
  bool DisplayOpen() const { return displayOpen_; }
  int DisplayOpenCount() const { return displayOpens_; }

 private:
  std::int64_t now_ = 0;
  std::string console_;
  std::size_t textScreenFrom_ = 0;
  std::vector<Tone> tones_;
  bool displayOpen_ = false;
  int displayOpens_ = 0;
  bool inTick_ = false;
};

// Writes the screen as a person sees it (palette, cursor) to a PNG file. False on failure.
bool WriteScreenshot(const std::string& path);
// The text screen: 80 x 25 characters of 8 x 16 pixels (our 8 x 8 font, each row twice).
inline constexpr int TextScreenWidth = 640, TextScreenHeight = 400;
// The text screen after console (UTF-8) was written to it from the top left corner, scrolled
// up as its lines ran past the bottom: light grey on black, 0xRRGGBB per pixel.
void ComposeTextScreen(std::string_view console, std::vector<std::uint32_t>& out);
// Writes that screen to a PNG file. False on failure.
bool WriteTextScreenshot(const std::string& path, std::string_view console);
// Writes width x height pixels of 0xRRGGBB, row by row, to a PNG file.
bool WriteRgbPng(const std::string& path, int width, int height,
                 const std::vector<std::uint32_t>& rgb);
// Writes width x height pixels, 3 bytes (RGB) or 4 bytes (RGBA) each, row by row, to a PNG file.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* pixels,
              bool withAlpha);
