// The listener component and the game-wide volume and pause, kept by the engine's mixer.
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Connects the listener component and the static sound switches to the engine's AudioMixer, which
// holds the values and the list of listeners. Setters go through Mixer, which warns and returns
// null when no engine is running, so the call then changes nothing. Getters look the mixer up
// quietly and fall back to full volume and not paused.
AudioMixer* Mixer(const char* what) {
    if (Engine* engine = Engine::TryCurrent()) return &engine->Service<AudioMixer>();
    Log::Warning(std::string("AudioListener: no engine is running; ") + what + " is ignored.");
    return nullptr;
}

}  // namespace

float AudioListener::volume() {
    Engine* engine = Engine::TryCurrent();
    AudioMixer* mixer = engine ? engine->FindService<AudioMixer>() : nullptr;
    return mixer ? mixer->masterVolume() : 1.0f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioMixer* mixer = Mixer("the volume")) mixer->SetMasterVolume(volume);
}

bool AudioListener::pause() {
    Engine* engine = Engine::TryCurrent();
    AudioMixer* mixer = engine ? engine->FindService<AudioMixer>() : nullptr;
    return mixer && mixer->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioMixer* mixer = Mixer("the pause")) mixer->SetPaused(paused);
}

void AudioListener::OnEnable() {
    Engine::Current().Service<AudioMixer>().AddListener(this);
    registered_ = true;
}

void AudioListener::Leave() {
    if (!registered_) return;
    // Cleared before the removal, so OnDisable followed by OnDestroy unregisters once.
    registered_ = false;
    // The engine or its mixer may already be gone here, and then there is no list to leave.
    if (Engine* engine = Engine::TryCurrent())
        if (auto* mixer = engine->FindService<AudioMixer>()) mixer->RemoveListener(this);
}

void AudioListener::OnDisable() { Leave(); }

void AudioListener::OnDestroy() { Leave(); }

}  // namespace engine
