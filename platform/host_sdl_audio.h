// The window host's PC speaker: a square wave through SDL audio, opened on the first tone.
#pragma once

#include <cstdint>
#include <mutex>

#include "platform/speaker_wave.h"

class SdlSpeaker {
 public:
  SdlSpeaker() = default;
  SdlSpeaker(const SdlSpeaker&) = delete;
  SdlSpeaker& operator=(const SdlSpeaker&) = delete;
  ~SdlSpeaker();

  // The speaker sounds hz (0: off) from the emulated time micros on. Without a sound device the
  // program goes on in silence.
  void Set(unsigned hz, std::int64_t micros);

 private:
  bool Open();
  static void Fill(void* self, std::uint8_t* stream, int bytes);

  std::uint32_t device_ = 0;
  bool subsystem_ = false;  // SDL's audio is initialised
  bool failed_ = false;
  std::mutex mutex_;  // guards wave_ against the audio thread
  SpeakerWave wave_;
  // Emulated time maps onto sample numbers from an anchor taken when the speaker was last idle,
  // so a tone lasts exactly as long as the program held it.
  std::int64_t anchorSample_ = 0, anchorMicros_ = 0;
  std::int64_t leadSamples_ = 0;
};
