// The game HUD as a scene builds it: the session manager's counters show on it, and its buttons
// answer taps the way a player (or the built-in player) gives them, by name.
#include <gtest/gtest.h>

#include "content/building/BuildingContent.h"
#include "content/hud/GameHudContent.h"
#include "engine/input/InputFeed.h"
#include "engine/input/KeyCode.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "game/building/NodeUI.h"
#include "game/building/ShopController.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/UIManager.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using Core::GameManager;
using Core::GameType;
using engine::GameObject;

class GameHudContentTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        UIManager::Instance.Reset();
    }
    // Taps the middle of the active widget of that name; false when none is shown.
    bool TapWidget(const char* name) {
        GameObject* widget = GameObject::Find(name);
        if (!widget) return false;
        engine::InputFeed::Current().Tap(widget->GetComponent<engine::RectTransform>()->screenRect().center());
        Frame(3);
        return true;
    }
};

TEST_F(GameHudContentTest, TheCountersShowAfterTheFirstFrame) {
    engine::PlayerPrefs::SetInt("CoreXP", 1);  // a player past the menu's first run
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10)});
    content::PlaceGameHud(*manager);
    Frame();
    ASSERT_TRUE(manager->MoneyText);
    EXPECT_EQ(manager->MoneyText->text, "300");
    EXPECT_EQ(manager->text_MonsterLeft->text, "0");
    EXPECT_EQ(manager->WaveText->text, "1 / 1");
    EXPECT_EQ(manager->turretLimitCountText->text, "0 / 3");
    EXPECT_EQ(manager->currentLevelText->text, "1");
    EXPECT_EQ(manager->currentXPText->text, "% 00.00");
    EXPECT_FALSE(manager->gameOverUI->activeSelf());
    EXPECT_FALSE(manager->winLevelUI->activeSelf());
    EXPECT_EQ(GameObject::Find("BuyTurretLimitButton"), nullptr) << "no slots for sale in a campaign level";
    EXPECT_EQ(GameObject::Find("PausePanel"), nullptr);
}

// The experience bar's fill covers the bar's height and as much of its width as the experience
// gained, so the player sees the bar grow.
TEST_F(GameHudContentTest, TheExperienceBarFillsAsMuchOfTheBarAsTheExperienceGained) {
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10)});
    content::PlaceGameHud(*manager);
    Frame();
    manager->slider->SetMaxValue(100.0f);
    manager->slider->SetValue(50.0f);
    const engine::Rect bar = GameObject::Find("ExperienceSlider")->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect fill = manager->slider->fillRect->screenRect();
    EXPECT_FLOAT_EQ(fill.height, bar.height);
    EXPECT_FLOAT_EQ(fill.width, bar.width * 0.5f);
    EXPECT_FLOAT_EQ(fill.x, bar.x);
}

// The level-up line shows the level reached and the points it brought while the level-up plays,
// and is gone again after it.
TEST_F(GameHudContentTest, TheLevelUpLineShowsOnlyWhileTheLevelUpPlays) {
    engine::PlayerPrefs::SetInt("CoreXP", 1);
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10)});
    content::PlaceGameHud(*manager);
    Frame();
    EXPECT_EQ(GameObject::Find("LevelUpBanner"), nullptr) << "hidden between level-ups";
    manager->GetXP(static_cast<int>(manager->nextLevelXP) + 1);
    Frame(2);
    ASSERT_NE(GameObject::Find("LevelUpBanner"), nullptr);
    EXPECT_EQ(manager->nextLevelText->text, "2");
    EXPECT_TRUE(manager->earnSkillPointText->gameObject().activeInHierarchy());
    engine->RunFor(3.0);
    EXPECT_EQ(GameObject::Find("LevelUpBanner"), nullptr) << "gone once the level-up has played";
}

TEST_F(GameHudContentTest, ATapOnStartWaveReleasesTheWave) {
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10)});
    content::PlaceGameHud(*manager);
    engine->RunFor(1.6);  // the button flies in
    ASSERT_TRUE(TapWidget("StartWaveButton"));
    EXPECT_TRUE(manager->isGameStart);
    engine->RunFor(1.6);
    EXPECT_EQ(GameObject::Find("StartWaveButton"), nullptr) << "flown out and hidden";
}

TEST_F(GameHudContentTest, ATapOnTheBuySlotButtonBuysASurvivalSlot) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    content::PlaceGameHud(*manager);
    Frame();
    PlayerStats::Money = 2600.0f;
    ASSERT_TRUE(TapWidget("BuyTurretLimitButton"));
    EXPECT_EQ(manager->turretLimit, 4);
    EXPECT_EQ(PlayerStats::Money, 100.0f);
    EXPECT_EQ(manager->turretLimitCountText->text, "0 / 4");
    EXPECT_EQ(UIManager::Instance->turretLimitText->text, "$ 5000");
}

TEST_F(GameHudContentTest, ThePauseButtonStopsTheClockAndResumeRestartsIt) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    content::PlaceGameHud(*manager);
    Frame();
    ASSERT_TRUE(TapWidget("PauseButton"));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(TapWidget("ResumeButton"));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    ASSERT_TRUE(TapWidget("SpeedButton"));
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.9f);
    EXPECT_FLOAT_EQ(manager->tempTimeScale, 1.9f);
}

// Escape opens the pause panel and closes it again, as the pause and resume buttons do; once the
// session is over it opens nothing.
TEST_F(GameHudContentTest, EscapeOpensAndClosesThePausePanel) {
    content::PlaceGameHud(*MakeSession(GameType::Survival, {MakeWave(5, 1, 2)}));
    Frame();
    const auto pressEscape = [this] {
        engine::InputFeed::Current().KeyDown(engine::KeyCode::Escape);
        Frame();
        engine::InputFeed::Current().KeyUp(engine::KeyCode::Escape);
        Frame();
    };
    pressEscape();
    ASSERT_NE(GameObject::Find("PausePanel"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pressEscape();
    EXPECT_EQ(GameObject::Find("PausePanel"), nullptr);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    GameManager::GameIsOver = true;
    pressEscape();
    EXPECT_EQ(GameObject::Find("PausePanel"), nullptr);
}

TEST_F(GameHudContentTest, TheHudLeavesTheBuildingPanelsButtonsFreeToTap) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    content::PlaceGameHud(*manager);
    NodeUI* nodePanel = content::PlaceNodePanel();
    content::PlaceTurretShop({});
    Frame();
    auto expectOnTop = [](const char* name) {
        GameObject* button = GameObject::Find(name);
        ASSERT_NE(button, nullptr) << name;
        const engine::Vector2 centre = button->GetComponent<engine::RectTransform>()->screenRect().center();
        engine::Graphic* top = engine::EventSystem::current().RaycastTopmost(centre);
        ASSERT_NE(top, nullptr) << name;
        EXPECT_EQ(&top->gameObject(), button) << name << " is under " << top->gameObject().name();
    };
    for (const char* name : {"MachineGunButton", "LaserButton", "Gun40mmButton", "RocketButton", "SlowButton"})
        expectOnTop(name);
    // The shop and the node panel take turns in the same place.
    GameObject::FindWithTag("Shop")->SetActive(false);
    nodePanel->UI->SetActive(true);
    for (const char* name : {"UpgradeButton", "SellButton"}) expectOnTop(name);
}

// The defeat panel's lines by game type: a campaign level counts the waves played, a survival map
// shows the round reached (the waves counter counts campaign waves only).
struct DefeatCase {
    const char* name;
    GameType type;
    bool wavesLine;
    bool roundLine;
};

void PrintTo(const DefeatCase& c, std::ostream* out) { *out << c.name; }

class DefeatPanelTest : public GameHudContentTest, public ::testing::WithParamInterface<DefeatCase> {
protected:
    // The label showing this text on the screen, if any.
    static engine::Text* Shown(const std::string& text) {
        for (engine::Text* label : GameObject::FindObjectsOfType<engine::Text>())
            if (label->text == text) return label;
        return nullptr;
    }
};

TEST_P(DefeatPanelTest, ShowsTheLinesOfItsGameType) {
    const DefeatCase c = GetParam();
    GameManager* manager = MakeSession(c.type, {MakeWave(2, 0, 10)});
    content::PlaceGameHud(*manager);
    Frame();
    PlayerStats::Rounds = 3;
    manager->currentWave = 7;
    manager->EndGame();
    engine->RunFor(1.0);
    ASSERT_TRUE(manager->gameOverUI->activeInHierarchy());
    EXPECT_EQ(Shown("Waves played") != nullptr, c.wavesLine);
    EXPECT_EQ(Shown("Round reached") != nullptr, c.roundLine);
    if (c.wavesLine) {
        ASSERT_NE(GameObject::Find("RoundsText"), nullptr);
        EXPECT_EQ(GameObject::Find("RoundsText")->GetComponent<engine::Text>()->text, "3");
    }
    if (c.roundLine) {
        ASSERT_TRUE(UIManager::Instance->survivalLastPoint);
        EXPECT_EQ(UIManager::Instance->survivalLastPoint->text, "7");
    }
}

INSTANTIATE_TEST_SUITE_P(GameTypes, DefeatPanelTest,
                         ::testing::Values(DefeatCase{"Campaign", GameType::Operation, true, false},
                                           DefeatCase{"Survival", GameType::Survival, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
