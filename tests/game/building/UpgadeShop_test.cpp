// The effect upgrade shop: prices and labels, money checks, the Survival-only button, stopping
// the clock while open, and the one shop per scene.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "content/building/EffectShopContent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/building/UpgadeShop.h"
#include "game/combat/EffectDamage.h"
#include "game/hud/Notification.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;

// Plays the upgrade shop as a player would: it taps buttons through the input feed, then reads the
// levels, labels, money and clock that result. A test calls Begin first, which builds the session,
// the banner and the shop in that order; until then the three pointers are null. Buying takes two
// steps, since the panel starts hidden: a tap on UpgradeShopButton opens it, and a tap on a line's
// button pays. Money, the time scale and the shop's Instance are static, so they live outside the
// shop object.
class UpgadeShopTest : public sessiontest::SessionTest {
protected:
    // A session of `type` with the banner and the shop; runs the first frame.
    void Begin(Core::GameType type) {
        session = MakeSession(type, {MakeWave(1, 0, 1.0f)});
        banner = GameObject::Create("Banner")->AddComponent<Notification>();
        shop = content::PlaceEffectUpgradeShop();
        Frame();
    }

    // Taps the middle of the shown widget of that name, as the player (or the built-in player) does.
    void Tap(const std::string& name) {
        // Find passes over hidden objects, so a button in a closed panel comes back null. The
        // failed assertion then leaves Tap but not the test that called it.
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name << " is not on show";
        engine::InputFeed::Current().Tap(object->GetComponent<engine::RectTransform>()->screenRect().center());
        Frame(2);
    }

    // Lines count from 0: ash, aqua, energy bomb, frost fire. Both text lists use this order, and
    // the index is not checked here.
    std::string Bonus(int line) const { return shop->upgradeBonusText[static_cast<std::size_t>(line)]->text; }
    std::string Price(int line) const { return shop->upgradeMoneyText[static_cast<std::size_t>(line)]->text; }

    Core::GameManager* session = nullptr;
    Notification* banner = nullptr;
    UpgadeShop* shop = nullptr;
};

TEST_F(UpgadeShopTest, AshCosts250Then500Then750) {
    Begin(Core::GameType::Survival);
    EXPECT_EQ(Bonus(0), "% 0");
    EXPECT_EQ(Price(0), "$  250");
    PlayerStats::Money = 1600.0f;
    Tap("UpgradeShopButton");
    // The price is 250 times the next level: 1600 - 250 = 1350, 1350 - 500 = 850, 850 - 750 = 100.
    const float expectedMoney[3] = {1350.0f, 850.0f, 100.0f};
    for (int bought = 1; bought <= 3; ++bought) {
        Tap("UpgradeAshButton");
        EXPECT_EQ(shop->ashDamageLevel, static_cast<float>(bought));
        EXPECT_EQ(PlayerStats::Money, expectedMoney[bought - 1]);
        // Two levels at 15 percent each make 30, while the price beside it is already that of the
        // third level.
        if (bought == 2) {
            EXPECT_EQ(Bonus(0), "% 30");
            EXPECT_EQ(Price(0), "$  750");
        }
    }
    EXPECT_EQ(Price(0), "$  1000");
    EXPECT_TRUE(banner->notificationList.empty());
}

struct LineCase {
    const char* button;
    int line;
    // A pointer to member lets one test body read a different level through shop->*level in each
    // case.
    float UpgadeShop::*level;
    EffectDamage::Elements effect;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.button; }

class UpgradeLineTest : public UpgadeShopTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(UpgradeLineTest, ExactMoneyBuysTheLevelAndLeavesNothing) {
    const LineCase& c = GetParam();
    Begin(Core::GameType::Survival);
    // Equal money has to be enough; a strict comparison would refuse this purchase.
    PlayerStats::Money = 250.0f;
    Tap("UpgradeShopButton");
    Tap(c.button);
    EXPECT_EQ(PlayerStats::Money, 0.0f);
    EXPECT_EQ(shop->*c.level, 1.0f);
    EXPECT_EQ(EffectDamage::EffectLevel(c.effect), 1.0f) << "area effects read the shop's level";
    // All four lines are read, so a purchase that wrote to a neighbour's label would show up here.
    for (int line = 0; line < 4; ++line) {
        EXPECT_EQ(Bonus(line), line == c.line ? "% 15" : "% 0") << line;
        EXPECT_EQ(Price(line), line == c.line ? "$  500" : "$  250") << line;
    }
}

// The button's name becomes part of the test's name, so it must be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Lines, UpgradeLineTest,
    ::testing::Values(LineCase{"UpgradeAshButton", 0, &UpgadeShop::ashDamageLevel, EffectDamage::Elements::Ash},
                      LineCase{"UpgradeAquaButton", 1, &UpgadeShop::aquaDamageLevel, EffectDamage::Elements::Aqua},
                      LineCase{"UpgradeEnergyBombButton", 2, &UpgadeShop::energyBombDamageLevel,
                               EffectDamage::Elements::Energy},
                      LineCase{"UpgradeFrostFireButton", 3, &UpgadeShop::frostFireDamageLevel,
                               EffectDamage::Elements::FrostFire}),
    [](const auto& info) { return std::string(info.param.button); });

TEST_F(UpgadeShopTest, ShortMoneyShowsTheNotificationAndChangesNothing) {
    Begin(Core::GameType::Survival);
    // Half a unit under the price of 250: rounding the money before comparing would let this
    // purchase through.
    PlayerStats::Money = 249.5f;
    Tap("UpgradeShopButton");
    Tap("UpgradeAquaButton");
    ASSERT_EQ(banner->notificationList.size(), 1u);
    EXPECT_EQ(banner->notificationList.front(), "Not enough Money to Upgrade Effect");
    EXPECT_EQ(banner->notificationTime, 3.0f);
    EXPECT_EQ(PlayerStats::Money, 249.5f);
    EXPECT_EQ(shop->aquaDamageLevel, 0.0f);
    EXPECT_EQ(Bonus(1), "% 0");
    EXPECT_EQ(Price(1), "$  250");
}

TEST_F(UpgadeShopTest, OperationKeepsTheButtonHiddenAndTheLevelsAtZero) {
    Begin(Core::GameType::Operation);
    PlayerStats::Money = 10000.0f;
    EXPECT_FALSE(shop->UpgradeShopButton->activeSelf());
    EXPECT_EQ(GameObject::Find("UpgradeShopButton"), nullptr);
    EXPECT_FALSE(shop->UpgradeShop->activeSelf());
    // Money is plentiful and time runs on, so a change made by a later update would be caught too.
    engine->RunFor(2.0);
    for (float level : {shop->ashDamageLevel, shop->aquaDamageLevel, shop->energyBombDamageLevel,
                        shop->frostFireDamageLevel})
        EXPECT_EQ(level, 0.0f);
    EXPECT_EQ(PlayerStats::Money, 10000.0f);
}

TEST_F(UpgadeShopTest, SurvivalShowsTheButtonWithTheShadeAndPanelHidden) {
    Begin(Core::GameType::Survival);
    EXPECT_TRUE(shop->UpgradeShopButton->activeSelf());
    EXPECT_FALSE(shop->BgRef->activeSelf());
    EXPECT_FALSE(shop->UpgradeShop->activeSelf());
    EXPECT_EQ(shop->notification.Get(), banner);
}

class ShopClockTest : public UpgadeShopTest, public ::testing::WithParamInterface<float> {};

TEST_P(ShopClockTest, OpenStopsTheClockAndClosingGivesBackTheChosenSpeed) {
    Begin(Core::GameType::Survival);
    // While the shop is open the clock reads 0, so the speed to return to must be kept elsewhere.
    // The 1.9 case would catch a close that just sets 1.
    session->tempTimeScale = GetParam();
    engine::Time::SetTimeScale(GetParam());
    Tap("UpgradeShopButton");
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(shop->UpgradeShop->activeSelf());
    EXPECT_TRUE(shop->BgRef->activeSelf());
    Tap("UpgradeShopCloseButton");
    EXPECT_EQ(engine::Time::timeScale(), GetParam());
    EXPECT_FALSE(shop->UpgradeShop->activeSelf());
    EXPECT_FALSE(shop->BgRef->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Speeds, ShopClockTest, ::testing::Values(1.0f, 1.9f),
                         [](const auto& info) { return info.param == 1.0f ? "Normal" : "Fast"; });

TEST_F(UpgadeShopTest, ItDoesNotOpenWhileThePauseHasStoppedTheClock) {
    Begin(Core::GameType::Survival);
    session->tempTimeScale = 1.0f;
    engine::Time::SetTimeScale(0.0f);  // the pause panel is open
    shop->OpenShop();
    EXPECT_FALSE(shop->UpgradeShop->activeSelf());
    // OpenShop also closes an open panel. Had the first call opened it, this one would close it
    // and put the scale back to 1.
    shop->OpenShop();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f) << "a close would have restarted the clock behind the pause";
}

TEST_F(UpgadeShopTest, ASecondShopDestroysItsOwnObject) {
    Begin(Core::GameType::Survival);
    const engine::Ref<UpgadeShop> second = content::PlaceEffectUpgradeShop();
    // Taken before the frame, because second can no longer be followed once its object is gone; a
    // Ref then tests false instead of dangling.
    const engine::Ref<GameObject> secondButton = second->UpgradeShopButton;
    Frame();
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondButton);
    EXPECT_EQ(UpgadeShop::Instance.Get(), shop);
    EXPECT_TRUE(shop->UpgradeShopButton->activeSelf());
}

TEST_F(UpgadeShopTest, LevelsOfAGoneShopCountAsNone) {
    Begin(Core::GameType::Survival);
    shop->aquaDamageLevel = 2.0f;
    EXPECT_EQ(EffectDamage::EffectLevel(EffectDamage::Elements::Aqua), 2.0f);
    engine::Object::Destroy(&shop->gameObject());
    Frame();
    EXPECT_EQ(EffectDamage::EffectLevel(EffectDamage::Elements::Aqua), 0.0f);
    // No frame runs between this and the checks, so the new shop must take over Instance while it
    // is being placed.
    UpgadeShop* next = content::PlaceEffectUpgradeShop();
    EXPECT_EQ(UpgadeShop::Instance.Get(), next) << "the shop of a gone scene does not block the next one";
    EXPECT_EQ(EffectDamage::EffectLevel(EffectDamage::Elements::Aqua), 0.0f) << "a new session starts at level 0";
}

}  // namespace
