/*
 * Gathers the recipes of four sound families and synthesises each clip when it is first asked for.
 * The recipes and the made clips run in parallel by index, so a name found in one gives the place
 * in the other. MakeAll bypasses the stored clips and makes a fresh set.
 */
#include "content/audio/SoundBank.h"

#include "content/audio/GameCues.h"
#include "content/audio/Tunes.h"
#include "content/audio/WeaponSounds.h"
#include "content/audio/ZombieVoices.h"
#include "engine/core/Log.h"

namespace content {

namespace {

std::vector<SoundRecipe> AllRecipes() {
    std::vector<SoundRecipe> all;
    for (auto family : {WeaponSoundRecipes, ZombieVoiceRecipes, GameCueRecipes, TuneRecipes})
        for (SoundRecipe& recipe : family()) all.push_back(std::move(recipe));
    return all;
}

}  // namespace

// made_ takes its size from recipes_, so the class must declare recipes_ first.
SoundBank::SoundBank() : recipes_(AllRecipes()), made_(recipes_.size()) {}

SoundBank& SoundBank::Instance() {
    static SoundBank bank;
    return bank;
}

std::vector<std::shared_ptr<const engine::AudioClip>> SoundBank::MakeAll() {
    std::vector<std::shared_ptr<const engine::AudioClip>> all;
    for (const SoundRecipe& recipe : AllRecipes()) all.push_back(recipe.make());
    return all;
}

std::shared_ptr<const engine::AudioClip> SoundBank::Clip(std::string_view name) {
    // Held during synthesis too, so two threads asking for one sound don't both make it.
    std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < recipes_.size(); ++i) {
        if (recipes_[i].name != name) continue;
        if (!made_[i]) made_[i] = recipes_[i].make();
        return made_[i];
    }
    engine::Log::Error("Sound '" + std::string(name) + "' is not in the game's sounds.");
    return nullptr;
}

std::vector<std::string> SoundBank::names() const {
    std::vector<std::string> names;
    for (const SoundRecipe& recipe : recipes_) names.push_back(recipe.name);
    return names;
}

}  // namespace content
