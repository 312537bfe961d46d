// The browser host: the emulated screen on the page's canvas, the page's pointer and keys fed to
// the emulated PC, its clock paced against real time, the speaker through the page's audio.
// Threaded where the page allows it (the program runs on a worker and sleeps for real);
// otherwise the program shares the page's thread and every wait gives it back to the browser.
#include "platform/host_web.h"

#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/mouse_driver.h"
#include "platform/pc.h"
#include "platform/video.h"

namespace {

#ifdef __EMSCRIPTEN_PTHREADS__
constexpr bool Threaded = true;
#else
constexpr bool Threaded = false;
#endif

// The machine looks after the page (input, picture, pacing) once per this much of its time
// and may run this far ahead of real time before it sleeps.
constexpr std::int64_t ServiceMicros = 10'000;
constexpr std::int64_t LeadMicros = ServiceMicros;
// Once the program has only polled for this long (no picture, no input, no Delay, no sound)
// it waits for the user: it sleeps this long at a time, woken early by the page's input, and
// then runs the polls it slept through before it takes the input, so that the clock keeps
// real time and the input arrives when it came. Longer than the entry field's caret phase
// (counted in polls), which would otherwise blink late.
constexpr std::int64_t QuietMicros = 1'000'000;
constexpr std::int64_t IdleMicros = 250'000;
// It may fall this far behind (long drawing, a search) before the debt is forgiven, so that a
// Delay after heavy work still lasts as long as it says.
constexpr std::int64_t MaxLagMicros = 50'000;
// A new picture at most once a display frame.
constexpr std::int64_t FrameMicros = 16'667;
#ifndef __EMSCRIPTEN_PTHREADS__
// On the page's own thread the browser gets the thread back at least this often, to show the
// picture and take input.
constexpr std::int64_t YieldMicros = 12'000;
#endif

// What the page sends: its events, and the questions of the page's test interface.
struct PageEvent {
  enum Kind { Move, Button, Character, Scan, FocusLost, FindText, ListTexts } kind;
  int a = 0, b = 0;
  std::string text;  // UTF-8
};

// Handed between the page's thread and the program's: the page fills the inbox from its events
// and takes the newest finished picture.
struct PageExchange {
  std::mutex lock;
  std::vector<PageEvent> inbox;
#ifdef __EMSCRIPTEN_PTHREADS__
  std::condition_variable arrived;  // wakes the program's sleep
#endif
  std::vector<std::uint32_t> picture;  // RGBA bytes, as the canvas takes them
  std::uint64_t pictureNumber = 0;
  // The page's thread only: the picture it took last.
  std::vector<std::uint32_t> taken;
  std::uint64_t takenNumber = 0;
};
PageExchange Page;

void Send(PageEvent event) {
  {
    const std::lock_guard<std::mutex> hold(Page.lock);
    Page.inbox.push_back(std::move(event));
  }
#ifdef __EMSCRIPTEN_PTHREADS__
  Page.arrived.notify_one();
#else
  EM_ASM({
    if (Module.reversiWake) Module.reversiWake();
  });
#endif
}

// JSON string literal of a UTF-8 text.
std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (const char c : utf8) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// The page's callbacks run on its own thread; their texts are copied there and freed.
void Answer(int id, const std::string& json) {
  char* copy = strdup(json.c_str());
  MAIN_THREAD_ASYNC_EM_ASM(
      {
        Module.reversiAnswer($0, UTF8ToString($1));
        _free($1);
      },
      id, copy);
}

std::string AnswerOf(const PageEvent& question) {
  if (question.kind == PageEvent::ListTexts) {
    std::string json = "[";
    for (const std::string& text : VideoGraphicsOn() ? VisibleTexts() : std::vector<std::string>{})
      json += (json.size() > 1 ? "," : "") + JsonString(Utf8FromCp437(text));
    return json + "]";
  }
  TextHit hit;
  if (!VideoGraphicsOn() || !FindVisibleText(Cp437FromUtf8(question.text), &hit)) return "null";
  return "{\"x\":" + std::to_string(hit.x) + ",\"y\":" + std::to_string(hit.y) +
         ",\"w\":" + std::to_string(hit.width) + ",\"h\":" + std::to_string(hit.height) + "}";
}

// The CP437 form of a typed character (code point); 0 when it has none.
std::uint8_t Cp437OfCodePoint(int codePoint) {
  if (codePoint <= 0) return 0;
  if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
  std::string utf8;
  if (codePoint < 0x800) {
    utf8 += static_cast<char>(0xC0 | (codePoint >> 6));
  } else {
    if (codePoint > 0xFFFF) return 0;  // nothing of the code page lies up there
    utf8 += static_cast<char>(0xE0 | (codePoint >> 12));
    utf8 += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
  }
  utf8 += static_cast<char>(0x80 | (codePoint & 0x3F));
  const std::string cp437 = Cp437FromUtf8(utf8);
  return cp437.size() == 1 && cp437 != "?" ? static_cast<std::uint8_t>(cp437[0]) : 0;
}

// What the cursor overlay looks like: a change needs a new picture.
bool SameCursor(const MouseDriverState& a, const MouseDriverState& b, bool shownA, bool shownB) {
  if (shownA != shownB) return false;
  if (!shownA) return true;
  return a.x == b.x && a.y == b.y && a.hotX == b.hotX && a.hotY == b.hotY &&
         std::memcmp(a.screenMask, b.screenMask, sizeof a.screenMask) == 0 &&
         std::memcmp(a.cursorMask, b.cursorMask, sizeof a.cursorMask) == 0;
}

#ifndef __EMSCRIPTEN_PTHREADS__
// A timer that the page's input ends early (Send). The program resumes after the event
// handler has returned.
// clang-format off
EM_ASYNC_JS(void, SleepOnPage, (int ms), {
  await new Promise((resume) => {
    const timer = setTimeout(() => {
      Module.reversiWake = null;
      resume();
    }, ms);
    Module.reversiWake = () => {
      clearTimeout(timer);
      Module.reversiWake = null;
      resume();
    };
  });
});
// clang-format on
#endif

void SleepFor(std::int64_t micros) {
#ifdef __EMSCRIPTEN_PTHREADS__
  std::this_thread::sleep_for(std::chrono::microseconds(micros));
#else
  emscripten_sleep(static_cast<unsigned>(micros / 1000));
#endif
}

// Sleeps, or less when the page sends something.
void SleepUntilInput(std::int64_t micros) {
  std::unique_lock<std::mutex> hold(Page.lock);
#ifdef __EMSCRIPTEN_PTHREADS__
  Page.arrived.wait_for(hold, std::chrono::microseconds(micros),
                        [] { return !Page.inbox.empty(); });
#else
  if (!Page.inbox.empty()) return;
  hold.unlock();
  SleepOnPage(static_cast<int>(micros / 1000));
#endif
}

class WebHost final : public Host {
 public:
  WebHost() : start_(std::chrono::steady_clock::now()) {}

  bool OpenDisplay(int width, int height, std::string& reason) override;
  void CloseDisplay() override;
  void Spend(std::int64_t micros) override;
  std::int64_t Micros() const override { return emulated_; }
  void Speaker(unsigned hz) override;
  void ConsoleWrite(std::string_view utf8) override;
  void RunBusy(const std::function<void()>& work, const std::function<void()>& drain) override;
  bool PausesBusyWork() const override { return !Threaded; }
  void PauseBusyWork() override;

 private:
  // While the computer thinks, key presses and button presses are dropped; the pointer still
  // moves and held buttons still come up.
  enum class Input { Deliver, Withhold };

  void Service(Input input);
  void TakeInbox(Input input);
  void QueueButtons(std::uint16_t buttons);
  void Present();
  void Pace();
  bool Quiet() const;
  bool CatchingUp() const { return catchingUp_ && RealMicros() > realBase_ + emulated_; }
  void GiveBackThread();
  std::int64_t RealMicros() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                 start_)
        .count();
  }

  bool open_ = false;
  std::vector<std::uint32_t> rgb_, rgba_;
  std::uint64_t shownChange_ = 0;
  MouseDriverState shownCursor_;
  bool shownCursorOn_ = false;
  bool dirty_ = true;
  std::int64_t lastPresent_ = 0;
  std::int64_t lastYield_ = 0;

  // As queued for the program. A browser's click is a press and a release in one moment: the
  // driver's latch holds each for the program's polls.
  std::uint16_t buttons_ = 0;

  std::int64_t emulated_ = 0;
  std::int64_t nextService_ = 0;
  std::chrono::steady_clock::time_point start_;
  std::int64_t realBase_ = 0;
  // The machine's time of the last thing that was not a poll: input, picture, Delay, sound.
  std::int64_t activeAt_ = 0;
  // After a sleep while quiet: the polls it slept through are still to run.
  bool catchingUp_ = false;
  bool busy_ = false;
#ifndef __EMSCRIPTEN_PTHREADS__
  // The busy work on the page's thread: its drain, and its pauses counted.
  const std::function<void()>* busyDrain_ = nullptr;
  unsigned pauses_ = 0;
#endif
};

bool WebHost::OpenDisplay(int width, int height, std::string& /*reason*/) {
  MAIN_THREAD_EM_ASM({ Module.reversiScreen($0, $1); }, width, height);
  open_ = true;
  dirty_ = true;
  lastPresent_ = RealMicros() - FrameMicros;
  Present();
  return true;
}

void WebHost::CloseDisplay() {
  open_ = false;
  MAIN_THREAD_EM_ASM({ Module.reversiScreen(0, 0); });
}

void WebHost::Spend(std::int64_t micros) {
  emulated_ += micros;
  // A Delay spends whole milliseconds, a poll less.
  if (micros >= 1000) activeAt_ = emulated_;
  if (emulated_ < nextService_) return;
  nextService_ = emulated_ + ServiceMicros;
  Service(busy_ ? Input::Withhold : Input::Deliver);
}

void WebHost::Service(Input input) {
  if (!CatchingUp()) TakeInbox(input);
  Present();
  Pace();
}

void WebHost::TakeInbox(Input input) {
  std::vector<PageEvent> events;
  {
    const std::lock_guard<std::mutex> hold(Page.lock);
    events.swap(Page.inbox);
  }
  if (!events.empty()) activeAt_ = emulated_;
  for (const PageEvent& event : events) {
    switch (event.kind) {
      case PageEvent::Move:
        MouseDriverQueueMove(event.a, event.b);
        break;
      case PageEvent::Button: {
        if (event.a < 0 || event.a > 2) break;
        const auto bit = static_cast<std::uint16_t>(1u << event.a);
        if (event.b != 0) {
          // A press while the computer thinks is lost.
          if (input == Input::Withhold) break;
          QueueButtons(buttons_ | bit);
        } else {
          QueueButtons(buttons_ & static_cast<std::uint16_t>(~bit));
        }
        break;
      }
      case PageEvent::Character:
        if (input == Input::Deliver)
          if (const std::uint8_t code = Cp437OfCodePoint(event.a)) KeyboardPush(code);
        break;
      case PageEvent::Scan:
        if (input == Input::Deliver) KeyboardPushScan(static_cast<std::uint8_t>(event.a));
        break;
      case PageEvent::FocusLost:
        // A button held while the user went elsewhere must not stay down for ever.
        QueueButtons(0);
        break;
      case PageEvent::FindText:
      case PageEvent::ListTexts:
        Answer(event.a, AnswerOf(event));
        break;
    }
  }
}

void WebHost::QueueButtons(std::uint16_t buttons) {
  if (buttons == buttons_) return;
  buttons_ = buttons;
  MouseDriverQueueButtons(buttons);
}

void WebHost::Present() {
  if (!open_) return;
  const std::uint64_t change = VideoChangeCount();
  const bool cursorOn = MouseCursorShown();
  if (!dirty_ && change == shownChange_ &&
      SameCursor(MouseDriver(), shownCursor_, cursorOn, shownCursorOn_))
    return;
  activeAt_ = emulated_;
  const std::int64_t now = RealMicros();
  if (now - lastPresent_ < FrameMicros) return;  // a later service shows it
  lastPresent_ = now;
  shownChange_ = change;
  shownCursor_ = MouseDriver();
  shownCursorOn_ = cursorOn;
  dirty_ = false;

  ComposeRgb(rgb_);
  rgba_.resize(rgb_.size());
  for (std::size_t i = 0; i < rgb_.size(); ++i) {
    const std::uint32_t p = rgb_[i];
    rgba_[i] = 0xFF000000u | ((p >> 16) & 0xFFu) | (p & 0xFF00u) | ((p & 0xFFu) << 16);
  }
  {
    const std::lock_guard<std::mutex> hold(Page.lock);
    Page.picture.swap(rgba_);
    ++Page.pictureNumber;
  }
  MAIN_THREAD_ASYNC_EM_ASM({ Module.reversiPicture(); });
}

void WebHost::Pace() {
  const std::int64_t now = RealMicros();
  const std::int64_t due = realBase_ + emulated_;
  if (catchingUp_) {
    // Behind by the sleep: the polls run at full speed (and no debt is forgiven) until they
    // reach real time.
    if (now > due && now - due <= IdleMicros + MaxLagMicros) {
      GiveBackThread();
      return;
    }
    catchingUp_ = false;
  }
  if (now - due > MaxLagMicros) {
    realBase_ = now - emulated_;
    GiveBackThread();
    return;
  }
  const std::int64_t ahead = due - now;
  if (Quiet()) {
    SleepUntilInput(std::max<std::int64_t>(ahead, 0) + IdleMicros);
    catchingUp_ = true;
    lastYield_ = RealMicros();
  } else if (ahead > LeadMicros) {
    SleepFor(ahead);
    lastYield_ = RealMicros();
  } else {
    GiveBackThread();
  }
}

bool WebHost::Quiet() const {
  return !busy_ && emulated_ - activeAt_ >= QuietMicros && !MouseDriverInputPending();
}

// On the page's thread, a program that never waits (drawing, catching up) still lets the
// browser show its picture now and then. A worker has nothing to give back.
void WebHost::GiveBackThread() {
#ifndef __EMSCRIPTEN_PTHREADS__
  const std::int64_t now = RealMicros();
  if (now - lastYield_ < YieldMicros) return;
  emscripten_sleep(0);
  lastYield_ = RealMicros();
#endif
}

void WebHost::Speaker(unsigned hz) {
  activeAt_ = emulated_;
  MAIN_THREAD_ASYNC_EM_ASM({ Module.reversiSpeaker($0); }, hz);
}

void WebHost::ConsoleWrite(std::string_view utf8) {
  const std::string text(utf8);
  MAIN_THREAD_EM_ASM({ Module.reversiConsole(UTF8ToString($0)); }, text.c_str());
}

void WebHost::RunBusy(const std::function<void()>& work, const std::function<void()>& drain) {
  struct BusyFlag {
    bool& flag;
    bool before;
    ~BusyFlag() { flag = before; }
  } busy{busy_, busy_};
  busy_ = true;
#ifdef __EMSCRIPTEN_PTHREADS__
  // The work runs on a thread of its own while this one keeps the page served.
  RunOnWorkerThread(work, [&](bool drainDue) {
    TakeInbox(Input::Withhold);
    if (drainDue) drain();
    Present();
  });
#else
  // The work shares the page's thread: it pauses now and then (PauseBusyWork).
  const std::function<void()>* drainBefore = busyDrain_;
  struct DrainRestorer {
    const std::function<void()>*& drain;
    const std::function<void()>* before;
    ~DrainRestorer() { drain = before; }
  } restorer{busyDrain_, drainBefore};
  busyDrain_ = &drain;
  lastYield_ = RealMicros();
  work();
#endif
  drain();
  Present();
}

void WebHost::PauseBusyWork() {
#ifndef __EMSCRIPTEN_PTHREADS__
  // Called at many nodes of a search: the clock is read only at every 256th.
  if (!busy_ || (++pauses_ & 255u) != 0) return;
  if (RealMicros() - lastYield_ < YieldMicros) return;
  TakeInbox(Input::Withhold);
  if (busyDrain_ != nullptr) (*busyDrain_)();
  Present();
  emscripten_sleep(0);
  lastYield_ = RealMicros();
#endif
}

}  // namespace

// The page's side: called on the page's thread by its event handlers and its drawing loop.
extern "C" {

EMSCRIPTEN_KEEPALIVE void ReversiPointerMove(int x, int y) {
  Send({PageEvent::Move, x, y, {}});
}

EMSCRIPTEN_KEEPALIVE void ReversiPointerButton(int index, int down) {
  Send({PageEvent::Button, index, down, {}});
}

EMSCRIPTEN_KEEPALIVE void ReversiKeyCharacter(int codePoint) {
  Send({PageEvent::Character, codePoint, 0, {}});
}

EMSCRIPTEN_KEEPALIVE void ReversiKeyScan(int scanCode) {
  Send({PageEvent::Scan, scanCode, 0, {}});
}

EMSCRIPTEN_KEEPALIVE void ReversiFocusLost() {
  Send({PageEvent::FocusLost, 0, 0, {}});
}

// The test interface's questions, answered through Module.reversiAnswer(id, json).
EMSCRIPTEN_KEEPALIVE void ReversiAsk(int id, int listTexts, const char* utf8) {
  Send({listTexts != 0 ? PageEvent::ListTexts : PageEvent::FindText, id, 0, utf8});
}

// The newest picture (width * height RGBA pixels) if it is newer than the one taken last, else
// null.
EMSCRIPTEN_KEEPALIVE const std::uint32_t* ReversiTakePicture() {
  const std::lock_guard<std::mutex> hold(Page.lock);
  if (Page.pictureNumber == Page.takenNumber) return nullptr;
  Page.takenNumber = Page.pictureNumber;
  Page.taken = Page.picture;
  return Page.taken.data();
}

}  // extern "C"

int RunInBrowser(const std::function<void()>& program, int argc, char** argv) {
  MachineConfig config;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (arg == "--ega") {
      config.adapter = Adapter::Ega;
    } else if (arg == "--seed" && i + 1 < argc) {
      config.randomSeed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
    }
  }
  int code;
  {
    WebHost host;
    code = RunProgram(host, config, program);
  }
  MAIN_THREAD_EM_ASM({ Module.reversiEnded($0); }, code);
  return code;
}
