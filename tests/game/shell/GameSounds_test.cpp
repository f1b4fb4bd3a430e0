// When the game's sounds play: the level's tune in place of the menu's, the start-wave button
// going out and coming back, and each purchase (refused ones are silent).
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/building/UpgadeShop.h"
#include "game/hud/Notification.h"
#include "game/hud/UIManager.h"
#include "game/session/Level_Info.h"
#include "game/session/PlayerStats.h"
#include "game/shell/AudioManager.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/game/shell/AudioFixture.h"
#include "tests/support/CaseName.h"

namespace {

using audiotest::MakeAudioManager;
using audiotest::Playing;
using engine::GameObject;
using Names = std::vector<std::string>;

// Performs one game action per case and checks which sounds are playing right after it. A frame
// runs first, because the audio manager makes its players when it starts. The moment cases then
// silence everything, so what is heard must come from the action. The managers involved are static
// instances, so they are cleared after the session's own set-up and before any test builds new
// ones.
class GameSoundsTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        AudioManager::Instance.Reset();
        UIManager::Instance.Reset();
        UpgadeShop::Instance.Reset();
        Notification::instance.Reset();
    }
};

TEST_F(GameSoundsTest, TheLevelStopsTheMenuTuneAndPlaysItsOwn) {
    AudioManager* audio = MakeAudioManager();
    // The level info and the audio manager start within the same frame, and by its end the menu
    // tune must have given way.
    GameObject::Create("LevelInfo")->AddComponent<Level_Info>();
    Frame();
    EXPECT_EQ(Playing(*audio), Names{"Level1"});
}

struct MomentCase {
    const char* label;
    float money;
    std::function<void(UIManager&, UpgadeShop&)> act;
    Names heard;
};

void PrintTo(const MomentCase& c, std::ostream* os) { *os << c.label; }

class SoundMomentTest : public GameSoundsTest, public ::testing::WithParamInterface<MomentCase> {};

TEST_P(SoundMomentTest, PlaysItsSound) {
    const MomentCase& c = GetParam();
    AudioManager* audio = MakeAudioManager();
    MakeSession(Core::GameType::Survival, {MakeWave(1, 0, 1.0f)});
    GameObject* hud = GameObject::Create("HUD");
    auto* ui = hud->AddComponent<UIManager>();
    ui->_ui_StartWave = GameObject::Create("StartWaveButton", &hud->transform())->AddComponent<engine::RectTransform>();
    auto* shop = GameObject::Create("UpgradeShop")->AddComponent<UpgadeShop>();
    Frame();
    // Starting has already set off a tune, which would otherwise turn up in the list of sounds
    // heard.
    audiotest::StopEverySound(*audio);
    // The money is set right before the action, so nothing that happens while the objects start
    // can change the sum.
    PlayerStats::Money = c.money;
    c.act(*ui, *shop);
    EXPECT_EQ(Playing(*audio), c.heard);
}

// The refused rows sit one below the price, 2499 against 2500 and 249 against 250, so exactly
// enough money buys. An empty list means that nothing may sound.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundMomentTest,
    ::testing::Values(
        MomentCase{"start wave pressed", 0.0f, [](UIManager& ui, UpgadeShop&) { ui.Button_StartWave(); }, {"WaveStart"}},
        MomentCase{"start wave button brought in", 0.0f, [](UIManager& ui, UpgadeShop&) { ui.EnableStartWaveButton(); },
                   {"WaveFinish"}},
        MomentCase{"turret slot bought", 2500.0f, [](UIManager& ui, UpgadeShop&) { ui.BuyTurretLimit(); }, {"BuyItem"}},
        MomentCase{"turret slot refused", 2499.0f, [](UIManager& ui, UpgadeShop&) { ui.BuyTurretLimit(); }, {}},
        MomentCase{"effect level bought", 250.0f, [](UIManager&, UpgadeShop& shop) { shop.UpgradeASH(); }, {"BuyItem"}},
        MomentCase{"effect level refused", 249.0f, [](UIManager&, UpgadeShop& shop) { shop.UpgradeASH(); }, {}}),
    [](const auto& info) { return testsupport::CaseNameFromLabel(info.param.label); });

}  // namespace
