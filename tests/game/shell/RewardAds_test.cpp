// The reward offer: opening it stops the game clock; either answer closes it, takes the reward
// button away and brings back the chosen speed; accepting online restores 40 Core health.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/shell/RewardAds.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

enum class Answer { Accept, Decline };

struct OfferCase {
    const char* name;
    Answer answer;
    bool online;
    bool withAds;
    // The full 40 would take 70 to 110, so the restored case ends at the maximum of 100.
    float healthAfter;  // from 70 of 100
};

void PrintTo(const OfferCase& c, std::ostream* out) { *out << c.name; }

class RewardOfferTest : public shelltest::ShellTest, public ::testing::WithParamInterface<OfferCase> {
protected:
    // The animator and its two parameters are in place before the controller is added, so they
    // exist by the time the core takes damage.
    ShelterController* PlaceCore() {
        engine::GameObject* core = engine::GameObject::Create("Core");
        core->SetTag("Core");
        auto* animator = core->AddComponent<engine::Animator>();
        animator->AddParameter("takeDamage", engine::AnimatorParameterType::Trigger);
        animator->AddParameter("isDestroy", engine::AnimatorParameterType::Bool);
        return core->AddComponent<ShelterController>();
    }
    Notification* PlaceBanner() {
        auto* banner = engine::GameObject::Create("Notification")->AddComponent<Notification>();
        // Assigned before the test's first frame, so the banner starts with its text in place.
        banner->notificationText = engine::GameObject::Create("Text")->AddComponent<engine::Text>();
        return banner;
    }
};

TEST_P(RewardOfferTest, EitherAnswerResumesTheChosenSpeed) {
    const OfferCase c = GetParam();
    // Both switches are set before Open: the scene builder reads withAds while it builds.
    shelltest::withAds = c.withAds;
    engine::Application::SetNetworkReachable(c.online);
    Open(shelltest::kSurvival);
    ShelterController* core = PlaceCore();
    Notification* banner = PlaceBanner();
    engine::GameObject* button = engine::GameObject::Create("RewardedAdButton");
    engine::GameObject* panel = engine::GameObject::Create("RewardOfferPanel");
    // Closed before the component is added, so the offer starts out hidden and Open has to show
    // the panel itself.
    panel->SetActive(false);
    auto* offer = panel->AddComponent<RewardAds>();
    offer->offerButton = button;
    Frame();
    // Takes the core from 100 to 70, leaving room for a reward to be seen.
    core->TakeDamage(30);
    // Only the chosen speed is set, not the clock. The 1.9 checked at the end can therefore come
    // only from the answer putting tempTimeScale back.
    Core::GameManager::Instance->tempTimeScale = 1.9f;

    offer->Open();
    EXPECT_TRUE(panel->activeSelf());
    // Checked before any frame runs, so Open itself must stop the clock.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "the clock stands still while the offer is open";
    if (c.answer == Answer::Accept) offer->UserChoseToWatchAd();
    if (c.answer == Answer::Decline) offer->ButtonNo();
    // Gives the answer half a second to take full effect before the results are read.
    engine->RunFor(0.5);

    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(button->activeSelf()) << "the offer is made once";
    EXPECT_EQ(engine::Time::timeScale(), 1.9f);
    EXPECT_EQ(core->currentHealth, c.healthAfter);
    const auto& queued = banner->notificationList;
    const bool told = std::find(queued.begin(), queued.end(), "Core health increased.") != queued.end();
    // Ties the message to the health in both directions: it must be queued when health rose above
    // 70 and must be absent when it did not.
    EXPECT_EQ(told, c.healthAfter > 70.0f);
}

// Accepting restores health only with both a connection and the ad component. Each is removed in
// turn, and declining is tried with both present; in those three cases the clock, panel and button
// must still end up the same as after a reward.
INSTANTIATE_TEST_SUITE_P(
    Answers, RewardOfferTest,
    ::testing::Values(OfferCase{"AcceptOnlineRestoresHealth", Answer::Accept, true, true, 100.0f},
                      OfferCase{"AcceptOfflineGivesNoHealth", Answer::Accept, false, true, 70.0f},
                      OfferCase{"AcceptWithoutAdComponentGivesNoHealth", Answer::Accept, true, false, 70.0f},
                      OfferCase{"DeclineGivesNoHealth", Answer::Decline, true, true, 70.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
