// The status around the board: move number, owners panel, counts and verdict, move list.
#include "display/status.h"

#include <string>
#include <string_view>
#include <vector>

#include "display/board_view.h"
#include "display/game_state.h"
#include "display/layout.h"
#include "platform/cp437.h"
#include "platform/graph.h"
#include "platform/graphics_startup.h"
#include "platform/mouse.h"
#include "toolkit/message_box.h"
#include "toolkit/panel.h"

namespace {

// Written in background colour to wipe an old text. Eleven characters cover "Zug-Nr.: 12" (11) and
// the longest count, "64 Felder." (10).
constexpr std::string_view ElevenSpaces = "           ";
constexpr std::size_t WriteTextLimit = 70;
// With 18 moves or more the first line holds a heading of 23 characters and 17 moves of 3 each,
// dash included: 74, which is over WriteTextLimit and goes out in two pieces.
constexpr int MovesOnFirstLine = 17;

// WriteText takes 70 characters at most, so a longer text goes out in pieces. They are written
// from the right: each background bar starts one pixel left of its text and would otherwise
// clip the last column of the piece before it.
void WriteLongText(int x, int y, int foreground, int background, std::string_view text) {
  // 74 characters give the starts 0 and 70, and an empty text gives none, so nothing is drawn.
  std::vector<std::size_t> starts;
  for (std::size_t start = 0; start < text.size(); start += WriteTextLimit) starts.push_back(start);
  for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
    const int offset = TextWidth(text.substr(0, *it));
    WriteText(x + offset, y, foreground, background, text.substr(*it, WriteTextLimit));
  }
}

std::string SquareName(SquareIndex square) {
  return {ColumnLetter(square), RowDigit(square)};
}

// Counts on GameState.Board, so a move must be stored there before the score is shown.
int CountCells(std::uint8_t cell) {
  int count = 0;
  for (int c = 1; c <= 8; ++c)
    for (int h = 1; h <= 8; ++h)
      if (GameState.Board[10 * c + h] == cell) ++count;
  return count;
}

void WriteCount(int x, int y, int colour, int count) {
  // The wipe comes first because a shorter text, such as "9 Felder." after "10 Felder.", would not
  // cover the old one.
  WriteText(x, y, GameState.BackColor, GameState.BackColor, ElevenSpaces);
  // 0 takes the singular form as well as 1.
  const std::string text = std::to_string(count) + (count > 1 ? " Felder." : " Feld.");
  WriteText(x, y, colour, GameState.BackColor, text);
}

// Without TwoPlayerMode green is the computer's side and red the person's, which decides the
// wording.
void ShowVerdict(int red, int green) {
  std::string_view line2;
  std::string line3;
  int panel = 0, text = 0;
  if (green > red) {
    if (GameState.TwoPlayerMode) {
      line2 = "Glückwunsch!"_cp;
      line3 = GameState.GreenPlayerName + " gewinnt!";
    } else {
      line2 = "Schade, schade";
      line3 = "Der schlaue PC hat gewonnen!";
    }
    panel = Colour::LightMagenta;
    text = Colour::Black;
  } else if (red > green) {
    line2 = "Glückwunsch!"_cp;
    line3 = GameState.TwoPlayerMode ? GameState.RedPlayerName + " gewinnt!"
                                    : std::string("Du hast mich besiegt!");
    panel = Colour::LightBlue;
    text = Colour::Yellow;
  } else {
    line2 = "REMIS";
    line3 = "Keiner ist Sieger!";
    panel = Colour::LightGreen;
    text = Colour::LightRed;
  }
  MessageBox(320, 100, "Das Spiel ist nun zu Ende", line2, line3, panel, text);
}

}  // namespace

void ShowMoveNumber(int n) {
  std::string t = std::to_string(n);
  // One- and two-digit numbers give texts of equal length.
  if (t.size() == 1) t += ' ';
  MouseVisible(false);
  // Wiped before the switch to RightText, since this x is the left end of the field while the
  // number below is placed by its right end.
  WriteText(ScreenMaxX - 95, StatusLine, GameState.BackColor, GameState.BackColor, ElevenSpaces);
  SetTextJustify(RightText, TopText);
  SetColor(GameState.TextColor);
  OutTextXY(ScreenMaxX - 10, StatusLine, "Zug-Nr.: " + t);
  MouseVisible(true);
  // The justification is global drawing state; left at RightText it would shift texts drawn later.
  SetTextJustify(LeftText, TopText);
}

// Needs the pictures of MakeStoneImages.
void ShowOwners() {
  const int s = GameState.SquareSize;
  const int r = GameState.StoneRadius;
  MouseVisible(false);
  SetFillStyle(SolidFill, GameState.BackColor);
  // This clears more than the owners: at 640 x 480 it spans x 395 to 632 and y 55 to 472, which
  // includes the prompt line, the search report and the right part of the move list (from y 440).
  // Whatever should remain there has to be drawn again afterwards.
  Bar(PanelLeft(s) - 5, 55, ScreenMaxX - 7, ScreenMaxY - 7);
  PutImage(11 * s - s / 2, 4 * s, StonePicture(Red), CopyPut);
  WriteText(12 * s, 4 * s + 10, GameState.RedColor, GameState.BackColor,
            GameState.RedPlayerName + " besitzt");
  PutImage(11 * s - s / 2, 6 * s - s / 2, StonePicture(Green), CopyPut);
  WriteText(12 * s, 6 * s - r / 2, GameState.GreenColor, GameState.BackColor,
            GameState.GreenPlayerName + " besitzt");
  // The bar also erased the counts, so they are written anew, without a verdict.
  ShowScore(false);
  MouseVisible(true);
}

void ShowScore(bool gameOver) {
  const int s = GameState.SquareSize;
  const int r = GameState.StoneRadius;
  MouseVisible(false);
  const int red = CountCells(CellRed);
  const int green = CountCells(CellGreen);
  WriteCount(13 * s + 10, 4 * s + s / 2 + r / 2, GameState.RedColor, red);
  WriteCount(13 * s + 10, 6 * s + r / 2, GameState.GreenColor, green);
  // Last, so that the final counts are already on the screen when the box opens.
  if (gameOver) ShowVerdict(red, green);
  MouseVisible(true);
}

void ShowMoveList(Side side, int count, MoveList moves) {
  const int s = GameState.SquareSize;
  MouseVisible(false);
  // The marks stay on the board after this call; PaintDiscs with TextColor removes them.
  if (GameState.ShowMarks) PaintDiscs(moves, count, GameState.MarkColor);
  std::string first(side == CellRed ? "Deine" : "Meine");
  first += " möglichen Züge : "_cp;
  std::string second;
  for (int i = 1; i <= count; ++i) {
    std::string& line = i <= MovesOnFirstLine ? first : second;
    line += SquareName(moves.entry[i]);
    // Move 17 keeps its dash when more follow, so the first line then ends in one. With no moves
    // only the heading appears.
    if (i < count) line += '-';
  }
  const int lineHeight = TextHeight("H");
  DrawPanel(s / 2, 11 * s, ScreenMaxX - 10, 11 * s + 3 + 2 * lineHeight, GameState.BackColor, 4,
            true);
  WriteLongText(s / 2, 11 * s, GameState.TextColor, GameState.BackColor, first);
  if (!second.empty()) {
    // The moves of the second line stand under those of the first.
    const int indent = TextWidth("Deine möglichen Züge : "_cp);
    WriteLongText(s / 2 + indent, 11 * s + lineHeight + 3, GameState.TextColor, GameState.BackColor,
                  second);
  }
  MouseVisible(true);
}
