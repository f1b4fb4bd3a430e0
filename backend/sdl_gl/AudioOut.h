// The sound device: the engine's mixer fills an SDL audio device, 48 kHz stereo. With no device
// the game goes on silent.
#pragma once

#include <cstdint>

namespace engine {
class AudioMixer;
}

namespace backend {

class AudioOut {
public:
    static constexpr int kSampleRate = 48000;

    AudioOut() = default;
    ~AudioOut();
    AudioOut(const AudioOut&) = delete;
    AudioOut& operator=(const AudioOut&) = delete;

    // Opens the default device and starts feeding it from the running engine's mixer. False, after
    // one information line, when there is no device: the game then goes on silent.
    bool Open();
    // Called once per frame on the main thread, after the engine's frame: a device that went away
    // (unplugged) is closed with one information line, and the game goes on silent.
    void AfterFrame();
    // Stops the device; call it before the engine that feeds it is torn down.
    void Close();
    bool isOpen() const { return device_ != 0; }

private:
    bool OpenDevice();

    std::uint32_t device_ = 0;
    engine::AudioMixer* mixer_ = nullptr;  // read by the device's thread while open
    bool ownsAudioSubsystem_ = false;
};

}  // namespace backend
