// A sound table of short tones, one per name, and a look at which of its sounds are playing.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "game/shell/AudioManager.h"

namespace audiotest {

inline const std::vector<MusicName> kEveryName{MusicName::MainMusic, MusicName::Level1, MusicName::WaveStart,
                                              MusicName::WaveFinish, MusicName::BuyItem};

// An audio manager whose table holds a one-second tone for each of `names`; it starts on the
// next frame.
inline AudioManager* MakeAudioManager(const std::vector<MusicName>& names = kEveryName) {
    auto* manager = engine::GameObject::Create("AudioManager")->AddComponent<AudioManager>();
    float hertz = 220.0f;
    for (MusicName name : names) {
        manager->sounds.push_back(
            SoundData::Make(engine::AudioClip::Tone(MusicNameText(name), hertz, 1.0f), name, 0.5f, 1.0f, true, 0.0f));
        hertz *= 1.5f;
    }
    return manager;
}

// The names of the table's entries whose players sound, in table order.
inline std::vector<std::string> Playing(const AudioManager& manager) {
    std::vector<std::string> playing;
    for (const SoundData& record : manager.sounds)
        if (record.source && record.source->isPlaying()) playing.push_back(MusicNameText(record.soundName));
    return playing;
}

inline void StopEverySound(const AudioManager& manager) {
    for (const SoundData& record : manager.sounds)
        if (record.source) record.source->Stop();
}

}  // namespace audiotest
