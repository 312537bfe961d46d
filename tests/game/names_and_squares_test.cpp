// The name normalisation and the mapping from a board position to its square.
#include <gtest/gtest.h>

#include "display/game_state.h"
#include "game/turn_common.h"
#include "game/setup_game.h"
#include "platform/cp437.h"

TEST(NormaliseName, FirstLetterCapitalTheRestSmallUmlautsIncluded) {
  const struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"mEISTER", "Meister"}, {"ANNA", "Anna"},     {"äRGER", "Ärger"}, {"öTZI", "Ötzi"},
      {"üBERÖL", "Überöl"},   {"STRAßE", "Straße"}, {"ßXY", "ßxy"},     {"ÄÖÜ", "Äöü"},
      {"zZ", "Zz"},           {"Ab", "Ab"},
  };
  for (const auto& c : cases) {
    std::string name = Cp437FromUtf8(c.typed);
    NormaliseName(name);
    EXPECT_EQ(Utf8FromCp437(name), c.shown) << c.typed;
  }
}

TEST(SquareFromPoint, EveryPointOfADiscGivesItsSquareInBothModes) {
  const struct {
    int squareSize, x, y;
    SquareIndex square;
  } cases[] = {
      // VGA: squares of 40 pixels, discs of radius 18 around (40c + 20, 40(r + 1) + 20).
      {40, 140, 220, 34},
      {40, 123, 203, 34},
      {40, 157, 237, 34},
      {40, 60, 100, 11},
      {40, 340, 380, 88},
      {40, 160, 220, 44},  // a half goes away from zero
      // EGA: squares of 29 pixels, discs of radius 13.
      {29, 101, 159, 34},
      {29, 89, 147, 34},
      {29, 113, 171, 34},
      {29, 43, 72, 11},
      {29, 246, 275, 88},
  };
  for (const auto& c : cases) {
    GameState.SquareSize = static_cast<std::uint8_t>(c.squareSize);
    EXPECT_EQ(SquareFromPoint(c.x, c.y), c.square) << c.squareSize << ": " << c.x << "," << c.y;
  }
}
