// The window host: the emulated screen in an SDL2 window, the real pointer and keyboard fed to
// the emulated PC, its clock paced against real time, and the console on the standard streams.
#include "platform/host_sdl.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/host_sdl_audio.h"
#include "platform/host_sdl_x11.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/video.h"
#include "platform/window_geometry.h"

namespace {

// The machine looks after the window (events, picture, pacing) once per this much of its time.
constexpr std::int64_t ServiceMicros = 4000;
// It may run this far ahead of real time before it sleeps...
constexpr std::int64_t LeadMicros = 4000;
// ...and fall this far behind (long drawing, a search) before the debt is forgiven, so that a
// Delay after heavy work still lasts as long as it says.
constexpr std::int64_t MaxLagMicros = 50'000;
// A click shorter than this (a tool's synthetic click, a quick tap) is held down this long, so
// that the program's polling loops see the button at all.
constexpr std::int64_t MinPressMicros = 30'000;

// REVERSI_WINDOWED=1 starts in a window instead of full screen (Alt+Enter toggles anyway).
bool WindowedFromEnvironment() {
  const char* value = std::getenv("REVERSI_WINDOWED");
  return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// What the cursor overlay looks like now: a change needs a new picture.
struct CursorLook {
  bool shown = false;
  int x = 0, y = 0, hotX = 0, hotY = 0;
  std::uint16_t screenMask[16] = {};
  std::uint16_t cursorMask[16] = {};

  bool operator==(const CursorLook&) const = default;
};

CursorLook CurrentCursorLook() {
  const MouseDriverState& mouse = MouseDriver();
  CursorLook look;
  look.shown = MouseCursorShown();
  look.x = mouse.x;
  look.y = mouse.y;
  look.hotX = mouse.hotX;
  look.hotY = mouse.hotY;
  std::memcpy(look.screenMask, mouse.screenMask, sizeof look.screenMask);
  std::memcpy(look.cursorMask, mouse.cursorMask, sizeof look.cursorMask);
  return look;
}

// The key codes of the keys that type no character; 0 for the others.
std::uint8_t CharacterOfKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return 8;
    case SDLK_TAB:
      return 9;
    default:
      return 0;
  }
}

std::uint8_t ScanCodeOfKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_DELETE:
      return ScanCode::Del;
    case SDLK_INSERT:
      return ScanCode::Insert;
    case SDLK_UP:
      return ScanCode::Up;
    case SDLK_DOWN:
      return ScanCode::Down;
    case SDLK_LEFT:
      return ScanCode::Left;
    case SDLK_RIGHT:
      return ScanCode::Right;
    case SDLK_HOME:
      return ScanCode::Home;
    case SDLK_END:
      return ScanCode::End;
    case SDLK_PAGEUP:
      return ScanCode::PageUp;
    case SDLK_PAGEDOWN:
      return ScanCode::PageDown;
    default:
      break;
  }
  if (key >= SDLK_F1 && key <= SDLK_F10)
    return static_cast<std::uint8_t>(ScanCode::F1 + (key - SDLK_F1));
  return 0;
}

// The driver's button bit of an SDL button (bit 0 left, bit 1 right, bit 2 middle); -1 for others.
int ButtonIndex(std::uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Whether the renderer is OpenGL done by the processor (no graphics card, a virtual display):
// SDL's own software renderer then shows the same picture for a fraction of the CPU time.
bool EmulatesGraphicsCard(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0)
    return false;
  if (std::string_view(info.name).substr(0, 6) != "opengl") return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned GlRenderer = 0x1F01;
  const unsigned char* name = getString != nullptr ? getString(GlRenderer) : nullptr;
  if (name == nullptr) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  for (const std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl.find(soft) != std::string_view::npos) return true;
  return false;
}

class WindowHost final : public Host {
 public:
  explicit WindowHost(const WindowIcon& icon)
      : icon_(icon), start_(std::chrono::steady_clock::now()) {}
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost() override { DestroyDisplay(); }

  bool OpenDisplay(int width, int height, std::string& reason) override;
  void CloseDisplay() override { DestroyDisplay(); }
  void Spend(std::int64_t micros) override;
  std::int64_t Micros() const override { return emulated_; }
  void Speaker(unsigned hz) override { speaker_.Set(hz, emulated_); }
  void ConsoleWrite(std::string_view utf8) override;
  std::uint8_t ConsoleReadKey() override;
  void WarpPointer(int x, int y) override;
  void RunBusy(const std::function<void()>& work, const std::function<void()>& drain) override;

 private:
  // While the computer thinks, key presses and button presses are dropped; the pointer still
  // moves and released buttons still come up.
  enum class Input { Deliver, Withhold };

  void DestroyDisplay();
  void Service();
  void PumpEvents(Input input);
  void HandleKey(const SDL_KeyboardEvent& key, Input input);
  void ApplyButton(const SDL_MouseButtonEvent& button, Input input);
  void HandleButton(int index, bool down, Input input);
  void ReleaseDueButtons(Input input);
  // Moves the emulated pointer to the pixel under a window point; true if it moved.
  bool MovePointer(int wx, int wy);
  void WarpTo(int x, int y);
  bool PointerOver() const;
  void UpdateGeometry();
  void SetFullScreen(bool on);
  bool FullScreen() const;
  void SetIcon();
  void Present();
  void Pace();
  void HaltIfClosed();
  std::int64_t RealMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

  const WindowIcon icon_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  bool videoInit_ = false;
  WindowGeometry geometry_;
  std::vector<std::uint32_t> rgb_;

  // What the window shows, so that only a change is presented, at most once a display frame.
  bool dirty_ = true;
  std::uint64_t shownChange_ = 0;
  CursorLook shownCursor_;
  std::int64_t lastPresent_ = 0;
  std::int64_t frameMicros_ = 16'667;
  bool warpAfterResize_ = false;
  int windowedWidth_ = 640, windowedHeight_ = 480;  // the window's size outside full screen
  bool coveringScreen_ = false;                     // full screen without a window manager's help

  std::uint16_t buttons_ = 0;
  std::optional<SDL_MouseButtonEvent> heldButton_;  // waits for the next round of events
  std::uint16_t releasePending_ = 0;
  std::int64_t pressedAt_[3] = {};

  // Emulated time, and the real time (since start_) at which emulated time 0 was due.
  std::int64_t emulated_ = 0;
  std::int64_t nextService_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::int64_t realBase_ = 0;

  bool closeRequested_ = false;
  bool haltIssued_ = false;
  bool busy_ = false;
  SdlSpeaker speaker_;
};

bool WindowHost::OpenDisplay(int width, int height, std::string& reason) {
  DestroyDisplay();
  if (!videoInit_) {
    // A full-screen game stays on its screen when the user switches to another program.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The program writes no files, and that includes an OpenGL driver's shader cache.
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      reason = SDL_GetError();
      return false;
    }
    videoInit_ = true;
    // With no display at all SDL falls back on drivers that show nothing; a game nobody can see
    // would wait for ever. They count only when asked for by name (SDL_VIDEODRIVER).
    const char* name = SDL_GetCurrentVideoDriver();
    const std::string_view driver = name != nullptr ? name : "";
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) == nullptr &&
        (driver == "offscreen" || driver == "dummy")) {
      reason = "no display found (neither DISPLAY nor WAYLAND_DISPLAY is usable)";
      DestroyDisplay();
      return false;
    }
  }

  // The window (of a windowed start and of Alt+Enter): the largest whole multiple of 640 x 480
  // that fits the desktop.
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) scale = WindowScale(usable.w, usable.h);
  // Hidden until it has its final size, so that a full-screen start shows no window first.
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  windowedWidth_ = 640 * scale;
  windowedHeight_ = 480 * scale;
  window_ = SDL_CreateWindow("Reversi", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             windowedWidth_, windowedHeight_, flags);
  if (window_ != nullptr) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ != nullptr && SDL_GetHint(SDL_HINT_RENDER_DRIVER) == nullptr &&
      EmulatesGraphicsCard(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_ != nullptr)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING,
                                 width, height);
  if (texture_ == nullptr) {
    reason = SDL_GetError();
    DestroyDisplay();
    return false;
  }
  // A new texture holds whatever memory it got; the screen starts black.
  rgb_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
  SDL_UpdateTexture(texture_, nullptr, rgb_.data(),
                    width * static_cast<int>(sizeof(std::uint32_t)));
  SDL_SetWindowMinimumSize(window_, 320, 240);
  SetIcon();
  WatchForWindowDestroyedElsewhere(window_);
  if (!WindowedFromEnvironment()) SetFullScreen(true);
  SDL_ShowWindow(window_);
  // The emulated driver draws the pointer into the picture; the system's stays out of the way.
  SDL_ShowCursor(SDL_DISABLE);
  SDL_StartTextInput();

  geometry_.frameWidth = width;
  geometry_.frameHeight = height;
  UpdateGeometry();
  SDL_DisplayMode mode;
  frameMicros_ = 16'667;
  if (SDL_GetCurrentDisplayMode(std::max(0, SDL_GetWindowDisplayIndex(window_)), &mode) == 0 &&
      mode.refresh_rate > 0)
    frameMicros_ = 1'000'000 / mode.refresh_rate;
  dirty_ = true;
  lastPresent_ = RealMicros() - frameMicros_;
  Present();
  return true;
}

void WindowHost::DestroyDisplay() {
  if (texture_ != nullptr) SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  coveringScreen_ = false;
  buttons_ = 0;
  releasePending_ = 0;
  heldButton_.reset();
  warpAfterResize_ = false;
  if (videoInit_) {
    SDL_ShowCursor(SDL_ENABLE);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    StopWatchingWindow();
    videoInit_ = false;
  }
}

void WindowHost::Spend(std::int64_t micros) {
  emulated_ += micros;
  if (emulated_ < nextService_) return;
  nextService_ = emulated_ + ServiceMicros;
  Service();
}

void WindowHost::Service() {
  const Input input = busy_ ? Input::Withhold : Input::Deliver;
  if (window_ != nullptr) {
    ReleaseDueButtons(input);
    PumpEvents(input);
    Present();
  }
  HaltIfClosed();
  Pace();
}

void WindowHost::HaltIfClosed() {
  // Never while the search's thread runs (RunBusy ends the program after it), and only once:
  // the termination actions may spend time too.
  if (!closeRequested_ || haltIssued_ || busy_) return;
  haltIssued_ = true;
  Halt(0);
}

void WindowHost::Pace() {
  const std::int64_t now = RealMicros();
  const std::int64_t due = realBase_ + emulated_;
  if (now - due > MaxLagMicros) {
    realBase_ = now - emulated_;
    return;
  }
  const std::int64_t ahead = due - now;
  if (ahead > LeadMicros) std::this_thread::sleep_for(std::chrono::microseconds(ahead));
}

void WindowHost::PumpEvents(Input input) {
  if (heldButton_) {
    const SDL_MouseButtonEvent button = *heldButton_;
    heldButton_.reset();
    ApplyButton(button, input);
  }
  bool moved = false;
  SDL_Event event;
  while (!heldButton_ && SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        closeRequested_ = true;
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            closeRequested_ = true;
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            // A button held while the user switched away must not stay down for ever.
            buttons_ = 0;
            releasePending_ = 0;
            heldButton_.reset();
            MouseDriverSetButtons(0);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateGeometry();
            if (warpAfterResize_) {
              warpAfterResize_ = false;
              WarpTo(MouseDriver().x, MouseDriver().y);
            }
            break;
          default:
            UpdateGeometry();
            break;
        }
        dirty_ = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        dirty_ = true;
        break;
      case SDL_MOUSEMOTION:
        moved = MovePointer(event.motion.x, event.motion.y) || moved;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (ButtonIndex(event.button.button) < 0) break;
        moved = MovePointer(event.button.x, event.button.y) || moved;
        // The program reads the position and the buttons in two polls; a button that arrives
        // with a move waits for the next round, or a click could count where the pointer was.
        // The rest of the queue waits behind it, in order.
        if (moved && input == Input::Deliver) {
          heldButton_ = event.button;
        } else {
          ApplyButton(event.button, input);
        }
        break;
      case SDL_KEYDOWN:
        HandleKey(event.key, input);
        break;
      case SDL_TEXTINPUT:
        if (input == Input::Deliver)
          for (const char c : Cp437FromUtf8(event.text.text))
            KeyboardPush(static_cast<std::uint8_t>(c));
        break;
      default:
        break;
    }
  }
  if (WindowDestroyedElsewhere()) closeRequested_ = true;
}

void WindowHost::HandleKey(const SDL_KeyboardEvent& key, Input input) {
  const SDL_Keycode code = key.keysym.sym;
  if ((code == SDLK_RETURN || code == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0) {
    if (key.repeat == 0) SetFullScreen(!FullScreen());
    return;
  }
  if (input == Input::Withhold) return;
  // Keys with a character arrive as text input; these have none there.
  if (const std::uint8_t character = CharacterOfKey(code)) {
    KeyboardPush(character);
  } else if (const std::uint8_t scan = ScanCodeOfKey(code)) {
    KeyboardPushScan(scan);
  }
}

void WindowHost::ApplyButton(const SDL_MouseButtonEvent& button, Input input) {
  MovePointer(button.x, button.y);
  HandleButton(ButtonIndex(button.button), button.type == SDL_MOUSEBUTTONDOWN, input);
}

void WindowHost::HandleButton(int index, bool down, Input input) {
  const auto bit = static_cast<std::uint16_t>(1u << index);
  if (down) {
    releasePending_ &= static_cast<std::uint16_t>(~bit);
    if (input == Input::Withhold) return;
    buttons_ |= bit;
    pressedAt_[index] = emulated_;
  } else {
    if (input == Input::Deliver && (buttons_ & bit) != 0 &&
        emulated_ - pressedAt_[index] < MinPressMicros) {
      releasePending_ |= bit;
      return;
    }
    buttons_ &= static_cast<std::uint16_t>(~bit);
    releasePending_ &= static_cast<std::uint16_t>(~bit);
  }
  MouseDriverSetButtons(buttons_);
}

void WindowHost::ReleaseDueButtons(Input input) {
  if (releasePending_ == 0) return;
  for (int index = 0; index < 3; ++index) {
    const auto bit = static_cast<std::uint16_t>(1u << index);
    if ((releasePending_ & bit) == 0) continue;
    if (input == Input::Deliver && emulated_ - pressedAt_[index] < MinPressMicros) continue;
    releasePending_ &= static_cast<std::uint16_t>(~bit);
    buttons_ &= static_cast<std::uint16_t>(~bit);
  }
  MouseDriverSetButtons(buttons_);
}

bool WindowHost::MovePointer(int wx, int wy) {
  int x, y;
  WindowToFrame(geometry_, wx, wy, x, y);
  const MouseDriverState& mouse = MouseDriver();
  const int oldX = mouse.x, oldY = mouse.y;
  MouseDriverMoveTo(x, y);
  // In full screen the driver's range confines the real pointer too, as on the PC, so that it
  // never wanders where the cursor cannot follow. A window lets it go.
  if ((mouse.x != x || mouse.y != y) && FullScreen()) WarpTo(mouse.x, mouse.y);
  return mouse.x != oldX || mouse.y != oldY;
}

void WindowHost::WarpTo(int x, int y) {
  if (window_ == nullptr) return;
  int wx, wy;
  FrameToWindow(geometry_, x, y, wx, wy);
  // Motion from before the jump must not drag the emulated pointer back.
  SDL_PumpEvents();
  SDL_FlushEvent(SDL_MOUSEMOTION);
  SDL_WarpMouseInWindow(window_, wx, wy);
}

void WindowHost::WarpPointer(int x, int y) {
  if (window_ == nullptr) return;
  // Only a pointer that is over the window or held by it: one outside stays where the user put
  // it, even while the window has the keyboard.
  const Uint32 flags = SDL_GetWindowFlags(window_);
  if ((flags & (SDL_WINDOW_MOUSE_CAPTURE | SDL_WINDOW_MOUSE_GRABBED)) == 0 && !PointerOver())
    return;
  WarpTo(x, y);
}

bool WindowHost::PointerOver() const {
  // SDL may count the window as under the pointer when it merely has the keyboard (X11 without
  // a window manager does so), so the pointer's real place decides as well.
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MOUSE_FOCUS) == 0) return false;
  int px, py, wx, wy, ww, wh;
  SDL_GetGlobalMouseState(&px, &py);
  SDL_GetWindowPosition(window_, &wx, &wy);
  SDL_GetWindowSize(window_, &ww, &wh);
  return px >= wx && px < wx + ww && py >= wy && py < wy + wh;
}

void WindowHost::SetIcon() {
  if (icon_.rgba == nullptr || icon_.width <= 0 || icon_.height <= 0) return;
  // SDL only reads the pixels.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<std::uint8_t*>(icon_.rgba), icon_.width, icon_.height, 32, icon_.width * 4,
      SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) return;
  SDL_SetWindowIcon(window_, surface);
  SDL_FreeSurface(surface);
}

void WindowHost::UpdateGeometry() {
  if (window_ == nullptr || renderer_ == nullptr) return;
  SDL_GetWindowSize(window_, &geometry_.windowWidth, &geometry_.windowHeight);
  if (SDL_GetRendererOutputSize(renderer_, &geometry_.drawableWidth, &geometry_.drawableHeight) !=
      0) {
    geometry_.drawableWidth = geometry_.windowWidth;
    geometry_.drawableHeight = geometry_.windowHeight;
  }
}

bool WindowHost::FullScreen() const {
  return window_ != nullptr &&
         (coveringScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0);
}

void WindowHost::SetFullScreen(bool on) {
  if (window_ == nullptr || on == FullScreen()) return;
  if (on) {
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    if (WindowManagerGrantsFullScreen(window_)) {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
      // Nobody grants full screen on a bare X server: the window covers the screen itself.
      SDL_Rect bounds;
      if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &bounds) == 0) {
        SDL_SetWindowPosition(window_, bounds.x, bounds.y);
        SDL_SetWindowSize(window_, bounds.w, bounds.h);
        coveringScreen_ = true;
      }
    }
  } else {
    if (coveringScreen_) {
      coveringScreen_ = false;
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    // Window managers give the window its size back by themselves; without one it would keep
    // the screen's size.
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  }
  UpdateGeometry();
  dirty_ = true;
  // The real pointer now means another screen pixel; put it back over the cursor.
  warpAfterResize_ = true;
}

void WindowHost::Present() {
  if (renderer_ == nullptr) return;
  const std::uint64_t change = VideoChangeCount();
  const CursorLook cursor = CurrentCursorLook();
  if (!dirty_ && change == shownChange_ && cursor == shownCursor_) return;
  const std::int64_t now = RealMicros();
  if (now - lastPresent_ < frameMicros_) return;  // a later service shows it
  lastPresent_ = now;
  shownChange_ = change;
  shownCursor_ = cursor;
  dirty_ = false;

  ComposeRgb(rgb_);
  const auto pixels = static_cast<std::size_t>(geometry_.frameWidth) * geometry_.frameHeight;
  if (rgb_.size() == pixels)
    SDL_UpdateTexture(texture_, nullptr, rgb_.data(),
                      geometry_.frameWidth * static_cast<int>(sizeof(std::uint32_t)));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const ViewRect view = LetterboxRect(geometry_.drawableWidth, geometry_.drawableHeight);
  if (view.width > 0 && view.height > 0) {
    const SDL_Rect target{view.x, view.y, view.width, view.height};
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

void WindowHost::ConsoleWrite(std::string_view utf8) {
  std::fwrite(utf8.data(), 1, utf8.size(), stdout);
  std::fflush(stdout);
}

std::uint8_t WindowHost::ConsoleReadKey() {
  if (window_ != nullptr) return Host::ConsoleReadKey();
  // Text mode: the terminal is the keyboard. Its line end is the PC's Enter, and so is the end
  // of the input (nobody there to press a key).
  const int c = std::getchar();
  if (c == EOF || c == '\n') return 13;
  return static_cast<std::uint8_t>(c);
}

void WindowHost::RunBusy(const std::function<void()>& work, const std::function<void()>& drain) {
  if (window_ == nullptr) {
    Host::RunBusy(work, drain);
    return;
  }
  struct BusyFlag {
    bool& flag;
    bool before;
    ~BusyFlag() { flag = before; }
  } busy{busy_, busy_};
  busy_ = true;
  RunOnWorkerThread(work, [&](bool drainDue) {
    ReleaseDueButtons(Input::Withhold);
    PumpEvents(Input::Withhold);
    // A closed window goes away at once; the program ends when the search is done.
    if (closeRequested_ && window_ != nullptr) SDL_HideWindow(window_);
    if (drainDue) drain();
    Present();
  });
  drain();
  Present();
  busy_ = busy.before;
  HaltIfClosed();
}

}  // namespace

int RunInWindow(const std::function<void()>& program, const WindowIcon& icon) {
  SDL_SetMainReady();
  // Video and audio start only when the program needs them, so the console-only ways through
  // the program work without a display.
  SDL_Init(0);
  int code;
  {
    WindowHost host(icon);
    MachineConfig config;
    config.adapter = AdapterFromEnvironment();
    code = RunProgram(host, config, program);
  }
  SDL_Quit();
  return code;
}
