// The names the game's sounds are played by: the two tunes and the three interface signals.
#pragma once

#include <cstdint>
#include <string>

enum class MusicName : std::int32_t { MainMusic = 0, Level1 = 1, WaveStart = 2, WaveFinish = 3, BuyItem = 4 };

// The name as it reads in the game's messages ("MainMusic", "Level1", ...); a value with no name
// reads as its number, so a bad value still shows what it was.
inline std::string MusicNameText(MusicName name) {
    switch (name) {
        case MusicName::MainMusic: return "MainMusic";
        case MusicName::Level1: return "Level1";
        case MusicName::WaveStart: return "WaveStart";
        case MusicName::WaveFinish: return "WaveFinish";
        case MusicName::BuyItem: return "BuyItem";
    }
    return std::to_string(static_cast<std::int32_t>(name));
}
