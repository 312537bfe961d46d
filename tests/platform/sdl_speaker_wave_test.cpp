// The speaker's square wave: tones last exactly as long as they were held, start with a rising
// edge and end only on a whole period, so that no step (a click) is left behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/speaker_wave.h"

namespace {

std::vector<std::int16_t> Render(SpeakerWave& wave, int count) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  SpeakerWaveRender(wave, samples.data(), count);
  return samples;
}

TEST(SpeakerWaveTest, ToneSoundsWholePeriodsFromItsStartAndLeavesNoOffset) {
  struct Case {
    unsigned hz;
    std::int64_t on, off;
    int first, length;  // the samples that sound
  } const cases[] = {
      {1000, 100, 100 + 14400, 100, 14400},  // the beep: 300 ms at 48 ToneHz, 300 periods
      {1000, 0, 1000, 0, 1008},              // off in mid-period: the period is finished
      {3000, 7, 30, 7, 32},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.hz << " Hz from " << c.on << " to " << c.off);
    SpeakerWave wave;
    SpeakerWaveRequest(wave, c.on, c.hz);
    SpeakerWaveRequest(wave, c.off, 0);
    const std::vector<std::int16_t> s = Render(wave, 20000);
    const int period = wave.sampleRate / static_cast<int>(c.hz);
    long long sum = 0;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
      sum += s[static_cast<std::size_t>(i)];
      const bool sounding = i >= c.first && i < c.first + c.length;
      if (!sounding) {
        ASSERT_EQ(s[static_cast<std::size_t>(i)], 0) << "sample " << i;
        continue;
      }
      // High for the first half of each period, low for the second.
      const bool high = (i - c.first) % period < period / 2;
      ASSERT_EQ(s[static_cast<std::size_t>(i)], high ? wave.amplitude : -wave.amplitude)
          << "sample " << i;
    }
    EXPECT_EQ(sum, 0);
    EXPECT_TRUE(SpeakerWaveIdle(wave));
  }
}

TEST(SpeakerWaveTest, NewPitchWaitsForThePeriodToEnd) {
  SpeakerWave wave;
  SpeakerWaveRequest(wave, 0, 1000);   // 48 samples a period
  SpeakerWaveRequest(wave, 30, 2000);  // asked for in mid-period
  const std::vector<std::int16_t> s = Render(wave, 96);
  const std::int16_t a = wave.amplitude;
  for (int i = 0; i < 96; ++i) {
    // One whole 1000 Hz period, then 2000 Hz periods of 24 samples.
    const bool high = i < 48 ? i < 24 : (i - 48) % 24 < 12;
    ASSERT_EQ(s[static_cast<std::size_t>(i)], high ? a : -a) << "sample " << i;
  }
  EXPECT_FALSE(SpeakerWaveIdle(wave));
}

}  // namespace
