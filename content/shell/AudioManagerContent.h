// The audio manager every scene carries, with the game's sound table: the menu and level tunes
// and the wave and purchase signals.
#pragma once

#include <vector>

#include "game/shell/SoundData.h"

class AudioManager;

namespace content {

// The five sounds of the table, made from the game's sound bank.
std::vector<SoundData> GameSoundTable();

// Places the audio manager with the game's sound table. Place it before the level's information,
// so its players exist when the level switches to its own tune. The first scene of a run keeps
// it; later scenes' copies remove themselves.
AudioManager& PlaceAudioManager();

}  // namespace content
