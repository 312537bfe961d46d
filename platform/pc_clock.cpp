// The PC speaker, Delay and the time of day.
#include <chrono>
#include <cstdint>
#include <ctime>

#include "platform/host.h"
#include "platform/pc.h"

void Sound(unsigned hz) {
  CurrentHost().Speaker(hz);
}

void NoSound() {
  CurrentHost().Speaker(0);
}

void Delay(unsigned milliseconds) {
  // One millisecond at a time, so input scripted for a moment inside the delay lands there.
  for (unsigned i = 0; i < milliseconds; ++i) CurrentHost().Spend(1000);
}

namespace {

constexpr std::uint32_t HundredthsPerDay = 24u * 60 * 60 * 100;

std::uint32_t RealHundredthsOfDay() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  const auto sinceEpoch = now.time_since_epoch();
  const auto hundredths =
      std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count() % 1000 / 10;
  return ((static_cast<std::uint32_t>(local.tm_hour) * 60 + local.tm_min) * 60 + local.tm_sec) *
             100 +
         static_cast<std::uint32_t>(hundredths);
}

}  // namespace

void GetTime(std::uint16_t& hour, std::uint16_t& minute, std::uint16_t& second,
             std::uint16_t& hundredths) {
  const auto& start = CurrentMachine().startTimeHundredths;
  std::uint32_t t;
  if (start) {
    // A fixed start plus the emulated time keeps scripted runs reproducible.
    const auto elapsed = static_cast<std::uint64_t>(CurrentHost().Micros()) / 10000;
    t = static_cast<std::uint32_t>((*start + elapsed) % HundredthsPerDay);
  } else {
    t = RealHundredthsOfDay();
  }
  hundredths = static_cast<std::uint16_t>(t % 100);
  second = static_cast<std::uint16_t>(t / 100 % 60);
  minute = static_cast<std::uint16_t>(t / 6000 % 60);
  hour = static_cast<std::uint16_t>(t / 360000);
}
