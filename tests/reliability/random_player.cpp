// The random player: decides its next input from what the screen shows, feeds it to the
// headless PC with the robot's timing, records it as a robot script and checks the game's
// invariants after every step.
#include "tests/reliability/random_player.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <optional>
#include <random>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "display/board_view.h"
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
#include "tools/robot/robot.h"

namespace {

// --- What the player knows of the program's screens --------------------------------------------

enum class DialogKind { Question, Message, NameEntry, CodeEntry, LevelList, Viewer, Pass };

struct Dialog {
  std::string_view text;  // CP437; a text that stands in the box while it is open
  DialogKind kind;
  bool required;  // every long enough run of sessions gets there
};

const Dialog KnownDialogs[] = {
    {"Mensch gegen Computer"_cp, DialogKind::Question, true},
    {"Wie heißt Du, Spieler 1?"_cp, DialogKind::NameEntry, true},
    {"Wie heißt Du, Spieler 2?"_cp, DialogKind::NameEntry, true},
    {"Wie heißt Du, Spieler?"_cp, DialogKind::NameEntry, true},
    {"Gib die Codezahl ein !"_cp, DialogKind::CodeEntry, true},
    {"Auswahl der Spielstärke"_cp, DialogKind::LevelList, true},
    {"Gewählt wurde die Stärke"_cp, DialogKind::Message, true},
    {"Willst du beginnen"_cp, DialogKind::Question, true},
    {"soll ich alle"_cp, DialogKind::Question, true},
    {"Was soll das?"_cp, DialogKind::Message, true},
    {"Willst Du wirklich"_cp, DialogKind::Question, true},
    {"kann nicht ziehen!"_cp, DialogKind::Pass, false},
    {"Dieses SUPER-SPIEL"_cp, DialogKind::Message, true},
    {"Jeder Spieler hat Spielmarken"_cp, DialogKind::Viewer, true},
    {"Mein Vorschlag"_cp, DialogKind::Message, true},
    {"Sollen deine möglichen"_cp, DialogKind::Question, true},
    {"Bitte einen neuen"_cp, DialogKind::Question, true},
    {"Willst Du die Zugbewertung"_cp, DialogKind::Question, true},
    {"Das Spiel ist nun zu Ende"_cp, DialogKind::Message, true},
    {"Soll ich den ganzen"_cp, DialogKind::Question, true},
    {"Weiter"_cp, DialogKind::Question, true},
    {"Willst Du noch"_cp, DialogKind::Question, true},
};

// The labels of the buttons in the boxes; the arrows page instead of closing.
const std::string_view Buttons[] = {
    "Ja"_cp,         "Nein"_cp,        "weiter"_cp,           "alles klar"_cp,
    "Ja, leider"_cp, "Aber sicher"_cp, "Brauch ich nicht"_cp, "Pfeil"_cp,
    "Hand"_cp,
};
constexpr std::string_view UpArrow = "\x18";
constexpr std::string_view DownArrow = "\x19";

const std::string_view MenuTitles[] = {"  ?  "_cp, "Service"_cp, "Spielkram"_cp};
const std::string_view MenuItems[] = {
    "Info"_cp,          "Anleitung"_cp,           "Zug zurücknehmen"_cp,
    "Zugvorschlag"_cp,  "Spielstärke ändern"_cp,  "Felder markieren"_cp,
    "Cursor ändern"_cp, "Zugbewertung an/aus"_cp,
};

const std::string_view OnePlayerPrompt = "Dein Zug :"_cp;
const std::string_view TwoPlayerPrompt = " ist dran!"_cp;
const std::string_view CheatName = "Betrüger"_cp;

// Names of what a session reached besides the dialogs.
constexpr std::string_view ReachedOnePlayer = "one-player turn";
constexpr std::string_view ReachedTwoPlayer = "two-player turn";
constexpr std::string_view ReachedTakeBack = "move taken back";
constexpr std::string_view ReachedCheat = "wrong access code";
constexpr std::string_view ReachedEga = "EGA screen";
constexpr std::string_view ReachedExit = "program ended by the player";

std::string MenuReachedName(int menu) {
  return "pull-down menu " + std::to_string(menu + 1);
}

// --- Inputs, with the robot's timing ------------------------------------------------------------

// Move to Type are the robot's commands; NoteScreen and ExpectChange are checks of the player's
// own that take no time and leave no line in the script.
enum class InputKind { Move, Press, Release, Wait, WaitGone, Key, Type, NoteScreen, ExpectChange };

struct Input {
  InputKind kind = InputKind::Wait;
  int x = 0, y = 0;
  std::uint16_t buttons = 0;
  std::int64_t ms = 0;
  std::uint8_t code = 0;
  bool scan = false;
  std::string_view keyName;
  std::string cp437;  // typed text; the text that must vanish
};

// The keys the player presses: the robot's named keys up to F1. The function keys above it do
// nothing in this program, and the same twelve keep every seed's session as it was.
std::span<const RobotKey> PlayerKeys() {
  const std::span<const RobotKey> keys = RobotKeys();
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].name == "f1") return keys.first(i + 1);
  return keys;
}

std::string ScriptText(std::string_view cp437) {
  std::string out = "\"";
  for (char c : Utf8FromCp437(cp437)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string ScriptLine(const Input& in) {
  switch (in.kind) {
    case InputKind::Move:
      return "move " + std::to_string(in.x) + " " + std::to_string(in.y);
    case InputKind::Press:
      return std::string("press ") + (in.buttons == 3   ? "both"
                                      : in.buttons == 2 ? "right"
                                                        : "left");
    case InputKind::Release:
      return "release";
    case InputKind::Wait:
      return "wait " + std::to_string(in.ms);
    case InputKind::WaitGone:
      return "wait-gone " + ScriptText(in.cp437) + " " + std::to_string(in.ms);
    case InputKind::Key:
      return "key " + std::string(in.keyName);
    case InputKind::Type:
      return "type " + ScriptText(in.cp437);
    case InputKind::NoteScreen:
    case InputKind::ExpectChange:
      break;
  }
  return {};
}

// Characters that survive the way through a UTF-8 script: printable ASCII and the German
// letters. The code-page literal is named first: clang 14 crashes on one inside a namespace-scope
// initialiser that it cannot fold.
constexpr std::string_view GermanLetters = "äöüÄÖÜß"_cp;
const std::string NameLetters =
    std::string("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") +
    std::string(GermanLetters);
const std::string OtherCharacters = " .,-!?0123456789#+*/=\"\\";

constexpr std::uint8_t BlackPixel = 0, Mark = 9, GreenStone = 10, RedStone = 12;
constexpr std::int64_t StillTickLimit = 200000;  // ticks without the clock moving: a hang
constexpr int StopCode = 255;
constexpr std::int64_t PollMicros = 100;

std::string SquareText(SquareIndex q) {
  return std::string{ColumnLetter(q), RowDigit(q)};
}

int CountCells(const Board& board, std::uint8_t cell) {
  int n = 0;
  for (int q = 11; q <= 88; ++q)
    if (IsPlayableSquare(q) && board[static_cast<std::size_t>(q)] == cell) ++n;
  return n;
}

std::string CountText(int n) {
  return std::to_string(n) + (n > 1 ? " Felder." : " Feld.");
}

std::string MoveNumberText(int n) {
  std::string t = std::to_string(n);
  if (t.size() == 1) t += ' ';
  return "Zug-Nr.: " + t;
}

// The position after side plays some legal move on before, or none.
bool FollowsByOneMove(const Board& before, const Board& after, Side side) {
  MoveList moves;
  GenerateMoves(before, side, moves);
  for (int i = 1; i <= moves.count; ++i) {
    Board b = before;
    MakeMove(b, side, moves.entry[static_cast<std::size_t>(i)]);
    if (b == after) return true;
  }
  return false;
}

// What the screen shows at one moment: the fully readable texts.
struct ScreenTexts {
  std::vector<std::string> texts;
  bool Has(std::string_view part) const {
    for (const std::string& t : texts)
      if (t.find(part) != std::string::npos) return true;
    return false;
  }
  bool HasExactly(std::string_view whole) const {
    return std::find(texts.begin(), texts.end(), whole) != texts.end();
  }
  // A button's label: the shorter of two is padded with spaces to the longer one's length.
  static std::string_view Trimmed(std::string_view t) {
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    return t;
  }
  bool HasLabel(std::string_view label) const {
    for (const std::string& t : texts)
      if (Trimmed(t) == label) return true;
    return false;
  }
  // The label stands on the screen once, by itself, and in no other text.
  bool Alone(std::string_view label) const {
    int n = 0;
    for (const std::string& t : texts) {
      if (t.find(label) == std::string::npos) continue;
      if (Trimmed(t) != label) return false;
      ++n;
    }
    return n == 1;
  }
};

class RandomPlayer {
 public:
  RandomPlayer(std::uint32_t seed, RandomSessionResult& result)
      : rng_(seed * 2654435761u + 0x9E3779B9u), result_(result) {
    result_.seed = seed;
    ega_ = Chance(1, 5);
    focused_ = Chance(1, 3);
    // A focused player has the time to play a game to its end.
    endMicros_ = (focused_ ? Between(150, 300) : Between(30, 120)) * std::int64_t{1'000'000};
    if (ega_) result_.reached.insert(std::string(ReachedEga));
  }

  bool Ega() const { return ega_; }

  void Tick(std::int64_t now) {
    if (now == lastNow_) {
      if (++stillTicks_ > StillTickLimit) Fail("the virtual clock stands still");
    } else {
      recentPolls_ = now - lastNow_ == PollMicros ? recentPolls_ + 1 : 0;
      if (GameState.MoveNumber != tickMoveNumber_) {
        tickMoveNumber_ = GameState.MoveNumber;
        ++turnSerial_;
      }
      lastNow_ = now;
      stillTicks_ = 0;
    }
    for (;;) {
      if (queue_.empty()) Decide();
      if (!Advance(queue_.front(), now)) return;
      Complete();
      CheckState();
      // The session ends between two steps, where its script ends too.
      if (now >= endMicros_) Stop();
    }
  }

  // The program ended by itself with code.
  void Ended(int code) {
    result_.exitCode = code;
    if (started_ && !queue_.empty()) RecordLine(queue_.front());  // handed over already
    script_ += "expect-exit " + std::to_string(code) + "\n";
    if (code != 0) {
      Fail("the program ended with exit code " + std::to_string(code), false);
    } else if (lastDialog_ != "Willst Du noch"_cp) {
      Fail("the program ended although nobody declined another game", false);
    } else {
      result_.reached.insert(std::string(ReachedExit));
    }
  }

  void Finish(std::int64_t now) {
    result_.virtualMicros = now;
    result_.ega = ega_;
    std::string args = "# args: --seed " + std::to_string(result_.seed) + (ega_ ? " --ega" : "");
    std::string head = args + "\n# Random session " + std::to_string(result_.seed) + ", " +
                       std::to_string(result_.steps) + " steps";
    if (!result_.ok) head += "; it failed: " + result_.failure;
    result_.script = head + "\n" + script_;
    if (!result_.ok && !result_.exitCode)
      result_.script += "shot random_session_" + std::to_string(result_.seed) + ".png\n";
  }

  bool StoppedByPlayer() const { return stopped_; }

 private:
  // --- Random choices ----------------------------------------------------------------------------
  std::uint32_t Below(std::uint32_t bound) {
    return bound == 0 ? 0 : static_cast<std::uint32_t>(rng_() % bound);
  }
  int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
  bool Chance(int in, int of) { return static_cast<int>(Below(of)) < in; }
  // The index of the weight chosen.
  int Pick(std::initializer_list<int> weights) {
    int total = 0;
    for (int w : weights) total += w;
    int r = static_cast<int>(Below(total));
    int i = 0;
    for (int w : weights) {
      if (r < w) return i;
      r -= w;
      ++i;
    }
    return 0;
  }

  // --- Building inputs ---------------------------------------------------------------------------
  void Move(int x, int y) {
    Input in;
    in.kind = InputKind::Move;
    in.x = std::clamp(x, 0, VideoWidth() - 1);
    in.y = std::clamp(y, 0, VideoHeight() - 1);
    queue_.push_back(in);
  }
  void Press(std::uint16_t buttons) {
    Input in;
    in.kind = InputKind::Press;
    in.buttons = buttons;
    queue_.push_back(in);
  }
  void Release() {
    Input in;
    in.kind = InputKind::Release;
    queue_.push_back(in);
  }
  void Wait(std::int64_t ms) {
    if (ms <= 0) return;
    Input in;
    in.kind = InputKind::Wait;
    in.ms = ms;
    queue_.push_back(in);
  }
  void Key(const RobotKey& key) {
    Input in;
    in.kind = InputKind::Key;
    in.code = key.code;
    in.scan = key.scan;
    in.keyName = key.name;
    queue_.push_back(in);
  }
  void Key(std::string_view name) {
    for (const RobotKey& key : PlayerKeys())
      if (key.name == name) Key(key);
  }
  void Type(std::string cp437) {
    if (cp437.empty()) return;
    Input in;
    in.kind = InputKind::Type;
    in.cp437 = std::move(cp437);
    queue_.push_back(in);
  }
  // A click as a person makes it: to the place, a moment's rest, press, hold, release.
  void Click(int x, int y, std::uint16_t buttons) {
    Move(x, y);
    Wait(Chance(1, 4) ? 0 : Between(1, 60));
    Press(buttons);
    Wait(Between(10, 250));
    Release();
    Wait(Between(20, 400));
  }
  // A deliberate click on a button of a box that polls for it: the box must react, and close
  // within a few seconds unless the same box comes again (the replay's "Weiter").
  void ButtonClick(int x, int y, std::string_view dialogText) {
    Move(x, y);
    Wait(100);
    Input check;
    check.kind = InputKind::NoteScreen;
    queue_.push_back(check);
    Press(1);
    Wait(100);
    Release();
    if (!dialogText.empty() && dialogText != "Weiter"_cp) {
      Input gone;
      gone.kind = InputKind::WaitGone;
      gone.cp437 = std::string(dialogText);
      gone.ms = 3000;
      queue_.push_back(gone);
    } else {
      Wait(200);
      check.kind = InputKind::ExpectChange;
      queue_.push_back(check);
    }
  }
  int AnyButtons() { return Pick({6, 3, 1}) + 1; }  // left, right, both
  void ClickAnywhere() {
    Click(Between(0, VideoWidth() - 1), Between(0, VideoHeight() - 1), AnyButtons());
  }
  void Drag() {
    Move(Between(0, VideoWidth() - 1), Between(0, VideoHeight() - 1));
    Wait(Between(1, 50));
    Press(Chance(3, 4) ? 1 : 2);
    for (int i = Between(1, 4); i > 0; --i) {
      Wait(Between(10, 150));
      Move(Between(0, VideoWidth() - 1), Between(0, VideoHeight() - 1));
    }
    Wait(Between(10, 150));
    Release();
    Wait(Between(20, 200));
  }
  void BothButtons() {
    Move(Between(0, VideoWidth() - 1), Between(0, VideoHeight() - 1));
    Wait(Between(1, 40));
    Press(Chance(1, 2) ? 1 : 2);
    Wait(Between(1, 80));
    Press(3);
    Wait(Between(10, 200));
    Release();
    Wait(Between(20, 200));
  }
  void RandomKeys() {
    for (int i = Between(1, 3); i > 0; --i) {
      if (Chance(1, 2)) {
        const std::span<const RobotKey> keys = PlayerKeys();
        Key(keys[Below(keys.size())]);
      } else {
        std::string text;
        for (int k = Between(1, 4); k > 0; --k) text += RandomCharacter();
        Type(text);
      }
    }
    Wait(Between(10, 200));
  }
  char RandomCharacter() {
    if (Chance(4, 5)) return NameLetters[Below(NameLetters.size())];
    return OtherCharacters[Below(OtherCharacters.size())];
  }

  std::string RandomName() {
    switch (Pick({2, 1, 1, 12})) {
      case 0: {
        static const std::string_view Masters[] = {"meister", "MEISTER", "Meister", "mEiStEr"};
        return std::string(Masters[Below(std::size(Masters))]);
      }
      case 1: {  // too short: the box comes again
        std::string name;
        for (int i = Between(0, 2); i > 0; --i) name += NameLetters[Below(NameLetters.size())];
        return name;
      }
      case 2: {  // too long, or with characters the field refuses
        std::string name;
        for (int i = Between(8, 14); i > 0; --i) name += RandomCharacter();
        return name;
      }
      default: {
        std::string name;
        for (int i = Between(3, 10); i > 0; --i) name += NameLetters[Below(NameLetters.size())];
        return name;
      }
    }
  }

  std::string RandomCode() {
    std::string code;
    if (Chance(1, 6)) code += '-';
    for (int i = Between(1, 7); i > 0; --i) code += static_cast<char>('0' + Below(10));
    if (Chance(1, 8)) code += RandomCharacter();
    return code;
  }

  // --- Deciding ---------------------------------------------------------------------------------
  void Decide() {
    if (!VideoGraphicsOn()) {
      Wait(Between(20, 200));
      return;
    }
    ScreenTexts screen{VisibleTexts()};
    const Dialog* dialog = FindDialog(screen);
    Note(screen, dialog);
    const bool buttonsUp = MouseDriver().buttons == 0;
    const bool settled = dialog && dialog == previousDialog_ && previousButtonsUp_ && buttonsUp;
    previousDialog_ = dialog;
    previousButtonsUp_ = buttonsUp;
    if (dialog) lastDialog_ = dialog->text;

    if (!buttonsUp) {
      DecideWhileHeld(screen);
    } else if (dialog) {
      DecideInDialog(screen, *dialog, settled);
    } else if (TurnPrompt(screen)) {
      if (ClearTurnWait()) CheckTurnScreen(screen);
      DecideInTurn();
    } else {
      DecideElsewhere();
    }
    if (queue_.empty()) Wait(Between(20, 200));
  }

  // The box on the screen: known by a text of its own, or else by its buttons.
  static const Dialog* FindDialog(const ScreenTexts& screen) {
    static const Dialog SomeViewer{"alles klar"_cp, DialogKind::Viewer, false};
    static const Dialog SomeBox{"", DialogKind::Question, false};
    for (const Dialog& d : KnownDialogs)
      if (screen.Has(d.text)) return &d;
    if (screen.HasLabel("alles klar"_cp)) return &SomeViewer;
    for (std::string_view label : Buttons)
      if (screen.HasLabel(label)) return &SomeBox;
    return nullptr;
  }

  // The program has been polling for the last 10 ms: it waits for input and sees a click.
  bool Polling() const { return recentPolls_ >= 100; }

  bool TurnPrompt(const ScreenTexts& screen) const {
    return GameState.TwoPlayerMode ? screen.Has(TwoPlayerPrompt)
                                   : screen.Has(OnePlayerPrompt) && GameState.SideToMove == Red;
  }

  // The turn waits for its move with nothing open over it and the screen at rest.
  bool ClearTurnWait() const {
    return MouseCursorShown() && restedSince_ && *restedSince_ == VideoChangeCount();
  }

  void Note(const ScreenTexts& screen, const Dialog* dialog) {
    if (dialog && dialog->required) {
      result_.reached.insert(Utf8FromCp437(dialog->text));
      if (dialog->text == "Mensch gegen Computer"_cp) {
        // A fresh board stands behind the first question; its A1 is a hole as drawn.
        if (plainHole_.empty()) plainHole_ = SquareBlock(11);
        if (!inSetup_) ++gameEpoch_;
        inSetup_ = true;
        gameSeen_ = true;
      }
    }
    if (screen.Has(OnePlayerPrompt) && !GameState.TwoPlayerMode) {
      result_.reached.insert(std::string(ReachedOnePlayer));
      inSetup_ = false;
    }
    if (screen.Has(TwoPlayerPrompt) && GameState.TwoPlayerMode) {
      result_.reached.insert(std::string(ReachedTwoPlayer));
      inSetup_ = false;
    }
    if (dialog && dialog->kind == DialogKind::Pass) result_.reached.insert("pass");
    if (screen.Has(CheatName)) result_.reached.insert(std::string(ReachedCheat));
    // The first item of each menu is only visible while its pull-down is open.
    static const std::string_view FirstItems[] = {"Info"_cp, "Zug zurücknehmen"_cp,
                                                  "Cursor ändern"_cp};
    for (int m = 0; m < 3; ++m)
      if (screen.Has(FirstItems[m])) result_.reached.insert(MenuReachedName(m));
    // A take-back lowers the move number by two within one turn.
    if (TurnPrompt(screen)) {
      if (gameEpoch_ == promptEpoch_ && GameState.MoveNumber + 2 == promptMoveNumber_)
        result_.reached.insert(std::string(ReachedTakeBack));
      promptEpoch_ = gameEpoch_;
      promptMoveNumber_ = GameState.MoveNumber;
    }
  }

  void DecideWhileHeld(const ScreenTexts& screen) {
    std::vector<std::string_view> items;
    for (std::string_view item : MenuItems)
      if (screen.Has(item)) items.push_back(item);
    if (!items.empty()) {
      switch (Pick({focused_ ? 8 : 11, 4, 2, 2})) {
        case 0: {
          TextHit hit;
          if (FindVisibleText(items[Below(items.size())], &hit))
            Move(hit.x + Between(0, hit.width - 1), hit.y + Between(0, hit.height - 1));
          Wait(Between(20, 200));
          return;
        }
        case 1:
          Release();
          Wait(Between(50, 300));
          return;
        case 2: {
          TextHit hit;
          if (FindVisibleText(MenuTitles[Below(3)], &hit))
            Move(hit.x + hit.width / 2, hit.y + hit.height / 2);
          Wait(Between(20, 200));
          return;
        }
        default:
          Move(Between(0, VideoWidth() - 1), Between(0, VideoHeight() - 1));
          Wait(Between(20, 200));
          return;
      }
    }
    switch (Pick({6, 2, 2})) {
      case 0:
        Release();
        Wait(Between(20, 300));
        return;
      case 1:
        Move(MouseDriver().x + Between(-40, 40), MouseDriver().y + Between(-40, 40));
        Wait(Between(20, 200));
        return;
      default:
        Wait(Between(20, 300));
        return;
    }
  }

  void DecideInDialog(const ScreenTexts& screen, const Dialog& dialog, bool settled) {
    // A box that has just appeared places the pointer itself: a person waits a moment.
    if (!settled && Chance(4, 5)) {
      Wait(Between(50, 300));
      return;
    }
    switch (dialog.kind) {
      case DialogKind::NameEntry:
      case DialogKind::CodeEntry:
        DecideInEntry(dialog.kind == DialogKind::CodeEntry);
        return;
      case DialogKind::LevelList:
      case DialogKind::Viewer:
        DecideInList(screen, dialog, settled);
        return;
      default:
        break;
    }
    std::vector<std::string_view> buttons;
    for (std::string_view label : Buttons)
      if (screen.HasLabel(label)) buttons.push_back(label);
    // Another game, mostly; the player seldom ends the program. Half the games are for two.
    if (dialog.text == "Willst Du noch"_cp && Chance(focused_ ? 9 : 3, 10) &&
        screen.HasLabel("Ja"_cp)) {
      buttons = {"Ja"_cp};
    }
    if (dialog.text == "Mensch gegen Computer"_cp && Chance(1, 3) && screen.HasLabel("Nein"_cp))
      buttons = {"Nein"_cp};
    switch (Pick({buttons.empty() ? 0 : 12, 3, 1, 1, 1, 1})) {
      case 0: {
        const std::string_view label = buttons[Below(buttons.size())];
        TextHit hit;
        FindVisibleText(label, &hit);
        if (settled && Polling() && Chance(1, 2) && screen.Alone(label)) {
          ButtonClick(hit.x + hit.width / 2, hit.y + hit.height / 2, dialog.text);
        } else {
          Click(hit.x + Between(-6, hit.width + 5), hit.y + Between(-4, hit.height + 3), 1);
        }
        return;
      }
      case 1:  // the right button cancels a box
        Click(Between(0, VideoWidth() - 1), Between(0, VideoHeight() - 1), 2);
        return;
      case 2:
        ClickAnywhere();
        return;
      case 3:
        BothButtons();
        return;
      case 4:
        Drag();
        return;
      default:
        if (Chance(1, 2)) RandomKeys();
        Wait(Between(50, 1500));
        return;
    }
  }

  void DecideInEntry(bool code) {
    switch (Pick({10, 3, 2, 1, 1, 1})) {
      case 0:
        Type(code ? RandomCode() : RandomName());
        Key("enter");
        Wait(Between(50, 300));
        return;
      case 1:
        RandomKeys();
        return;
      case 2:
        Key(Chance(1, 2) ? "enter" : "esc");
        Wait(Between(50, 300));
        return;
      case 3:
        Click(Between(0, VideoWidth() - 1), Between(0, VideoHeight() - 1), AnyButtons());
        return;
      case 4:
        Drag();
        return;
      default:
        Wait(Between(50, 1500));
        return;
    }
  }

  // The strength list and the instructions: the arrows page, "alles klar" closes. Most
  // players settle on a low strength, so that the computer answers quickly.
  void DecideInList(const ScreenTexts& screen, const Dialog& dialog, bool settled) {
    const bool levels = dialog.kind == DialogKind::LevelList;
    const int choice = Pick({levels ? 5 : 4, 3, levels ? 4 : 3, 1, 1, 1, 1});
    if (choice <= 2) {
      const std::string_view label = choice == 0   ? "alles klar"_cp
                                     : choice == 1 ? UpArrow
                                                   : DownArrow;
      TextHit hit;
      if (!FindVisibleText(label, &hit)) return;
      if (choice == 0 && settled && Polling() && Chance(1, 2) && screen.Alone(label)) {
        ButtonClick(hit.x + hit.width / 2, hit.y + hit.height / 2, dialog.text);
      } else if (choice > 0 && Chance(1, 5)) {
        // Holding an arrow down.
        Move(hit.x + hit.width / 2, hit.y + hit.height / 2);
        Wait(Between(1, 40));
        Press(1);
        Wait(Between(200, 1500));
        Release();
        Wait(Between(50, 300));
      } else {
        Click(hit.x + Between(-3, hit.width + 2), hit.y + Between(-3, hit.height + 2), 1);
      }
      return;
    }
    switch (choice) {
      case 3:
        Click(Between(0, VideoWidth() - 1), Between(0, VideoHeight() - 1), 2);
        return;
      case 6: {
        // Down to the end and past it, and mostly back up again, since a strong computer
        // takes its time.
        TextHit down, up;
        if (!FindVisibleText(DownArrow, &down) || !FindVisibleText(UpArrow, &up)) return;
        for (int i = Between(9, 12); i > 0; --i)
          Click(down.x + down.width / 2, down.y + down.height / 2, 1);
        for (int i = Chance(19, 20) ? Between(5, 9) : 0; i > 0; --i)
          Click(up.x + up.width / 2, up.y + up.height / 2, 1);
        return;
      }
      case 4:
        ClickAnywhere();
        return;
      default:
        Drag();
        return;
    }
  }

  void DecideInTurn() {
    const int s = SquareSizeFor(VideoHeight());
    MoveList legal;
    GenerateMoves(GameState.Board, GameState.SideToMove, legal);
    const int move = focused_ ? 60 : 10;
    switch (Pick({move, 5, 2, 6, 2, 2, 1, 1, 1, 4})) {
      case 0:
        if (legal.count > 0) {
          const SquareIndex q = legal.entry[1 + Below(static_cast<std::uint32_t>(legal.count))];
          const ScreenPoint disc = DiscCentre(s, q);
          Click(disc.x + Between(-3, 3), disc.y + Between(-3, 3), 1);
          restedSince_.reset();
        }
        return;
      case 1: {  // any square: an occupied one, or an empty one that is not allowed
        const int c = Between(1, 8), r = Between(1, 8);
        const ScreenPoint disc = DiscCentre(s, 10 * c + r);
        Click(disc.x, disc.y, Chance(5, 6) ? 1 : AnyButtons());
        return;
      }
      case 2:  // anywhere on the board, frame and gaps included
        Click(Between(s - 4, 9 * s + 4), Between(2 * s - 4, 10 * s + 8), AnyButtons());
        return;
      case 3: {  // a menu: press on its title, the rest happens while the button is held
        TextHit hit;
        if (!FindVisibleText(MenuTitles[Below(3)], &hit)) return;
        Move(hit.x + Between(0, hit.width - 1), hit.y + Between(0, hit.height - 1));
        Wait(Between(1, 60));
        Press(1);
        Wait(Between(30, 200));
        return;
      }
      case 4:  // the close box, with any button
        Click(Between(6, 30), Between(6, 20), AnyButtons());
        return;
      case 5:
        ClickAnywhere();
        return;
      case 6:
        Drag();
        return;
      case 7:
        BothButtons();
        return;
      case 8:
        RandomKeys();
        return;
      default:
        Move(Between(0, VideoWidth() - 1), Between(0, VideoHeight() - 1));
        Wait(Between(50, 800));
        return;
    }
  }

  // The computer thinks, a stone turns, or a box is about to open: mostly wait.
  void DecideElsewhere() {
    switch (Pick({12, 1, 1})) {
      case 0:
        Wait(Between(50, 1000));
        return;
      case 1:
        ClickAnywhere();
        return;
      default:
        RandomKeys();
        return;
    }
  }

  // --- Running the inputs ----------------------------------------------------------------------
  // Works on the first input; true when it is done. The timing is the robot's, so that the
  // script replays the session exactly.
  bool Advance(Input& in, std::int64_t now) {
    if (!started_) {
      started_ = true;
      typed_ = 0;
      goneChecked_ = false;
      const bool timed = in.kind == InputKind::Wait || in.kind == InputKind::WaitGone;
      deadline_ = timed ? now + in.ms * 1000 : now;
      if (in.kind == InputKind::Wait) restedFrom_ = VideoChangeCount();
    }
    switch (in.kind) {
      case InputKind::Move:
        MouseDriverMoveTo(in.x, in.y);
        return true;
      case InputKind::Press:
        MouseDriverSetButtons(static_cast<std::uint16_t>(MouseDriver().buttons | in.buttons));
        return true;
      case InputKind::Release:
        MouseDriverSetButtons(0);
        return true;
      case InputKind::Wait:
        return now >= deadline_;
      case InputKind::WaitGone: {
        // As the robot looks: after every change of the screen, and at the deadline.
        const bool late = now >= deadline_;
        if (!goneChecked_ || VideoChangeCount() != goneSeen_ || late) {
          goneChecked_ = true;
          goneSeen_ = VideoChangeCount();
          if (!VideoGraphicsOn() || !FindVisibleText(in.cp437)) return true;
        }
        if (late) Fail("a box stayed open for 3 s after a click on its button");
        return false;
      }
      case InputKind::Key:
      case InputKind::Type: {
        if (now < deadline_) return false;
        const std::size_t count = in.kind == InputKind::Key ? 1 : in.cp437.size();
        if (typed_ == count) return true;
        if (in.kind == InputKind::Key) {
          if (in.scan) {
            KeyboardPushScan(in.code);
          } else {
            KeyboardPush(in.code);
          }
        } else {
          KeyboardPush(static_cast<std::uint8_t>(in.cp437[typed_]));
        }
        ++typed_;
        deadline_ = now + 50'000;
        return false;
      }
      case InputKind::NoteScreen:
        noted_ = VideoChangeCount();
        return true;
      case InputKind::ExpectChange:
        if (VideoChangeCount() == noted_) Fail("a box did not react to a click on its button");
        return true;
    }
    return true;
  }

  void Complete() {
    const Input& in = queue_.front();
    if (in.kind == InputKind::Wait) {
      restedSince_ = restedFrom_ == VideoChangeCount() && in.ms >= 20
                         ? std::optional<std::uint64_t>(restedFrom_)
                         : std::nullopt;
    } else if (in.kind != InputKind::NoteScreen && in.kind != InputKind::ExpectChange) {
      restedSince_.reset();
    }
    RecordLine(in);
    queue_.pop_front();
    started_ = false;
  }

  void RecordLine(const Input& in) {
    if (in.kind == InputKind::NoteScreen || in.kind == InputKind::ExpectChange) return;
    script_ += ScriptLine(in) + "\n";
    ++result_.steps;
  }

  // --- Invariants -------------------------------------------------------------------------------
  void CheckBoard(const Board& board, const std::string& what) {
    for (int q = 0; q < 100; ++q) {
      const std::uint8_t cell = board[static_cast<std::size_t>(q)];
      const bool ok = IsPlayableSquare(q)
                          ? cell == CellEmpty || cell == CellRed || cell == CellGreen
                          : cell == CellBorder;
      if (!ok) {
        Fail(what + ": cell " + std::to_string(q) + " holds " + std::to_string(cell));
        return;
      }
    }
  }

  // After every step: the boards are whole and the game record is a game.
  void CheckState() {
    if (!gameSeen_ || !result_.ok) return;
    CheckBoard(GameState.Board, "the board");
    if (GameState.Level > 10) Fail("strength " + std::to_string(GameState.Level));
    const int n = GameState.MoveNumber;
    if (n >= GameHistorySize) Fail("move number " + std::to_string(n) + " beyond the history");
    if (n == 0) return;
    if (GameState.GameHistory[0] != StartPosition())
      Fail("the game record does not start at the start position");
    if (checkedHistory_.size() > static_cast<std::size_t>(n)) checkedHistory_.resize(n);
    std::size_t same = 0;
    while (same < checkedHistory_.size() && checkedHistory_[same] == GameState.GameHistory[same])
      ++same;
    checkedHistory_.resize(same);
    for (int k = static_cast<int>(same); k < n && result_.ok; ++k) {
      const Board& entry = GameState.GameHistory[static_cast<std::size_t>(k)];
      CheckBoard(entry, "game record entry " + std::to_string(k));
      if (k > 0) {
        const Board& before = GameState.GameHistory[static_cast<std::size_t>(k - 1)];
        const bool pass = entry == before && (HasNoMove(before, Red) || HasNoMove(before, Green));
        if (!pass && !FollowsByOneMove(before, entry, Red) &&
            !FollowsByOneMove(before, entry, Green)) {
          Fail("game record entry " + std::to_string(k) + " does not follow from entry " +
               std::to_string(k - 1) + " by one move or a pass");
        }
      }
      checkedHistory_.push_back(entry);
    }
  }

  // At a turn that waits for its move with nothing over it, the screen shows the game state.
  void CheckTurnScreen(const ScreenTexts& screen) {
    if (!result_.ok) return;
    const int n = GameState.MoveNumber;
    const Side side = GameState.SideToMove;
    if (n < 1 || (side != Red && side != Green)) {
      Fail("a turn waits at move number " + std::to_string(n) + " for side " +
           std::to_string(side));
      return;
    }
    const bool levelOk = GameState.TwoPlayerMode ? GameState.Level == 0 || GameState.Level == 5
                                                 : GameState.Level >= 1 && GameState.Level <= 10;
    if (!levelOk) Fail("strength " + std::to_string(GameState.Level) + " in a game");
    if (GameState.Board != GameState.GameHistory[static_cast<std::size_t>(n - 1)])
      Fail("the turn of move " + std::to_string(n) +
           " waits on another position than the record's");
    // Whose turn each recorded move was: the sides alternate, passes included.
    for (int k = 1; k < n && result_.ok; ++k) {
      const Side mover = (n - k) % 2 == 0 ? side : static_cast<Side>(5 - side);
      const Board& before = GameState.GameHistory[static_cast<std::size_t>(k - 1)];
      const Board& after = GameState.GameHistory[static_cast<std::size_t>(k)];
      const bool ok =
          after == before ? HasNoMove(before, mover) : FollowsByOneMove(before, after, mover);
      if (!ok) {
        Fail("move " + std::to_string(k) + " of the record is no move or pass of side " +
             std::to_string(mover));
      }
    }

    CheckSquares(side);
    if (!result_.ok) return;
    for (const std::string& count : {CountText(CountCells(GameState.Board, CellRed)),
                                     CountText(CountCells(GameState.Board, CellGreen))}) {
      if (!screen.HasExactly(count)) Fail("the counts do not show \"" + count + "\"");
    }
    if (!screen.HasExactly(MoveNumberText(n)))
      Fail("the move number " + std::to_string(n) + " is not shown");
    if (!result_.ok) return;

    // Whatever opened and closed since the last look at this same turn left no trace. (A
    // take-back makes another turn of the same move number: it leaves the computer's last
    // report standing.)
    const std::vector<std::uint8_t>& frame = VideoFrame();
    const std::string key = std::to_string(gameEpoch_) + "/" + std::to_string(turnSerial_) + "/" +
                            std::to_string(GameState.Level) + "/" +
                            std::to_string(GameState.ShowMarks);
    if (key == turnKey_) {
      int differing = 0, x1 = VideoWidth(), y1 = VideoHeight(), x2 = -1, y2 = -1;
      for (std::size_t i = 0; i < frame.size() && i < turnFrame_.size(); ++i) {
        if (frame[i] == turnFrame_[i]) continue;
        ++differing;
        const int x = static_cast<int>(i % VideoWidth()), y = static_cast<int>(i / VideoWidth());
        x1 = std::min(x1, x), y1 = std::min(y1, y), x2 = std::max(x2, x), y2 = std::max(y2, y);
      }
      if (differing > 0) {
        Fail("the screen of the same turn differs in " + std::to_string(differing) +
             " pixels within (" + std::to_string(x1) + ", " + std::to_string(y1) + ") - (" +
             std::to_string(x2) + ", " + std::to_string(y2) + ") from the look at step " +
             std::to_string(turnStep_));
      }
    }
    turnKey_ = key;
    turnFrame_ = frame;
    turnStep_ = result_.steps;
  }

  // The pixels of a square that belong to it alone: a stone picture is one pixel wider and
  // higher than a square, so the first column and row are shared with the neighbours' pictures.
  static std::vector<std::uint8_t> SquareBlock(SquareIndex q) {
    const int s = VideoHeight() / 12, width = VideoWidth();
    const std::vector<std::uint8_t>& frame = VideoFrame();
    std::vector<std::uint8_t> block;
    for (int y = 1; y < s; ++y) {
      const std::size_t row = static_cast<std::size_t>((q % 10 + 1) * s + y) * width;
      for (int x = 1; x < s; ++x) block.push_back(frame[row + q / 10 * s + x]);
    }
    return block;
  }

  // The same pixels of a stone picture.
  static std::vector<std::uint8_t> PictureBlock(const std::vector<unsigned char>& picture) {
    const int s = VideoHeight() / 12;
    std::vector<std::uint8_t> block;
    if (picture.size() < 4) return block;
    const int width = (picture[0] | (picture[1] << 8)) + 1;
    for (int y = 1; y < s; ++y)
      for (int x = 1; x < s; ++x)
        block.push_back(picture[4 + static_cast<std::size_t>(y) * width + x]);
    return block;
  }

  // An empty square shows a hole (black, or marked): at least the hole of the empty board, and
  // nothing but hole and background. A hole where a stone was taken back is as large as the
  // stone was.
  static int HoleFaults(const std::vector<std::uint8_t>& block,
                        const std::vector<std::uint8_t>& plain, std::uint8_t colour,
                        std::uint8_t back) {
    int faults = 0;
    for (std::size_t i = 0; i < block.size() && i < plain.size(); ++i) {
      const bool inPlainHole = plain[i] != back;
      faults += block[i] != colour && (inPlainHole || block[i] != back);
    }
    return faults;
  }

  // Every square shows its cell: a stone as its picture; an empty one as a hole, marked when
  // the player to move may play there and marks are on.
  void CheckSquares(Side side) {
    const int s = VideoHeight() / 12;
    MoveList legal;
    GenerateMoves(GameState.Board, side, legal);
    const std::vector<std::uint8_t>& frame = VideoFrame();
    const std::vector<std::uint8_t> redStone = PictureBlock(StoneImages[9]);
    const std::vector<std::uint8_t> greenStone = PictureBlock(StoneImages[0]);
    for (int c = 1; c <= 8 && result_.ok; ++c) {
      for (int r = 1; r <= 8 && result_.ok; ++r) {
        const auto q = static_cast<SquareIndex>(10 * c + r);
        const std::uint8_t cell = GameState.Board[q];
        bool marked = false;
        for (int i = 1; i <= legal.count; ++i)
          marked |= legal.entry[static_cast<std::size_t>(i)] == q;
        marked &= GameState.ShowMarks;
        const std::uint8_t want = cell == CellRed     ? RedStone
                                  : cell == CellGreen ? GreenStone
                                  : marked            ? Mark
                                                      : BlackPixel;
        const std::uint8_t seen =
            frame[static_cast<std::size_t>((r + 1) * s + s / 2) * VideoWidth() + c * s + s / 2];
        if (seen != want) {
          Fail("square " + SquareText(q) + " shows colour " + std::to_string(seen) + ", expected " +
               std::to_string(want));
          return;
        }
        const std::vector<std::uint8_t> block = SquareBlock(q);
        if (cell == CellEmpty) {
          const int faults = HoleFaults(block, plainHole_, want, GameState.BackColor);
          if (faults > 0) {
            Fail("square " + SquareText(q) + " is no " + (marked ? "marked " : "") +
                 "hole: " + std::to_string(faults) + " pixels differ");
          }
          continue;
        }
        const std::vector<std::uint8_t>& picture = cell == CellRed ? redStone : greenStone;
        if (block != picture) {
          int differing = 0;
          for (std::size_t i = 0; i < block.size() && i < picture.size(); ++i)
            differing += block[i] != picture[i];
          Fail("square " + SquareText(q) + " differs from its stone picture in " +
               std::to_string(differing) + " pixels");
        }
      }
    }
  }

  void Fail(const std::string& reason, bool stop = true) {
    // An input under way has reached the program already: the replay needs it.
    if (stop && started_ && !queue_.empty()) {
      RecordLine(queue_.front());
      started_ = false;
    }
    if (result_.ok) {
      result_.ok = false;
      result_.failure = reason + " (at " + std::to_string(lastNow_ / 1000) + " ms, step " +
                        std::to_string(result_.steps) + ")";
    }
    if (stop) Stop();
  }

  [[noreturn]] void Stop() {
    stopped_ = true;
    Halt(StopCode);
  }

  std::mt19937 rng_;
  RandomSessionResult& result_;
  bool ega_ = false;
  bool focused_ = false;  // plays its moves more and wanders less
  std::int64_t endMicros_ = 0;

  std::deque<Input> queue_;
  bool started_ = false;
  std::int64_t deadline_ = 0;
  std::size_t typed_ = 0;
  std::string script_;

  std::int64_t lastNow_ = -1;
  std::int64_t stillTicks_ = 0;
  int recentPolls_ = 0;
  int tickMoveNumber_ = -1;
  std::uint64_t turnSerial_ = 0;  // grows whenever the move number changes
  bool goneChecked_ = false;
  std::uint64_t goneSeen_ = 0;
  bool stopped_ = false;

  std::uint64_t restedFrom_ = 0;
  std::optional<std::uint64_t> restedSince_;  // the change count over the last wait at rest
  std::uint64_t noted_ = 0;                   // the change count before a deliberate click
  const Dialog* previousDialog_ = nullptr;
  bool previousButtonsUp_ = false;
  std::string_view lastDialog_;

  bool gameSeen_ = false;
  bool inSetup_ = false;
  int gameEpoch_ = 0;
  int promptEpoch_ = -1;
  int promptMoveNumber_ = 0;
  std::vector<Board> checkedHistory_;
  std::vector<std::uint8_t> plainHole_;
  std::string turnKey_;
  std::uint64_t turnStep_ = 0;
  std::vector<std::uint8_t> turnFrame_;
};

}  // namespace

RandomSessionResult PlayRandomSession(std::uint32_t seed) {
  RandomSessionResult result;
  RandomPlayer player(seed, result);
  MachineConfig config;
  config.adapter = player.Ega() ? Adapter::Ega : Adapter::Vga;
  config.randomSeed = seed;
  HeadlessHost host;
  host.onTick = [&player](std::int64_t now) { player.Tick(now); };
  const int code = RunProgram(host, config, ReversiMain);
  host.onTick = nullptr;
  if (!player.StoppedByPlayer()) player.Ended(code);
  if (result.ok && (host.DisplayOpen() || VideoGraphicsOn())) {
    result.ok = false;
    result.failure = "graphics are still on after the end of the program";
  }
  player.Finish(host.Micros());
  return result;
}

const std::set<std::string>& ReachableThings() {
  static const std::set<std::string> things = [] {
    std::set<std::string> all;
    for (const Dialog& d : KnownDialogs)
      if (d.required) all.insert(Utf8FromCp437(d.text));
    for (int m = 0; m < 3; ++m) all.insert(MenuReachedName(m));
    for (std::string_view s : {ReachedOnePlayer, ReachedTwoPlayer, ReachedTakeBack, ReachedCheat,
                               ReachedEga, ReachedExit})
      all.insert(std::string(s));
    return all;
  }();
  return things;
}
