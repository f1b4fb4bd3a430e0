// The sound device. SDL calls FillFromMixer on its own thread; the mixer is made for that (it
// reads only the snapshot the game thread hands over at the end of each frame), so the callback
// touches nothing else of the game.
#include "backend/sdl_gl/AudioOut.h"

#include <SDL.h>

#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace backend {
namespace {

constexpr int kChannels = 2;
constexpr Uint16 kBufferFrames = 1024;  // about 21 ms at 48 kHz

void FillFromMixer(void* mixer, Uint8* stream, int bytes) {
    const int frames = bytes / static_cast<int>(kChannels * sizeof(float));
    static_cast<engine::AudioMixer*>(mixer)->Mix(reinterpret_cast<float*>(stream), frames, AudioOut::kSampleRate);
}

void SaySilent(const std::string& reason) {
    engine::Log::Info("No sound device (" + reason + "); the game goes on silent");
}

}  // namespace

AudioOut::~AudioOut() { Close(); }

bool AudioOut::Open() {
    if (isOpen()) return true;
    engine::Engine* engine = engine::Engine::TryCurrent();
    if (engine == nullptr) {
        engine::Log::Error("Sound: no engine is running to feed the sound device");
        return false;
    }
    mixer_ = &engine->Service<engine::AudioMixer>();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        SaySilent(SDL_GetError());
        mixer_ = nullptr;
        return false;
    }
    ownsAudioSubsystem_ = true;
    if (!OpenDevice()) {
        SaySilent(SDL_GetError());
        Close();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

// Asks for 48 kHz stereo float exactly; SDL converts when the hardware wants something else, so
// the mixer always mixes at the rate it is told.
bool AudioOut::OpenDevice() {
    SDL_AudioSpec wanted{};
    wanted.freq = kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = kChannels;
    wanted.samples = kBufferFrames;
    wanted.callback = FillFromMixer;
    wanted.userdata = mixer_;
    SDL_AudioSpec obtained{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
    return device_ != 0;
}

void AudioOut::AfterFrame() {
    if (!isOpen() || SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED) return;
    engine::Log::Info("The sound device was lost; the game goes on silent");
    Close();
}

void AudioOut::Close() {
    if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a callback that is running
    device_ = 0;
    mixer_ = nullptr;
    if (ownsAudioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    ownsAudioSubsystem_ = false;
}

}  // namespace backend
