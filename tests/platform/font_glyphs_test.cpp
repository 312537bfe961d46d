// The 8 x 8 font: a glyph of its own for every character the program draws, no two alike, a
// box for the rest, and a blank column between neighbouring characters.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "platform/cp437.h"
#include "platform/font8x8.h"

namespace {

// Checks the font by counting pixels, for the codes the program draws: printable ASCII, the
// umlauts, ß, two arrows and the line. DrawnCodes supplies the codes and Ink counts the set pixels
// in one column of a glyph.
std::vector<int> DrawnCodes() {
  std::vector<int> codes;
  for (int c = 32; c <= 126; ++c) codes.push_back(c);
  // Through unsigned char, since the line's code 196 would become -60 where char is signed.
  for (const char c : "äöüÄÖÜß↑↓─"_cp) codes.push_back(static_cast<unsigned char>(c));
  return codes;
}

int Ink(const GlyphRows& glyph, int column) {
  int ink = 0;
  for (int row = 0; row < 8; ++row) ink += GlyphPixel(glyph, column, row);
  return ink;
}

TEST(FontTest, EveryDrawnCharacterHasItsOwnDistinctGlyph) {
  std::map<GlyphRows, int> seen;
  for (const int code : DrawnCodes()) {
    SCOPED_TRACE(code);
    const GlyphRows& glyph = Glyph(static_cast<std::uint8_t>(code));
    EXPECT_TRUE(FontHasGlyph(static_cast<std::uint8_t>(code)));
    EXPECT_NE(glyph, Glyph(0)) << "looks like the box of a missing glyph";
    int ink = 0;
    for (int column = 0; column < 8; ++column) ink += Ink(glyph, column);
    // Works both ways: the space must be blank and nothing else may be.
    EXPECT_EQ(ink == 0, code == ' ');
    // emplace keeps an existing entry, so on a clash where->second is the earlier code.
    const auto [where, fresh] = seen.emplace(glyph, code);
    EXPECT_TRUE(fresh) << "same glyph as " << where->second;
  }
}

TEST(FontTest, OtherCodesShowAHollowBox) {
  for (const int code : {0, 1, 127, 128, 200, 255}) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(FontHasGlyph(static_cast<std::uint8_t>(code)));
    const GlyphRows& box = Glyph(static_cast<std::uint8_t>(code));
    EXPECT_EQ(box, Glyph(1));
    EXPECT_GT(Ink(box, 1), 2);
    // Inside the box a column meets only the top and bottom edges.
    EXPECT_EQ(Ink(box, 3), 2);
  }
}

TEST(FontTest, NeighboursNeverTouchExceptTheLineWhichJoins) {
  for (const int code : DrawnCodes()) {
    SCOPED_TRACE(code);
    const GlyphRows& glyph = Glyph(static_cast<std::uint8_t>(code));
    if (code == 196) {
      EXPECT_GT(Ink(glyph, 0), 0);
      EXPECT_GT(Ink(glyph, 7), 0);
    } else {
      EXPECT_EQ(Ink(glyph, 7), 0);
    }
  }
}

}  // namespace
