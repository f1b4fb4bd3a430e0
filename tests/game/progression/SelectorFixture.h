// A menu scene with a level select screen: ten campaign level buttons and three survival map
// buttons with their locks, the player level panel with its experience bar, and the arsenal's
// labels, buttons and turret picture. The build list holds the scenes the screen can start.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/map/LevelDataStorage.h"
#include "game/progression/LevelSelector.h"
#include "tests/game/GameFixture.h"

namespace progressiontest {

// A test either calls OpenSelector for a screen that is already running, or calls MakeSelector,
// changes saved widget state and then runs a frame itself. What the screen reads at its start,
// such as stored keys, has to be in place before that frame.
class SelectorTest : public gametest::GameTest {
protected:
    static constexpr int kLevelButtons = 10;
    static constexpr int kMapButtons = 3;

    void SetUp() override {
        GameTest::SetUp();
        // The instance is static and would otherwise carry a holder from one test into the next.
        LevelDataStorage::Instance.Reset();
        // Keys are build indices, and the expected scene numbers in the tests refer to them. The
        // builders are empty, so loading a scene adds no objects of its own.
        std::map<int, engine::SceneDefinition> list;
        list[1] = {"MainMenu", [] {}};
        list[2] = {"_scene_Operation", [] {}};
        list[4] = {"Survival1", [] {}};
        list[5] = {"Survival2", [] {}};
        list[6] = {"Survival3", [] {}};
        engine::SceneManager::SetBuildList(std::move(list));
        // Has to follow SetBuildList, which makes index 1 known. A fatal failure here also keeps
        // the test body from running.
        ASSERT_TRUE(engine->LoadSceneNow(1));
    }

    static engine::Text* Label(const std::string& name, engine::GameObject& parent) {
        return engine::GameObject::Create(name, &parent.transform())->AddComponent<engine::Text>();
    }
    static engine::GameObject* Box(const std::string& name, engine::GameObject& parent) {
        return engine::GameObject::Create(name, &parent.transform());
    }

    // The screen with every widget it drives; it starts on the next frame.
    LevelSelector* MakeSelector() {
        engine::GameObject* root = engine::GameObject::Create("LevelSelect");
        // The component is added before its fields are filled. That works because its start waits
        // for the next frame, by which time the widgets are attached.
        auto* selector = root->AddComponent<LevelSelector>();
        for (int k = 1; k <= kLevelButtons; ++k) {
            selector->levelButtons.emplace_back(
                Box("Level" + std::to_string(k), *root)->AddComponent<engine::Button>());
            // A lock belongs to the button with the same index, so both lists are filled in the
            // same pass. Names count from 1: "Level1" is levelButtons[0].
            selector->levelLock.emplace_back(Box("LevelLock" + std::to_string(k), *root));
        }
        for (int k = 1; k <= kMapButtons; ++k) {
            selector->levelButtonsSurvival.emplace_back(
                Box("Map" + std::to_string(k), *root)->AddComponent<engine::Button>());
            selector->levelLockSurvival.emplace_back(Box("MapLock" + std::to_string(k), *root));
        }
        selector->levelText = Label("LevelText", *root);
        selector->currentXPText = Label("CurrentXPText", *root);
        selector->skillPointText = Label("SkillPointText", *root);
        selector->ProgressBar = Box("ProgressBar", *root);
        // The slider goes on the holder and selector->slider is left alone, because the screen is
        // expected to fetch it at its start. The turret image and name are handled the same way.
        selector->ProgressBar->AddComponent<engine::Slider>();
        selector->notEnoghtSkillPointText = Label("MessageText", *root);
        selector->areYouSure = Box("AreYouSure", *root);
        selector->_turretImage = Box("TurretImage", *root);
        selector->_turretImage->AddComponent<engine::Image>();
        // Ordered by turret id: id 1 shows "Laser", id 4 "Slow".
        selector->turretSprite = {"MachineGun", "Laser", "Quad", "Rocket", "Slow"};
        selector->turretName = Box("TurretName", *root);
        selector->turretName->AddComponent<engine::Text>();
        // The order is the skill number the tests use: 0 damage, 1 range, 2 rate of fire.
        for (const char* name : {"DamageButton", "RangeButton", "RateOfFireButton"}) {
            selector->buttons.emplace_back(Box(name, *root));
        }
        selector->notSupportText = Label("NotSupportText", *root);
        selector->damageText = Label("DamageText", *root);
        selector->damageUpgradeLevelText = Label("DamageUpgradeLevelText", *root);
        selector->rangeText = Label("RangeText", *root);
        selector->rangeUpgradeLevelText = Label("RangeUpgradeLevelText", *root);
        selector->rateOfFireText = Label("RateOfFireText", *root);
        selector->rateOfFireUpgradeLevelText = Label("RateOfFireUpgradeLevelText", *root);
        return selector;
    }

    // The screen, started.
    LevelSelector* OpenSelector() {
        LevelSelector* selector = MakeSelector();
        Frame();
        return selector;
    }
};

}  // namespace progressiontest
