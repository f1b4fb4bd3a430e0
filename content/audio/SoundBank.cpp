#include "content/audio/SoundBank.h"

#include <string>

#include "content/audio/GameCues.h"
#include "content/audio/Tunes.h"
#include "content/audio/WeaponSounds.h"
#include "content/audio/ZombieVoices.h"
#include "engine/core/Log.h"

namespace content {

const SoundBank& SoundBank::Instance() {
    static const SoundBank bank;
    return bank;
}

std::vector<std::shared_ptr<const engine::AudioClip>> SoundBank::MakeAll() {
    std::vector<std::shared_ptr<const engine::AudioClip>> all;
    for (auto family : {MakeWeaponSounds, MakeZombieVoices, MakeGameCues, MakeTunes})
        for (auto& clip : family()) all.push_back(std::move(clip));
    return all;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Clip(std::string_view name) const {
    for (const auto& clip : clips_)
        if (clip->name() == name) return clip;
    engine::Log::Error("Sound '" + std::string(name) + "' is not in the game's sounds.");
    return nullptr;
}

}  // namespace content
