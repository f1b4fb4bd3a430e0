// A fresh engine for game tests, with what a fresh program has: the frame dispatcher's lists
// empty and a progress store in memory.
#pragma once

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "game/session/UpdateManager.h"
#include "tests/support/EngineFixture.h"

namespace gametest {

class GameTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        UpdateManagerLibrary::UpdateManager::OnUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnFixedUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::OnLateUpdateEvent.Clear();
        UpdateManagerLibrary::UpdateManager::isShuttingDown = false;
        engine::PlayerPrefs::Use(engine::PrefsStore::OpenInMemory());
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::PlayerPrefs::Reset();
    }
};

}  // namespace gametest
