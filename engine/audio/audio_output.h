#pragma once
// Where a mixer's sound goes. Voice timing is the mixer's own in every case, so all outputs
// start, loop and end voices at the same moments.
namespace engine {

enum class AudioOutput {
  // No device and no sound: a clock only. Headless runs and most tests.
  Silent,
  // The system's default sound device through OpenAL. Falls back to Silent, with a log line,
  // when no device opens.
  Device,
  // OpenAL rendering into memory (stereo float, AudioMixer::LOOPBACK_FREQUENCY Hz), read with
  // AudioMixer::RenderLoopback. Needs no sound card; falls back to Silent if OpenAL lacks it.
  Loopback,
};

}  // namespace engine
