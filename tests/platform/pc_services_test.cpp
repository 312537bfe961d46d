// The emulated PC's keyboard, console, speaker, clock and random numbers.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/cp437.h"
#include "platform/host.h"
#include "platform/host_headless.h"
#include "platform/pc.h"

namespace {

// Four keys give six reads, because Del and F1 each arrive as a 0 followed by their scan codes, 83
// and 59. A caller that reads 0 must read once more to learn the key. The umlaut must come back as
// 0x84 and not as a negative number.
TEST(KeyboardTest, KeysComeInOrderAndKeysWithoutACharacterAsZeroThenScanCode) {
  HeadlessHost host;
  RunProgram(host, {}, [] {
    EXPECT_FALSE(KeyPressed());
    KeyboardPush('a');
    KeyboardPushScan(ScanCode::Del);
    KeyboardPush(0x84);  // ä
    KeyboardPushScan(ScanCode::F1);
    std::vector<int> read;
    while (KeyPressed()) read.push_back(ReadKey());
    EXPECT_EQ(read, (std::vector<int>{'a', 0, 83, 0x84, 0, 59}));
  });
}

TEST(KeyboardTest, ReadKeyAndConsoleReadKeyWaitForKeysThatArriveWhileTheyPoll) {
  HeadlessHost host;
  // Times on the emulated clock in microseconds: 'x' is due at 50 ms and 'y' at 120 ms. Nothing is
  // in the buffer when ReadKey begins, so it has to let the clock and the ticks run while it
  // waits.
  std::vector<std::int64_t> deliveries = {50'000, 120'000};
  host.onTick = [&](std::int64_t now) {
    if (!deliveries.empty() && now >= deliveries.front()) {
      deliveries.erase(deliveries.begin());
      // The entry has already been removed, so an empty list means that this was the second and
      // last key.
      KeyboardPush(deliveries.empty() ? 'y' : 'x');
    }
  };
  RunProgram(host, {}, [] {
    EXPECT_EQ(ReadKey(), 'x');
    EXPECT_EQ(ConsoleReadKey(), 'y');
  });
  EXPECT_TRUE(deliveries.empty());
}

TEST(ConsoleTest, TextsReachTheHostAsUtf8) {
  HeadlessHost host;
  RunProgram(host, {}, [] {
    ConsoleClear();
    ConsoleWrite("Spielst");
    ConsoleWriteLine("ärke"_cp);
    // The literal is split because a hex escape takes in every hex digit that follows it; joined
    // up, the 'e' would become part of the character code.
    ConsoleWriteLine(
        "Stra\xE1"
        "e");  // ß as its CP437 byte
  });
  EXPECT_EQ(host.Console(), "Spielstärke\nStraße\n");
}

TEST(SpeakerTest, ToneOnDelayOff) {
  HeadlessHost host;
  RunProgram(host, {}, [] {
    Sound(440);
    Delay(10);
    NoSound();
  });
  // Switching the speaker off is logged as a tone of 0 Hz, so its time stamp marks the end of the
  // 10 ms tone.
  ASSERT_EQ(host.Tones().size(), 2u);
  EXPECT_EQ(host.Tones()[0].hz, 440u);
  EXPECT_EQ(host.Tones()[1].hz, 0u);
  EXPECT_EQ(host.Tones()[1].micros - host.Tones()[0].micros, 10'000);
}

TEST(ClockTest, TimeOfDayRunsOnTheEmulatedClockFromTheConfiguredStart) {
  struct Case {
    std::uint32_t start;
    unsigned delay;
    std::uint16_t hour, minute, second, hundredths;
  };
  // The start is counted in hundredths of a second since midnight. 12:34:56.78 plus 1.5 s is
  // 12:34:58.28. 23:59:59.99 plus 20 ms passes midnight and must wrap to 0:00:00.01.
  const Case cases[] = {
      {((12 * 60 + 34) * 60 + 56) * 100 + 78, 1500, 12, 34, 58, 28},
      {((23 * 60 + 59) * 60 + 59) * 100 + 99, 20, 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    HeadlessHost host;
    MachineConfig config;
    config.startTimeHundredths = c.start;
    RunProgram(host, config, [&c] {
      Delay(c.delay);
      std::uint16_t hour, minute, second, hundredths;
      GetTime(hour, minute, second, hundredths);
      EXPECT_EQ(hour, c.hour);
      EXPECT_EQ(minute, c.minute);
      EXPECT_EQ(second, c.second);
      EXPECT_EQ(hundredths, c.hundredths);
    });
  }
}

// The first draws of the game's generator in a run with this configuration.
std::vector<std::uint32_t> GameDraws(const MachineConfig& config) {
  std::vector<std::uint32_t> draws;
  HeadlessHost host;
  RunProgram(host, config, [&draws] {
    // Randomize must come first, since it is what brings the configured seed or the clock into the
    // generator.
    Randomize();
    for (int i = 0; i < 20; ++i) draws.push_back(Random(1000));
  });
  return draws;
}

TEST(RandomTest, TheGameGeneratorFollowsItsSeedOrTheClock) {
  MachineConfig seeded;
  seeded.randomSeed = 12345;
  MachineConfig otherSeed;
  otherSeed.randomSeed = 12346;
  EXPECT_EQ(GameDraws(seeded), GameDraws(seeded));
  EXPECT_NE(GameDraws(seeded), GameDraws(otherSeed));

  // Clock readings one hundredth apart still give different games.
  MachineConfig clock;
  // No seed is set here, so the start time decides the draws, and equal start times must repeat
  // them.
  clock.startTimeHundredths = 4'000'000;
  MachineConfig laterClock;
  laterClock.startTimeHundredths = 4'000'001;
  EXPECT_EQ(GameDraws(clock), GameDraws(clock));
  EXPECT_NE(GameDraws(clock), GameDraws(laterClock));
}

TEST(RandomTest, BelowCoversTheWholeRangeEvenly) {
  // The smallest and the largest seed are included, since a generator can get stuck on such
  // values.
  for (std::uint32_t seed : {0u, 1u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(seed);
    RandomGenerator generator{seed};
    std::vector<int> counts(6);
    for (int i = 0; i < 6000; ++i) {
      const std::uint32_t value = generator.Below(6);
      ASSERT_LT(value, 6u);
      ++counts[value];
    }
    for (int count : counts) {
      // 6000 draws over 6 values average 1000 each with a standard deviation of about 29, so the
      // limits lie roughly five deviations away. The seeds are fixed, so the counts do not vary
      // from run to run.
      EXPECT_GT(count, 850);
      EXPECT_LT(count, 1150);
    }
    // A limit of 0 leaves no value to choose from and is answered with 0, the same as a limit of
    // 1.
    EXPECT_EQ(generator.Below(0), 0u);
    EXPECT_EQ(generator.Below(1), 0u);
  }
}

}  // namespace
