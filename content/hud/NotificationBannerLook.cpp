// Growing the banner in and out with its animator's open and close bools.
#include "content/hud/NotificationBannerLook.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/session/UpdateManager.h"

namespace content {

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

// Scales the banner's object towards 1 or 0 from an update callback that is subscribed while the
// component is enabled.
void NotificationBannerLook::OnEnable() {
    UpdateManager::SubscribeToUpdate(MakeCallback<&NotificationBannerLook::EventUpdate>(this));
}

void NotificationBannerLook::OnDisable() {
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&NotificationBannerLook::EventUpdate>(this));
}

void NotificationBannerLook::EventUpdate() {
    if (!animator) return;
    // With both bools set, isClose wins and the banner shrinks.
    const float target = animator->GetBool("isOpen") && !animator->GetBool("isClose") ? 1.0f : 0.0f;
    // At 0.2 seconds, a deltaTime of 0.02 gives a step of 0.1. The 0.01 floor keeps a zero
    // duration from dividing by zero.
    const float step = engine::Time::deltaTime() / std::max(seconds, 0.01f);
    const float now = transform().localScale().x;
    // The min and max stop the last step from overshooting the target.
    const float next = now < target ? std::min(target, now + step) : std::max(target, now - step);
    transform().SetLocalScale(engine::Vector3(next));
}

}  // namespace content
