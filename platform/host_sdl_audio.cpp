// The window host's PC speaker: the square wave rendered on SDL's audio thread.
#include "platform/host_sdl_audio.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

namespace {

void IgnoreAlsaError(const char* /*file*/, int /*line*/, const char* /*function*/, int /*error*/,
                     const char* /*format*/, ...) {}

// ALSA writes its complaints to the terminal: eight lines on a machine without a sound card,
// where the program goes on in silence anyway. They go nowhere instead, through the ALSA that SDL
// has loaded (nothing here links it).
void QuietAlsa() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::string_view(driver) != "alsa") return;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  const auto setHandler = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
  if (setHandler != nullptr) setHandler(&IgnoreAlsaError);
  dlclose(alsa);  // SDL keeps its own reference
}

}  // namespace

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlSpeaker::Open() {
  if (device_ != 0) return true;
  if (failed_) return false;
  failed_ = true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  subsystem_ = true;
  QuietAlsa();
  SDL_AudioSpec want{}, have{};
  want.freq = 48000;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlSpeaker::Fill;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  failed_ = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    wave_.sampleRate = have.freq;
    // The callback renders up to two buffers ahead of what is heard; requests land beyond that.
    leadSamples_ = 2 * static_cast<std::int64_t>(have.samples) + have.freq / 200;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlSpeaker::Fill(void* self, std::uint8_t* stream, int bytes) {
  auto& speaker = *static_cast<SdlSpeaker*>(self);
  const std::lock_guard<std::mutex> lock(speaker.mutex_);
  SpeakerWaveRender(speaker.wave_, reinterpret_cast<std::int16_t*>(stream),
                    bytes / static_cast<int>(sizeof(std::int16_t)));
}

void SdlSpeaker::Set(unsigned hz, std::int64_t micros) {
  if (device_ == 0 && hz == 0) return;
  if (!Open()) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  const std::int64_t rate = wave_.sampleRate;
  std::int64_t at = anchorSample_ + (micros - anchorMicros_) * rate / 1'000'000;
  // Re-anchor when idle, and when the emulated clock has drifted far from the sound card's.
  if (SpeakerWaveIdle(wave_) || at < wave_.samplesDone || at > wave_.samplesDone + rate) {
    anchorSample_ = wave_.samplesDone + leadSamples_;
    anchorMicros_ = micros;
    at = anchorSample_;
  }
  SpeakerWaveRequest(wave_, at, hz);
}
