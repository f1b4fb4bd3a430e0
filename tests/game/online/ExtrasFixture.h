// A game scene with stand-in online services provided to the engine, and the bridge's run-wide
// state (its instance, the game service it set up, the configured ids) fresh for each test.
#pragma once

#include "game/online/GPGSIds.h"
#include "game/online/PlayGamesManager.h"
#include "tests/game/combat/CombatFixture.h"
#include "tests/game/online/ExtrasServiceDoubles.h"

namespace onlinetest {

class ExtrasTest : public combattest::CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        PlayGamesManager::Instance = nullptr;
        PlayGamesManager::platform.reset();
        GPGSIds::Clear();
        doubles = Doubles{};  // fresh for each case a table runs through Fresh()
        doubles.Provide(*engine);
    }
    void TearDown() override {
        CombatTest::TearDown();
        PlayGamesManager::platform.reset();
        GPGSIds::Clear();
    }

    // A bridge with `table`, started (so signed in to the game service when that succeeds).
    PlayGamesManager* MakeBridge(std::vector<ArchievementList> table) {
        auto* bridge = engine::GameObject::Create("PlayGamesManager")->AddComponent<PlayGamesManager>();
        bridge->archievementLists = std::move(table);
        Frame();
        return bridge;
    }

    Doubles doubles;
};

}  // namespace onlinetest
