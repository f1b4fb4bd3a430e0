// A bare scene for the HUD feedback tests: the frame dispatcher's lists emptied, an in-memory
// progress store, and the banner's, cards' and damage numbers' static state as a fresh program
// has it.
#pragma once

#include <gtest/gtest.h>

#include "game/hud/DamagePopUp.h"
#include "game/hud/GameAssets.h"
#include "game/hud/Notification.h"
#include "game/hud/ShowEffectNotification.h"
#include "tests/game/GameFixture.h"

namespace hudtest {

class HudTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Notification::instance.Reset();
        ShowEffectNotification::instance.Reset();
        GameAssets::_Instance.Reset();
        GameAssets::Resource = nullptr;
        DamagePopUp::disableDamageTextFromSetting = false;
        DamagePopUp::damagePopUpBox.clear();
        DamagePopUp::Capacity = 20;
        DamagePopUp::boxLocation.Reset();
        DamagePopUp::LockLoadAmmo = true;
    }
};

}  // namespace hudtest
