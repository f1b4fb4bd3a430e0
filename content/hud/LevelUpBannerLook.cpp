// Showing the level-up line while the level-up plays.
#include "content/hud/LevelUpBannerLook.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/session/UpdateManager.h"

namespace content {

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

void LevelUpBannerLook::OnEnable() {
    UpdateManager::SubscribeToUpdate(MakeCallback<&LevelUpBannerLook::EventUpdate>(this));
}

// Names the same method and object as OnEnable, so the removal matches that subscription.
void LevelUpBannerLook::OnDisable() {
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&LevelUpBannerLook::EventUpdate>(this));
}

void LevelUpBannerLook::EventUpdate() {
    engine::GameObject* line = banner.Get();
    if (!animator || line == nullptr) return;
    const bool show = animator->IsInState("LevelUp");
    // Switches the line only when its state differs from the wanted one, so frames without a
    // change make no activation call.
    if (line->activeSelf() != show) line->SetActive(show);
}

}  // namespace content
