// audio_output.cpp: the SDL audio device and its callback.
#include "platform/sdl/audio_output.h"

#include "audio/mixer.h"
#include "scene/log.h"
#include "scene/prefs.h"

namespace platform::sdl {

// Runs the sound device: SDL calls back for samples, and the callback passes the request on to the
// mixer. open() closes whatever was open, starts the audio subsystem, opens the device and
// unpauses it last; a failure on the way is logged and leaves the object closed. close() can be
// called repeatedly, even when nothing is open. The mixer is borrowed, and its pointer is set
// before the device exists because the callback uses it unchecked.
int stored_buffer_frames(const scene::Prefs& prefs) {
  if (!prefs.has(kAudioBufferKey)) return AudioOutput::kDefaultBufferFrames;
  // The fallback -1 is no valid size, so it ends in the warning and the default.
  const int v = prefs.get_int(kAudioBufferKey, -1);
  if (AudioOutput::valid_buffer_frames(v)) return v;
  scene::log().warning("desktop.audio_buffer", std::string("the stored audio buffer (") + kAudioBufferKey +
                                                   ") is not 128, 256 or 512 frames: " +
                                                   std::to_string(AudioOutput::kDefaultBufferFrames) + " are used");
  return AudioOutput::kDefaultBufferFrames;
}

bool AudioOutput::open(audio::Mixer& mixer, int buffer_frames) {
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
  // An invalid request such as 300 becomes 256.
  want.samples = static_cast<Uint16>(valid_buffer_frames(buffer_frames) ? buffer_frames : kDefaultBufferFrames);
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
  have_frames_ = have.samples;
  have_rate_ = have.freq;
  scene::log().info("desktop.audio", "sound through " + driver_ + ", " + std::to_string(have.freq) + " Hz, " +
                                         std::to_string(have.samples) + "-frame buffers");
  // SDL opens a device paused, so callbacks start only here.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioOutput::close() {
  // Must come before mixer_ is cleared, or a running callback would follow a null pointer.
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback in progress
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
  mixer_ = nullptr;
  driver_.clear();
  have_frames_ = have_rate_ = 0;
}

void AudioOutput::callback(void* self, Uint8* stream, int bytes) {
  auto* out = static_cast<AudioOutput*>(self);
  // A stereo float frame takes 8 bytes, so 2048 bytes are 256 frames.
  int frames = bytes / static_cast<int>(sizeof(float) * kChannels);
  out->mixer_->mix(reinterpret_cast<float*>(stream), frames, kChannels);
}

}  // namespace platform::sdl
