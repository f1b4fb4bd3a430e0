// The notification banner's queue, its timing and its colours.
#include "game/hud/Notification.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {

// The messages that tell the player money is short show on the warning colour.
bool IsMoneyMessage(std::string_view text) {
    static constexpr std::string_view kMoneyMessages[] = {
        "Not enough Money to Build Turret",
        "Not enough Money to Upgrade Turret",
        "Not enough Money to Upgrade Effect",
        "Not enough Money to add new turret limit",
    };
    return std::find(std::begin(kMoneyMessages), std::end(kMoneyMessages), text) != std::end(kMoneyMessages);
}

}  // namespace

void Notification::Awake() {
    if (instance) return;
    instance = this;
    notificationTime = 3.0f;
}

void Notification::OnEnable() { UpdateManager::SubscribeToUpdate(MakeCallback<&Notification::EventUpdate>(this)); }

void Notification::OnDisable() {
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&Notification::EventUpdate>(this));
    // Switching the banner off stops the routine that would take the text down; the text stays
    // first in the queue and shows again once the banner is back, instead of blocking the queue.
    islock = false;
}

void Notification::ShowNotification(std::string_view info, float ShowTime) {
    if (std::find(notificationList.begin(), notificationList.end(), info) == notificationList.end()) {
        notificationList.emplace_back(info);
        if (std::isfinite(ShowTime)) {
            notificationTime = ShowTime;
        } else {
            engine::Log::Warning("Notification time for \"" + std::string(info) +
                                 "\" is not a number of seconds; it shows for the current time instead.");
        }
    }
    UpdateNotification();
}

void Notification::EventUpdate() {
    Xtime += engine::Time::deltaTime();
    if (Xtime > 0.1f) {
        Xtime = 0.0f;
        UpdateNotification();
    }
}

void Notification::UpdateNotification() {
    if (notificationList.empty() || islock) return;
    // A switched-off banner keeps its queue until it is back on.
    if (!gameObject().activeInHierarchy()) return;
    islock = true;
    if (IsMoneyMessage(notificationList.front())) SetBackground(colors[1]);
    if (animator) {
        animator->SetBool("isClose", false);
        animator->SetBool("isOpen", true);
    }
    if (notificationText) notificationText->text = notificationList.front();
    StartCoroutine(DeleteNotification(notificationTime));
}

engine::Routine Notification::DeleteNotification(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    if (!notificationList.empty()) notificationList.erase(notificationList.begin());
    if (animator) {
        animator->SetBool("isOpen", false);
        animator->SetBool("isClose", true);
    }
    SetBackground(colors[0]);
    islock = false;
}

void Notification::SetBackground(const engine::Color& colour) {
    if (image) image->color = colour.ToVector4();
}
