// audio_output.cpp: the SDL audio device and its callback.
#include "platform/sdl/audio_output.h"

#include "audio/mixer.h"
#include "scene/log.h"

namespace platform::sdl {

bool AudioOutput::open(audio::Mixer& mixer) {
  close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    scene::log().warning("desktop.no_audio", std::string("no sound: SDL audio did not start: ") + SDL_GetError());
    return false;
  }
  subsystem_ = true;
  mixer_ = &mixer;
  SDL_AudioSpec want{}, have{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = kBufferFrames;
  want.callback = &AudioOutput::callback;
  want.userdata = this;
  // No changes allowed: SDL converts to the device's format if it must, so
  // the mixer always sees what it was made for.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    scene::log().warning("desktop.no_audio", std::string("no sound: no audio device opened: ") + SDL_GetError());
    close();
    return false;
  }
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  scene::log().info("desktop.audio", "sound through " + driver_ + ", " + std::to_string(have.freq) + " Hz, " +
                                         std::to_string(have.samples) + "-frame buffers");
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
  mixer_ = nullptr;
  driver_.clear();
}

void AudioOutput::callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  out->mixer_->mix(reinterpret_cast<float*>(stream), frames, kChannels);
}

}  // namespace platform::sdl
