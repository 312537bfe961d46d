// Plays the whole program on the headless host from a test, step by step, as a person would:
// the program runs on a thread of its own and pauses inside the virtual clock while the test
// looks at the screen and the game state, moves the pointer or types.
#pragma once

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "display/game_state.h"
#include "display/layout.h"
#include "engine/board.h"
#include "game/program.h"
#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/video.h"

// A headless host whose busy work runs on a worker thread while the clock goes on ticking, as
// in a window: a test can end the program in the middle of the computer's search.
class BusyHeadlessHost : public HeadlessHost {
 public:
  bool workRunning = false;  // read by the test while the program is paused

  void RunBusy(const std::function<void()>& work, const std::function<void()>& drain) override {
    std::mutex lock;
    bool done = false;
    std::thread worker([&] {
      work();
      const std::lock_guard<std::mutex> hold(lock);
      done = true;
    });
    // The worker cannot be interrupted: an end of the program waits for it.
    struct Joiner {
      std::thread& thread;
      bool& running;
      ~Joiner() {
        thread.join();
        running = false;
      }
    } joiner{worker, workRunning};
    workRunning = true;
    // At least one tick falls into the work, however short it is.
    for (;;) {
      Spend(1000);
      drain();
      const std::lock_guard<std::mutex> hold(lock);
      if (done) break;
    }
    drain();
  }
};

// The emulated PC of the tests: a mouse, and the game's random numbers fixed.
inline MachineConfig GameMachine(Adapter adapter = Adapter::Vga, std::uint32_t seed = 1234) {
  MachineConfig config;
  config.adapter = adapter;
  config.randomSeed = seed;
  return config;
}

class GameDriver {
 public:
  static constexpr std::int64_t DefaultLimitMs = 120000;

  explicit GameDriver(MachineConfig config = GameMachine(), HeadlessHost* host = nullptr)
      : host_(host ? host : &ownHost_) {
    host_->onTick = [this](std::int64_t now) { OnTick(now); };
    program_ = std::thread([this, config] {
      const int code = RunProgram(*host_, config, ReversiMain);
      const std::lock_guard<std::mutex> hold(lock_);
      exitCode_ = code;
      programTurn_ = false;
      changed_.notify_all();
    });
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return !programTurn_; });
  }

  ~GameDriver() {
    if (!Ended()) {
      const std::lock_guard<std::mutex> hold(lock_);
      stop_ = true;
      programTurn_ = true;
      changed_.notify_all();
    }
    program_.join();
    host_->onTick = nullptr;
  }

  // --- Running ----------------------------------------------------------------------------
  // Lets the program run until done holds (checked as the screen changes and every few
  // milliseconds), the program ends, or limit virtual milliseconds pass. True when done held.
  bool RunUntil(const std::function<bool()>& done, std::int64_t limitMs = DefaultLimitMs) {
    if (Ended()) return done ? done() : false;
    {
      std::unique_lock<std::mutex> hold(lock_);
      until_ = done;
      deadline_ = host_->Micros() + limitMs * 1000;
      programTurn_ = true;
      changed_.notify_all();
      changed_.wait(hold, [this] { return !programTurn_; });
    }
    return done ? done() : true;
  }
  void Run(std::int64_t ms) { RunUntil(nullptr, ms); }
  bool WaitText(std::string_view utf8, std::int64_t limitMs = DefaultLimitMs) {
    const std::string text = Cp437FromUtf8(utf8);
    return RunUntil([text] { return Visible(text); }, limitMs);
  }
  bool WaitGone(std::string_view utf8, std::int64_t limitMs = DefaultLimitMs) {
    const std::string text = Cp437FromUtf8(utf8);
    return RunUntil([text] { return !Visible(text); }, limitMs);
  }
  // Runs until the program ends; its exit code, or none when it still runs after the limit.
  std::optional<int> RunToExit(std::int64_t limitMs = DefaultLimitMs) {
    RunUntil([this] { return Ended(); }, limitMs);
    return exitCode_;
  }
  // Ends the program from the clock, as closing the window does.
  std::optional<int> CloseWindow() {
    {
      std::unique_lock<std::mutex> hold(lock_);
      if (exitCode_) return exitCode_;
      stop_ = true;
      programTurn_ = true;
      changed_.notify_all();
      changed_.wait(hold, [this] { return !programTurn_; });
    }
    return exitCode_;
  }
  bool Ended() {
    const std::lock_guard<std::mutex> hold(lock_);
    return exitCode_.has_value();
  }
  HeadlessHost& Host() { return *host_; }

  // --- Looking --------------------------------------------------------------------------------
  static bool Visible(std::string_view cp437) {
    return VideoGraphicsOn() && FindVisibleText(cp437);
  }
  static bool Shows(std::string_view utf8) { return Visible(Cp437FromUtf8(utf8)); }
  // Every fully visible text, for failure messages.
  static std::string Screen() {
    std::string all;
    for (const std::string& t : VisibleTexts()) all.append("[").append(Utf8FromCp437(t)).append("] ");
    return all;
  }
  static int Pixel(int x, int y) { return VideoFrame()[static_cast<std::size_t>(y) * 640 + x]; }
  static int SquareSize() { return SquareSizeFor(VideoHeight()); }
  static int DiscX(SquareIndex q) { return DiscCentre(SquareSize(), q).x; }
  static int DiscY(SquareIndex q) { return DiscCentre(SquareSize(), q).y; }
  // A pixel of the disc of a square between its centre and its rim, where marks show.
  static int DiscPixel(SquareIndex q) { return Pixel(DiscX(q) + 3, DiscY(q) + 3); }

  // The screen shows the stones of board (read at the centre of every disc; an empty disc is
  // black or marked).
  static bool ScreenShows(const Board& board) {
    for (int c = 1; c <= 8; ++c) {
      for (int r = 1; r <= 8; ++r) {
        const auto q = static_cast<SquareIndex>(10 * c + r);
        const int p = Pixel(DiscX(q), DiscY(q));
        const bool ok = board[q] == CellRed     ? p == 12
                        : board[q] == CellGreen ? p == 10
                                                : p == 0 || p == 9;
        if (!ok) return false;
      }
    }
    return true;
  }

  // The moves the screen lists for the player to move ("... möglichen Züge : C4-E6-..."), as
  // far as the first piece of the line goes (a long list is drawn in pieces of 70 characters).
  static std::vector<SquareIndex> ScreenMoveList() {
    const std::string head = Cp437FromUtf8("möglichen Züge : ");
    std::vector<SquareIndex> list;
    for (const std::string& t : VisibleTexts()) {
      const std::size_t at = t.find(head);
      if (at == std::string::npos) continue;
      for (std::size_t i = at + head.size(); i + 1 < t.size(); i += 3) {
        const char c = t[i], r = t[i + 1];
        if (c < 'A' || c > 'H' || r < '1' || r > '8') break;
        list.push_back(static_cast<SquareIndex>(10 * (c - 'A' + 1) + (r - '0')));
      }
    }
    return list;
  }

  // --- Pointer and keys -------------------------------------------------------------------------
  void Move(int x, int y) { MouseDriverMoveTo(x, y); }
  void Press(std::uint16_t buttons) { MouseDriverSetButtons(buttons); }
  void Release() { MouseDriverSetButtons(0); }
  // A person takes a moment before he clicks (a box that has just appeared is ready for it),
  // and the pointer is at rest when the button goes down.
  void Click(int x, int y, std::uint16_t buttons = 1) {
    Run(50);
    Move(x, y);
    Run(20);
    Press(buttons);
    Run(100);
    Release();
    Run(100);
  }
  void RightClick(int x, int y) { Click(x, y, 2); }
  bool ClickText(std::string_view utf8, std::uint16_t buttons = 1) {
    TextHit hit;
    if (!VideoGraphicsOn() || !FindVisibleText(Cp437FromUtf8(utf8), &hit)) return false;
    Click(hit.x + hit.width / 2, hit.y + hit.height / 2, buttons);
    return true;
  }
  void ClickSquare(SquareIndex q) { Click(DiscX(q), DiscY(q)); }
  void Type(std::string_view utf8) {
    for (char c : Cp437FromUtf8(utf8)) {
      KeyboardPush(static_cast<std::uint8_t>(c));
      Run(50);
    }
  }
  void Enter() {
    KeyboardPush(13);
    Run(50);
  }
  // Press on a title, drag to the item, release: menu 1..3, item 1..4. The command starts
  // with the next run.
  void ChooseMenu(int menu, int item) {
    static constexpr int TitleX[4] = {0, 30, 100, 188};
    Run(50);
    Move(TitleX[menu], 30);
    Run(20);
    Press(1);
    Run(100);
    Move(TitleX[menu], 42 + (item - 1) * 13 + 4);
    Run(100);
    Release();
  }

  // --- Dialogs of the game, answered as a person would ------------------------------------------
  // Answers a question box: clicks the button that carries answer, or right-clicks the box;
  // then waits until the box has closed (it shows the pressed button for a second).
  bool Answer(std::string_view question, std::string_view answer) {
    if (!WaitText(question)) return false;
    if (answer.empty()) {
      TextHit hit;
      FindVisibleText(Cp437FromUtf8(question), &hit);
      RightClick(hit.x, hit.y);
    } else if (!ClickText(answer)) {
      return false;
    }
    return WaitGone(question);
  }
  bool Acknowledge(std::string_view message) {
    return WaitText(message) && ClickText("weiter") && WaitGone(message);
  }
  bool EnterName(std::string_view question, std::string_view name) {
    if (!WaitText(question)) return false;
    Type(name);
    Enter();
    return true;
  }
  // The strength list opens on level 1; each step down is one press on the down arrow.
  bool ChooseLevel(int level) {
    if (!WaitText("alles klar")) return false;
    for (int i = 1; i < level; ++i) Click(300 + 133, 100 + 73);
    return ClickText("alles klar");
  }
  // From the first question to the first turn of a one-player game.
  bool StartOnePlayer(std::string_view name, int level, bool humanBegins, bool marks) {
    return Answer("Mensch gegen Computer", "Ja") && EnterName("Wie heißt Du, Spieler?", name) &&
           ChooseLevel(level) && Acknowledge("Gewählt wurde die Stärke") &&
           Answer("Willst du beginnen", humanBegins ? "Ja" : "Nein") &&
           Answer("dich markieren", marks ? "Ja" : "Nein");
  }
  bool StartTwoPlayer(std::string_view red, std::string_view green) {
    return Answer("Mensch gegen Computer", "Nein") && EnterName("Wie heißt Du, Spieler 1?", red) &&
           EnterName("Wie heißt Du, Spieler 2?", green);
  }
  // Waits for the human's prompt of move number n in a one-player game.
  bool WaitHumanTurn(int n) {
    return RunUntil([n] {
      return GameState.MoveNumber == n && GameState.SideToMove == Red && MouseCursorShown() &&
             Visible("Dein Zug :        ");
    });
  }
  // Waits for the prompt of move number n in a two-player game.
  bool WaitPlayerTurn(int n) {
    return RunUntil([n] {
      const std::string& name =
          GameState.SideToMove == Red ? GameState.RedPlayerName : GameState.GreenPlayerName;
      return GameState.MoveNumber == n && MouseCursorShown() && Visible(name + " ist dran!");
    });
  }

 private:
  void OnTick(std::int64_t now) {
    if (stop_) Halt(0);
    bool due = now >= deadline_;
    if (!due && until_) {
      const std::uint64_t changes = VideoChangeCount();
      if (changes != seenChanges_ || now >= nextLook_) {
        seenChanges_ = changes;
        nextLook_ = now + 1000;
        due = until_();
      }
    }
    if (!due) return;
    std::unique_lock<std::mutex> hold(lock_);
    programTurn_ = false;
    changed_.notify_all();
    changed_.wait(hold, [this] { return programTurn_; });
    if (stop_) Halt(0);
  }

  HeadlessHost ownHost_;
  HeadlessHost* host_;
  std::thread program_;
  std::mutex lock_;
  std::condition_variable changed_;
  bool programTurn_ = true;
  bool stop_ = false;
  std::function<bool()> until_;
  std::int64_t deadline_ = 0;
  std::uint64_t seenChanges_ = 0;
  std::int64_t nextLook_ = 0;
  std::optional<int> exitCode_;
};
