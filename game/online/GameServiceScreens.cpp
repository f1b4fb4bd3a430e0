// Answering the game service's requests for a screen.
#include "game/online/GameServiceScreens.h"

#include "engine/core/GameObject.h"
#include "game/online/OnlineServiceLookup.h"

// Subscribes to the game service's screen requests and shows the achievements panel when that
// screen is asked for; other screens are ignored. Destruction ends the subscription.
void GameServiceScreens::Start() {
    std::shared_ptr<services::GameService> service = online::FindGameService();
    if (!service) return;
    service_ = service;
    engine::Ref<GameServiceScreens> self(this);
    subscription_ = service->screenRequested().Subscribe([self](const services::GameServiceScreen& screen) {
        GameServiceScreens* owner = self.Get();
        if (!owner || screen != services::GameServiceScreen::Achievements) return;
        if (engine::GameObject* panel = owner->achievementsPanel.Get()) panel->SetActive(true);
    });
}

void GameServiceScreens::OnDestroy() {
    // The service is held weakly and may already be gone; a subscription of 0 means there is
    // nothing to end.
    if (std::shared_ptr<services::GameService> service = service_.lock(); service && subscription_ != 0)
        service->screenRequested().Unsubscribe(subscription_);
    subscription_ = 0;
}
