// One entry of the audio manager's sound table: a clip, the name it is played by, how its player
// sounds (volume, pitch, loop, how positional), and the player made for it when the manager starts.
#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "game/shell/MusicName.h"

struct SoundData {
    static constexpr float kMinVolume = 0.0f;
    static constexpr float kMaxVolume = 1.0f;
    static constexpr float kMinPitch = -3.0f;
    static constexpr float kMaxPitch = 3.0f;
    static constexpr float kMinBlend = 0.0f;
    static constexpr float kMaxBlend = 1.0f;

    std::shared_ptr<const engine::AudioClip> clip;
    MusicName soundName = MusicName::MainMusic;
    // [Limits: 0..1]
    float volume = 1.0f;
    // [Limits: -3..3]
    float pitch = 1.0f;
    bool loop = false;
    // 0 flat, 1 fully positional [Limits: 0..1].
    float blend = 0.0f;
    // Made by the audio manager when it starts; none before.
    engine::Ref<engine::AudioSource> source;

    // A record filled within its limits: a value outside is clamped (a NaN takes the field's
    // default) with a warning naming the sound and the field.
    static SoundData Make(std::shared_ptr<const engine::AudioClip> clip, MusicName soundName, float volume,
                          float pitch, bool loop, float blend);
};
