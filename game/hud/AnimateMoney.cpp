// The money pop's running totals, its text and colours, and when it opens and closes.
#include "game/hud/AnimateMoney.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {

// Seconds of quiet after the last change before the box closes.
constexpr float kOpenSeconds = 3.0f;
// Seconds between two close checks.
constexpr float kCheckInterval = 0.5f;

}  // namespace

void AnimateMoney::OnEnable() { UpdateManager::SubscribeToUpdate(MakeCallback<&AnimateMoney::EventUpdate>(this)); }

void AnimateMoney::OnDisable() {
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&AnimateMoney::EventUpdate>(this));
}

void AnimateMoney::Start() {
    if (!animateMoney) animateMoney = GetComponent<engine::Animator>();
}

void AnimateMoney::StartAnimateMoney(float value) {
    // NaN or infinity would stay in totalValue through every later gain until the box closes, so
    // it is turned away before the box opens.
    if (!std::isfinite(value)) {
        engine::Log::Warning("The money pop was given a gain that is not a number; it keeps showing " +
                             engine::TextFormat::General(totalValue) + ".");
        return;
    }
    Open();
    totalValue += value;
    if (MoneyText) MoneyText->text = "$ " + engine::TextFormat::General(totalValue);
    SetBackground(colors[0]);
}

void AnimateMoney::StartAnimateMoneyLoseMoney(int value) {
    Open();
    // Gains and spendings keep separate sums but share one text: 50 earned, 30 spent, then 10
    // earned shows 50, -30, then 60.
    totalLoseValue += value;
    if (MoneyText) MoneyText->text = "$ -" + std::to_string(totalLoseValue);
    SetBackground(colors[1]);
}

void AnimateMoney::Open() {
    duration = kOpenSeconds;
    isStart = true;
    // While the box is open only its clock is renewed; the animator is not set again.
    if (isLock) return;
    if (animateMoney) {
        animateMoney->SetBool("isAnimate", true);
        animateMoney->SetBool("isClose", false);
    }
    isLock = true;
}

void AnimateMoney::EventUpdate() {
    const float step = engine::Time::deltaTime();
    Xtime += step;
    duration -= step;
    // A check can fall up to about half a second after duration runs out, so the box closes
    // roughly 3 to 3.5 s after the last change.
    if (Xtime > kCheckInterval) {
        Xtime = 0.0f;
        UpdateCloseAnimateMoney();
    }
}

void AnimateMoney::UpdateCloseAnimateMoney() {
    if (duration >= 0.0f || !isStart) return;
    // isStart stays true after the first closing, so later checks pass the line above even with
    // the box closed; isLock keeps them from setting the animator again.
    if (isLock && animateMoney) {
        animateMoney->SetBool("isAnimate", false);
        animateMoney->SetBool("isClose", true);
    }
    isLock = false;
    // The next window starts counting from nothing.
    totalValue = 0.0f;
    totalLoseValue = 0;
}

void AnimateMoney::SetBackground(const engine::Color& colour) {
    if (bg_image) bg_image->color = colour.ToVector4();
}
