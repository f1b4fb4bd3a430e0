// The breathing pulse and the page cycling of a widget.
#include "game/hud/UI_Animate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {

// scaleChange is given per 1/20 s.
constexpr float kStepsPerSecond = 20.0f;

}  // namespace

void UI_Animate::Awake() { localTransform = &transform(); }

void UI_Animate::OnEnable() { UpdateManager::SubscribeToUpdate(MakeCallback<&UI_Animate::EventUpdate>(this)); }

void UI_Animate::OnDisable() { UpdateManager::UnsubscribeFromUpdate(MakeCallback<&UI_Animate::EventUpdate>(this)); }

void UI_Animate::Start() {
    maxLimit = 1.2f;
    minLimit = 1.0f;
    scaleChange = {0.01f, 0.005f, 0.0f};
    if (!CombinationList.empty()) ShowOnly(0);
}

void UI_Animate::EventUpdate() {
    if (!localTransform) return;
    engine::Transform& own = *localTransform;
    const engine::Vector3 step = scaleChange * kStepsPerSecond * engine::Time::deltaTime();
    if (firstLock) {
        own.SetLocalScale(own.localScale() + step);
        if (own.localScale().x >= maxLimit) {
            firstLock = false;
            secontLock = true;
        }
    }
    // Also on the frame that just turned: the pulse never rests at the top.
    if (secontLock) {
        own.SetLocalScale(own.localScale() - step);
        if (own.localScale().x <= minLimit) {
            secontLock = false;
            firstLock = true;
        }
    }
}

void UI_Animate::Next() {
    next += 1;
    if (next >= static_cast<std::int32_t>(CombinationList.size())) next = 0;
    // With no pages there is nothing to show.
    if (!CombinationList.empty()) ShowOnly(next);
}

void UI_Animate::ShowOnly(std::int32_t page) {
    for (const engine::Ref<engine::GameObject>& each : CombinationList)
        if (each) each->SetActive(false);
    const engine::Ref<engine::GameObject>& shown = CombinationList[static_cast<std::size_t>(page)];
    if (shown) shown->SetActive(true);
}
