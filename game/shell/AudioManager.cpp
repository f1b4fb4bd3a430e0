// Keeping one sound player for the whole run, making its players and playing sounds by name.
#include "game/shell/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

// The saved volume would otherwise take effect only when the settings panel closes, and every
// run would start at full volume whatever the player chose.
void ApplySavedVolume() {
    if (!engine::PlayerPrefs::HasKey(AudioManager::kAudioLevelKey)) return;
    const float saved =
        engine::PlayerPrefs::GetFloat(AudioManager::kAudioLevelKey, std::numeric_limits<float>::quiet_NaN());
    // Tested before the clamp, since std::clamp hands NaN back unchanged and it would reach the
    // listener.
    if (!std::isfinite(saved)) {
        engine::Log::Warning("Sound: the saved volume is not a number; the volume stays " +
                             std::to_string(engine::AudioListener::volume()) + ".");
        return;
    }
    // A stored 1.7 becomes 1 and a negative value becomes 0.
    engine::AudioListener::SetVolume(std::clamp(saved, 0.0f, 1.0f));
}

}  // namespace

// The first live instance wins. A later copy destroys its whole game object, along with any other
// component on it.
void AudioManager::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

// The order matters: the volume is set before anything sounds, and the players must exist before
// PlaySound, which would otherwise only log a warning.
void AudioManager::Start() {
    if (Instance.Get() != this) return;  // a later copy on its way out
    ApplySavedVolume();
    MakeSources();
    PlaySound(MusicName::MainMusic);
}

void AudioManager::OnDestroy() {
    // A later copy being destroyed must not clear the reference to the surviving manager.
    if (Instance.Get() == this) Instance = nullptr;
}

void AudioManager::MakeSources() {
    // Taken by reference so that the new player is stored in the table itself, where SourceOf
    // looks for it. The settings are copied once, so later changes to a record do not reach its
    // player.
    for (SoundData& record : sounds) {
        auto* player = gameObject().AddComponent<engine::AudioSource>();
        player->playOnAwake = false;
        player->clip = record.clip;
        player->volume = record.volume;
        player->pitch = record.pitch;
        player->loop = record.loop;
        player->spatialBlend = record.blend;
        record.source = player;
    }
}

// Among entries sharing a name the first is used. Null means either no such entry or an entry
// whose player is not there, and each case logs its own warning, so callers simply skip the sound.
engine::AudioSource* AudioManager::SourceOf(MusicName name) {
    const auto found = std::find_if(sounds.begin(), sounds.end(),
                                    [name](const SoundData& record) { return record.soundName == name; });
    if (found == sounds.end()) {
        engine::Log::Warning("Sound: " + MusicNameText(name) + " not found!");
        return nullptr;
    }
    engine::AudioSource* player = found->source.Get();
    if (!player) engine::Log::Warning("Sound: " + MusicNameText(name) + " has no player until the audio manager starts.");
    return player;
}

void AudioManager::PlaySound(MusicName name) {
    if (engine::AudioSource* player = SourceOf(name)) player->Play();
}

void AudioManager::StopSound(MusicName name) {
    if (engine::AudioSource* player = SourceOf(name)) player->Stop();
}
