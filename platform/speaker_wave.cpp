// The square wave of the PC speaker, sample by sample.
#include "platform/speaker_wave.h"

#include <algorithm>

void SpeakerWaveRequest(SpeakerWave& wave, std::int64_t at, unsigned hz) {
  // Above half the sample rate a square wave is no longer a wave.
  hz = std::min(hz, static_cast<unsigned>(wave.sampleRate / 2));
  at = std::max(at, wave.changes.empty() ? wave.samplesDone : wave.changes.back().at);
  wave.changes.push_back({at, hz});
}

bool SpeakerWaveIdle(const SpeakerWave& wave) {
  return wave.hz == 0 && wave.wantedHz == 0 && wave.changes.empty();
}

void SpeakerWaveRender(SpeakerWave& wave, std::int16_t* out, int count) {
  for (int i = 0; i < count; ++i, ++wave.samplesDone) {
    while (!wave.changes.empty() && wave.changes.front().at <= wave.samplesDone) {
      wave.wantedHz = wave.changes.front().hz;
      wave.changes.pop_front();
    }
    // A period starts where the phase has just wrapped (it is then below one step), or out of
    // silence: only there does the tone change.
    if (wave.hz != wave.wantedHz && (wave.hz == 0 || wave.phase < wave.hz)) {
      wave.hz = wave.wantedHz;
      wave.phase = 0;
    }
    if (wave.hz == 0) {
      out[i] = 0;
      continue;
    }
    // High for the first half of the period, low for the second.
    out[i] = 2 * wave.phase < wave.sampleRate ? wave.amplitude
                                              : static_cast<std::int16_t>(-wave.amplitude);
    wave.phase += wave.hz;
    if (wave.phase >= wave.sampleRate) wave.phase -= wave.sampleRate;
  }
}
