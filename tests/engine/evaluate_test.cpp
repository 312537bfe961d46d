// The static value: weighted sums, the corner rule, the 3000 bonus and the position count.
#include "engine/evaluate.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_fixtures.h"

namespace {

// Feeds hand-made boards to Evaluate and compares the result with sums worked out by hand. The
// value is green's sum less red's, and a stone counts its square's weight plus one: at the start
// each side holds two stones worth 3, so 6 - 6 = 0. After C5 green has four such stones against
// one, 12 - 3 = 9.
TEST(Evaluate, WeightedSumsCornerRuleAndBonus) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    std::int16_t value;
  };
  const std::string e = "--------";
  const Case cases[] = {
      {"start position", {e, e, e, "---GR---", "---RG---", e, e, e}, 0},
      {"green took C5 from the start", {e, e, e, "---GR---", "--GGG---", e, e, e}, 9},
      {"red took C4 from the start", {e, e, e, "--RRR---", "---RG---", e, e, e}, -9},
      {"B2 counts 21 next to an occupied corner",
       {"G-------", "-R------", e, e, e, e, e, e},
       901 - 21},
      {"B2 counts -399 next to an empty corner",
       {e, "-R------", e, "---G----", e, e, e, e},
       3 + 399},
      {"the corner's owner does not matter",
       {"R-------", "G-------", e, e, e, e, e, "G-------"},
       (21 + 901) - 901},
      {"red's sum of A1, B1, A2 with no green stone",
       {"RR------", "R-------", e, e, e, e, e, e},
       -(901 + 21 + 21 + 3000)},
      {"a red sum of zero from stones worth -99, 31, 31, 31 and 6",
       {"---R----", "R-------", "--R-----", "R--G----", "R-------", e, e, e},
       3 + 3000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting from 41 rather than zero shows that the call adds one to the caller's count instead
    // of setting it.
    std::uint32_t count = 41;
    EXPECT_EQ(Evaluate(BoardFromRows(c.rows), count), c.value);
    EXPECT_EQ(count, 42u);
  }
}

}  // namespace
