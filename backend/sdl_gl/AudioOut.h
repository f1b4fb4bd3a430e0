// The sound device: the engine's mixer fills an SDL audio device, 48 kHz stereo. With no device
// the game goes on silent.
#pragma once

#include <cstdint>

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
    // Called once per frame on the main thread, after the engine's frame.
    void AfterFrame();
    void Close();
    bool isOpen() const { return device_ != 0; }

private:
    std::uint32_t device_ = 0;
};

}  // namespace backend
