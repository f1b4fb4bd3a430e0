// The game's sound table and the object that carries it.
#include "content/shell/AudioManagerContent.h"

#include "content/audio/SoundBank.h"
#include "engine/core/GameObject.h"
#include "game/shell/AudioManager.h"

namespace content {
namespace {

// The tunes sit under the signals so a wave's start or a purchase is heard over them.
constexpr float kMusicVolume = 0.45f;
constexpr float kCueVolume = 0.8f;
constexpr float kNormalPitch = 1.0f;
constexpr float kFlat = 0.0f;

SoundData Music(MusicName name) {
    return SoundData::Make(SoundBank::Instance().Clip(MusicNameText(name)), name, kMusicVolume, kNormalPitch, true,
                           kFlat);
}

SoundData Cue(MusicName name) {
    return SoundData::Make(SoundBank::Instance().Clip(MusicNameText(name)), name, kCueVolume, kNormalPitch, false,
                           kFlat);
}

}  // namespace

std::vector<SoundData> GameSoundTable() {
    return {Music(MusicName::MainMusic), Music(MusicName::Level1), Cue(MusicName::WaveStart),
            Cue(MusicName::WaveFinish), Cue(MusicName::BuyItem)};
}

AudioManager& PlaceAudioManager() {
    engine::GameObject* holder = engine::GameObject::Create("AudioManager");
    // The table is read when the manager starts, on the scene's first frame.
    auto* manager = holder->AddComponent<AudioManager>();
    manager->sounds = GameSoundTable();
    return *manager;
}

}  // namespace content
