// The settings panel.
#include "game/shell/Settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/hud/DamagePopUp.h"
#include "game/online/FirebaseManager.h"
#include "services/registry/OnlineServices.h"

namespace {

constexpr float kVolumeWhenUnset = 0.5f;

// The stored volume, kept within 0..1; a damaged value reads as the default.
float StoredVolume() {
    const float stored = engine::PlayerPrefs::GetFloat("AudioLevel", kVolumeWhenUnset);
    if (!std::isfinite(stored)) return kVolumeWhenUnset;
    return std::clamp(stored, 0.0f, 1.0f);
}

bool NetworkReachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

// The authentication service, when the online services were started.
services::Authentication* Auth() {
    services::OnlineServices* online = services::OnlineServices::Find();
    return online ? online->auth.get() : nullptr;
}

// Whether the authentication service has someone signed in (it is asked, not the manager).
bool SignedIn() {
    services::Authentication* auth = Auth();
    return auth && auth->currentUser();
}

// An unusable account button keeps its place, its caption faded.
void SetUsable(const engine::Ref<engine::Button>& button, bool usable) {
    engine::Button* target = button.Get();
    if (!target) return;
    target->interactable = usable;
    if (auto* caption = target->gameObject().GetComponentInChildren<engine::Text>()) caption->color.a = usable ? 1.0f : 0.5f;
}

}  // namespace

void Settings::Start() {
    tempAudio = StoredVolume();
    tempDamage = engine::PlayerPrefs::GetInt("DamageText", 0) == 1;
    // Showing the stored options is not a change by the player: nothing is told, nothing stored.
    if (audioLevel) audioLevel->SetValueWithoutNotify(tempAudio);
    if (damageText) damageText->SetIsOnWithoutNotify(tempDamage);
    optionsRead_ = true;
    if (!NetworkReachable()) return;
    const bool signedIn = SignedIn();
    SetUsable(_button_NickName, signedIn);
    SetUsable(_button_Unlink, signedIn);
    if (!signedIn) return;
    // The name the record holds: the nickname, or the given name when there is none yet.
    FirebaseManager* online = FirebaseManager::Instance.Get();
    if (!online || !userNameText) return;
    std::optional<std::string> name = online->GetDataToDataBase(DatabaseType::Users, DatabaseSubType::NickName);
    if (!name || name->empty()) name = online->GetDataToDataBase(DatabaseType::Users, DatabaseSubType::GivenName);
    userNameText->text = name.value_or("");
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
    if (!NetworkReachable() || !SignedIn()) return;
    if (userNameText) userNameText->text.clear();
    if (FirebaseManager* online = FirebaseManager::Instance.Get()) {
        online->SignOutFromGoogle();
    } else if (services::Authentication* auth = Auth()) {
        auth->SignOut();
    }
}
