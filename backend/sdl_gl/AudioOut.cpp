// The sound device. For now the game is silent.
#include "backend/sdl_gl/AudioOut.h"

#include "engine/core/Log.h"

namespace backend {

AudioOut::~AudioOut() { Close(); }

bool AudioOut::Open() {
    engine::Log::Info("Sound is not played yet; the game is silent");
    return false;
}

void AudioOut::AfterFrame() {}

void AudioOut::Close() { device_ = 0; }

}  // namespace backend
