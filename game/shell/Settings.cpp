// The settings panel.
#include "game/shell/Settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/hud/DamagePopUp.h"

namespace {

constexpr float kVolumeWhenUnset = 0.5f;

// The stored volume, kept within 0..1; a damaged value reads as the default.
float StoredVolume() {
    const float stored = engine::PlayerPrefs::GetFloat("AudioLevel", kVolumeWhenUnset);
    if (!std::isfinite(stored)) return kVolumeWhenUnset;
    return std::clamp(stored, 0.0f, 1.0f);
}

}  // namespace

void Settings::Start() {
    tempAudio = StoredVolume();
    tempDamage = engine::PlayerPrefs::GetInt("DamageText", 0) == 1;
    // Showing the stored options is not a change by the player: nothing is told, nothing stored.
    if (audioLevel) audioLevel->SetValueWithoutNotify(tempAudio);
    if (damageText) damageText->SetIsOnWithoutNotify(tempDamage);
    optionsRead_ = true;
    // With the network reachable, a signed-in player's name and account buttons would be shown
    // here. The game has no sign-in yet, so the buttons stay as the scene set them.
}

void Settings::OnDisable() {
    if (!optionsRead_) return;
    engine::AudioListener::SetVolume(tempAudio);
    engine::PlayerPrefs::SetFloat("AudioLevel", tempAudio);
}

void Settings::SetAudioLevel() {
    if (audioLevel) tempAudio = audioLevel->value();
}

void Settings::SetDamageText() {
    if (!damageText) return;
    const bool on = damageText->isOn();
    engine::PlayerPrefs::SetInt("DamageText", on ? 1 : 0);
    DamagePopUp::disableDamageTextFromSetting = on;
}

void Settings::UnlinkGoogle() {
    // Signing out needs a signed-in account, and the game has no sign-in yet: nothing to do.
}
