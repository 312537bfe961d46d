// Thousands of random sessions of the whole program on the headless host: nothing a player does
// with mouse and keyboard may break the game's invariants, hang the program or leave a box's
// trace on the screen. A failing session is printed with its seed and written as a robot script.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

#include "display/game_state.h"
#include "game/program.h"
#include "tests/reliability/random_player.h"
#include "tools/robot/robot.h"

namespace {

constexpr int ShardCount = 16;
// About a minute of the whole CTest run on a few cores; REVERSI_RANDOM_SESSIONS sets more.
constexpr long DefaultSessions = 3000;
// A shard reports this many failed sessions, then stops.
constexpr int FailuresShown = 3;
// The first seed, so that a longer run can go on where another stopped.
constexpr long DefaultFirstSeed = 1;

long EnvironmentNumber(const char* name, long fallback) {
  const char* text = std::getenv(name);
  if (!text || !*text) return fallback;
  long value = 0;
  const std::string_view s(text);
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  return error == std::errc() && end == s.data() + s.size() ? value : fallback;
}

std::string OutputDirectory() {
  const char* dir = std::getenv("REVERSI_RANDOM_OUTPUT");
  return dir && *dir ? dir : RANDOM_PLAY_OUTPUT_DIR;
}

// Writes the failed session's script and says how to replay it.
std::string Report(const RandomSessionResult& r) {
  const std::string path =
      OutputDirectory() + "/random_session_" + std::to_string(r.seed) + ".robot";
  std::ofstream(path) << r.script;
  return "session " + std::to_string(r.seed) + ": " + r.failure +
         "\n  replay: REVERSI_RANDOM_SEED=" + std::to_string(r.seed) + " " +
         "reliability_random_play_test" +
         " --gtest_filter=RandomPlay.OneSeed\n  or: reversi-robot " + path;
}

class RandomPlayShard : public ::testing::TestWithParam<int> {};

TEST_P(RandomPlayShard, SessionsKeepTheGameWhole) {
  const long sessions = EnvironmentNumber("REVERSI_RANDOM_SESSIONS", DefaultSessions);
  const long first = EnvironmentNumber("REVERSI_RANDOM_FIRST_SEED", DefaultFirstSeed);
  std::uint64_t steps = 0;
  std::int64_t micros = 0;
  int played = 0, failed = 0;
  for (long i = GetParam(); i < sessions && failed < FailuresShown; i += ShardCount) {
    const RandomSessionResult r = PlayRandomSession(static_cast<std::uint32_t>(first + i));
    steps += r.steps;
    micros += r.virtualMicros;
    ++played;
    failed += !r.ok;
    EXPECT_TRUE(r.ok) << Report(r);
  }
  std::printf("%d sessions, %llu steps, %lld virtual seconds\n", played,
              static_cast<unsigned long long>(steps), static_cast<long long>(micros / 1'000'000));
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomPlayShard, ::testing::Range(0, ShardCount));

// Replays one session given by REVERSI_RANDOM_SEED, and writes its script.
TEST(RandomPlay, OneSeed) {
  const long seed = EnvironmentNumber("REVERSI_RANDOM_SEED", -1);
  if (seed < 0) GTEST_SKIP() << "REVERSI_RANDOM_SEED names the session to replay";
  const RandomSessionResult r = PlayRandomSession(static_cast<std::uint32_t>(seed));
  const std::string path = OutputDirectory() + "/random_session_" + std::to_string(seed) + ".robot";
  std::ofstream(path) << r.script;
  std::printf("%llu steps, %lld ms; script %s\n", static_cast<unsigned long long>(r.steps),
              static_cast<long long>(r.virtualMicros / 1000), path.c_str());
  EXPECT_TRUE(r.ok) << Report(r);
}

// The weights of the player bring it everywhere: every dialog, every menu, both modes, the
// master's code question, a game's end and the end of the program.
TEST(RandomPlay, SessionsReachEveryDialogMenuAndMode) {
  std::map<std::string, int> seen;
  for (std::uint32_t seed = 100001; seed < 100001 + 60; ++seed) {
    const RandomSessionResult r = PlayRandomSession(seed);
    EXPECT_TRUE(r.ok) << Report(r);
    for (const std::string& thing : r.reached) ++seen[thing];
  }
  for (const std::string& thing : ReachableThings()) EXPECT_GT(seen[thing], 0) << thing;
  for (const auto& [thing, count] : seen) std::printf("%4d  %s\n", count, thing.c_str());
}

// The robot script of a session replays it exactly: the same number of screen changes, the same
// game state at its end.
TEST(RandomPlay, ScriptReplaysTheSession) {
  for (std::uint32_t seed : {7u, 4242u, 90001u}) {
    SCOPED_TRACE("session " + std::to_string(seed));
    const RandomSessionResult played = PlayRandomSession(seed);
    ASSERT_TRUE(played.ok) << Report(played);
    const GameStateRecord after = GameState;

    RobotOptions options;
    options.seed = seed;
    options.ega = played.ega;
    const RobotResult replayed = RunRobot(options, played.script, "replay", ReversiMain);
    ASSERT_TRUE(replayed.ok) << RobotReport(replayed);
    EXPECT_EQ(replayed.exitCode, played.exitCode);
    EXPECT_EQ(GameState.Board, after.Board);
    EXPECT_EQ(GameState.MoveNumber, after.MoveNumber);
    EXPECT_EQ(GameState.RedPlayerName, after.RedPlayerName);
    EXPECT_EQ(GameState.GreenPlayerName, after.GreenPlayerName);
    EXPECT_EQ(GameState.Level, after.Level);
    EXPECT_EQ(GameState.ShowMarks, after.ShowMarks);
  }
}

}  // namespace
