// The game's one music and interface-sound player. It lives across scene changes: the first scene
// that holds one keeps it for the whole run, and the copies later scenes bring remove themselves.
// When it starts it makes a sound player for each entry of its table, applies the player's saved
// volume and starts the menu tune; the level and the HUD then ask it for sounds by name.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/shell/MusicName.h"
#include "game/shell/SoundData.h"

class AudioManager : public engine::Component {
public:
    static inline engine::Ref<AudioManager> Instance;
    // The store key of the master volume the settings panel saves.
    static constexpr std::string_view kAudioLevelKey = "AudioLevel";

    std::vector<SoundData> sounds;

    // Plays the first entry named `name` from its start; "Sound: <name> not found!" is warned when
    // the table has none.
    void PlaySound(MusicName name);
    // Stops the first entry named `name`; the same warning when the table has none.
    void StopSound(MusicName name);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The entry's player, or null with a warning saying why.
    engine::AudioSource* SourceOf(MusicName name);
    void MakeSources();
};
