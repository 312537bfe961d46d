// The PC speaker as audio samples: a square wave whose tones start and stop on whole periods,
// so that switching leaves no step behind (no click).
#pragma once

#include <cstdint>
#include <deque>

struct SpeakerWave {
  int sampleRate = 48000;
  std::int16_t amplitude = 6000;

  // A request to sound hz (0: silence) from sample number at on.
  struct Change {
    std::int64_t at;
    unsigned hz;
  };
  std::deque<Change> changes;    // in the order of at
  std::int64_t samplesDone = 0;  // samples rendered so far; the next one has this number
  unsigned hz = 0;               // the tone sounding now
  unsigned wantedHz = 0;         // the tone asked for; taken over when a period starts
  std::int64_t phase = 0;        // progress through the period, in 1/sampleRate of a period
};

// Asks for hz (0 switches off) from sample number at on. A tone that sounds finishes its period
// first; a tone out of silence starts at once, with its rising edge.
void SpeakerWaveRequest(SpeakerWave& wave, std::int64_t at, unsigned hz);
// Silent, and nothing asked for.
bool SpeakerWaveIdle(const SpeakerWave& wave);
// The next count samples.
void SpeakerWaveRender(SpeakerWave& wave, std::int16_t* out, int count);
