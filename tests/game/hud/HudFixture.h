// A bare scene for the HUD feedback tests: the frame dispatcher's lists emptied, an in-memory
// progress store, and the banner's, cards' and damage numbers' static state as a fresh program
// has it.
#pragma once

#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/hud/DamagePopUp.h"
#include "game/hud/GameAssets.h"
#include "game/hud/Notification.h"
#include "game/hud/ShowEffectNotification.h"
#include "game/session/UpdateManager.h"
#include "tests/support/EngineFixture.h"

namespace hudtest {

class HudTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UpdateManagerLibrary::UpdateManager::OnUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnFixedUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnLateUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::isShuttingDown = false;
        engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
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
    void TearDown() override {
        EngineTest::TearDown();
        engine::PlayerPrefs::Reset();
    }
};

}  // namespace hudtest
