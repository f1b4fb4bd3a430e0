// The built-in player's taps on the HUD and in the effect shop.
#include <gtest/gtest.h>

#include "content/building/EffectShopContent.h"
#include "content/hud/GameHudContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/building/UpgadeShop.h"
#include "game/hud/UIManager.h"
#include "game/session/SessionRecord.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using Core::GameManager;
using Core::GameType;

// The fixture adds to SessionTest the two screens the player taps, the player itself and the
// session's record. All four live in statics that outlast a test, so each test starts by emptying
// them.
class AutoPlayerTest : public sessiontest::SessionTest {
protected:
    // The base set-up runs first, then the singletons left by an earlier test are dropped, so a
    // test that places no shop or HUD cannot find an old one.
    void SetUp() override {
        SessionTest::SetUp();
        UIManager::Instance.Reset();
        UpgadeShop::Instance.Reset();
        AutoPlayer::instance.Reset();
        SessionRecord::Reset();
    }
    void TearDown() override {
        SessionRecord::Reset();
        SessionTest::TearDown();
    }
    // The strategy keeps its default here. A test that wants another one assigns it to the
    // returned component before it runs the engine again.
    static AutoPlayer* StartPlayer() { return engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>(); }
};

class AutoPlayerStartTest : public AutoPlayerTest, public ::testing::WithParamInterface<AutoPlayStrategy> {};

TEST_P(AutoPlayerStartTest, ItPressesTheStartWaveButtonWhenItComesIn) {
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10)});
    content::PlaceGameHud(*manager);
    // Three seconds pass without a player, so the check below shows that the wave does not start
    // by itself and that the later start comes from the player.
    engine->RunFor(3.0);
    ASSERT_FALSE(manager->isGameStart) << "a campaign wave waits for the button";
    StartPlayer()->strategy = GetParam();
    engine->RunFor(1.0);
    EXPECT_TRUE(manager->isGameStart);
}

// Even the player who builds nothing starts the waves, so that a level can beat it.
INSTANTIATE_TEST_SUITE_P(Strategies, AutoPlayerStartTest,
                         ::testing::Values(AutoPlayStrategy::Full, AutoPlayStrategy::Basic, AutoPlayStrategy::Idle),
                         [](const auto& info) { return StrategyName(info.param); });

TEST_F(AutoPlayerTest, ItPressesTheStartWaveButtonAgainAfterEachWave) {
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10), MakeWave(2, 0, 10)});
    content::PlaceGameHud(*manager);
    StartPlayer();
    // Eight seconds have to cover the button's arrival, the press and the spawning of both zombies
    // of the wave.
    engine->RunFor(8.0);
    ASSERT_EQ(LivingZombies().size(), 2u) << "the first wave came";
    KillAll();
    engine->RunFor(4.0);
    EXPECT_EQ(LivingZombies().size(), 2u) << "the button came back and it pressed it";
    EXPECT_EQ(manager->waveNumber, 2);
}

TEST_F(AutoPlayerTest, ItBuysAnEffectLevelForACombinationItHasSeenAndGivesTheClockBack) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(2, 0, 10)});
    UpgadeShop* shop = content::PlaceEffectUpgradeShop();
    manager->tempTimeScale = 1.0f;
    AutoPlayer* player = StartPlayer();
    engine->RunFor(1.0);
    EXPECT_EQ(shop->aquaDamageLevel, 0.0f) << "no combination seen yet: nothing to strengthen";
    // The money comes after the first second, with the combination. One level takes 250 of the
    // 300, and the 50 left over shows that just one purchase was made.
    PlayerStats::Money = 300.0f;
    SessionRecord::combinations["Aqua Bomb"] = 1;
    engine->RunFor(2.0);
    EXPECT_EQ(shop->aquaDamageLevel, 1.0f);
    EXPECT_EQ(shop->ashDamageLevel, 0.0f);
    EXPECT_EQ(PlayerStats::Money, 50.0f);
    EXPECT_EQ(player->effectLevels["Aqua"], 1);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the shop was closed again";
    EXPECT_FALSE(shop->UpgradeShop->activeSelf());
}

TEST_F(AutoPlayerTest, TheBasicPlayerNeverBuysAnEffectLevel) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(2, 0, 10)});
    UpgadeShop* shop = content::PlaceEffectUpgradeShop();
    manager->tempTimeScale = 1.0f;
    StartPlayer()->strategy = AutoPlayStrategy::Basic;
    engine->RunFor(1.0);
    PlayerStats::Money = 300.0f;
    // The money and the combination are the same as in the buying test above, so the strategy is
    // what keeps the level at 0 here.
    SessionRecord::combinations["Aqua Bomb"] = 1;
    engine->RunFor(2.0);
    EXPECT_EQ(shop->aquaDamageLevel, 0.0f);
    EXPECT_EQ(PlayerStats::Money, 300.0f);
}

}  // namespace
