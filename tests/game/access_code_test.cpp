// The access code: built at start-up from the scrambled text into the configured number, with
// the plain digits nowhere in what the program is built with.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "access_code_data.h"
#include "display/game_state.h"
#include "game/startup.h"

TEST(AccessCode, StartUpBuildsTheConfiguredCodeFromItsScrambledForm) {
  ResetGameState();
  BuildAccessCode();
  EXPECT_EQ(GameState.AccessCode, std::stol(REVERSI_CONFIGURED_ACCESS_CODE));

  const std::string_view scrambled(ScrambledAccessCode);
  EXPECT_EQ(scrambled.size(), 6u);
  EXPECT_EQ(scrambled.find(REVERSI_CONFIGURED_ACCESS_CODE), std::string_view::npos);
}
