// Level-ups while another process holds the progress store's lock: the session manager writes the
// level and reads it back, so a write that could not be saved must still read back, and reach the
// file once the lock is gone.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/StoreTestFolder.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using Core::GameManager;
using Core::GameType;
using engine::PlayerPrefs;
using engine::PrefsStore;
using prefstest::TempFolder;
using prefstest::WriteLock;

class LevelUpWithBusyStore : public sessiontest::SessionTest {};

TEST_F(LevelUpWithBusyStore, ThreeLevelUpsUnderAHeldLockAreAllKept) {
    TempFolder folder;
    PrefsStore::Options options;
    options.busyTimeoutMs = 0;
    PlayerPrefs::Use(PrefsStore::Open(folder.path(), options));
    ASSERT_TRUE(PlayerPrefs::SetInt("CoreXP", 1));
    ASSERT_TRUE(PlayerPrefs::SetFloat("CoreCurrentXP", 0.0f));
    ASSERT_TRUE(PlayerPrefs::SetInt("CoreSkillPoint", 1));
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    Frame();  // the session starts and loads the player level
    ASSERT_EQ(manager->currentPlayerLevel, 1);

    WriteLock lock(folder.store());
    ASSERT_TRUE(lock.Held());
    for (int kill = 0; kill < 3; ++kill) manager->GetXP(1'000'000);  // each kill is worth a level
    EXPECT_EQ(manager->currentPlayerLevel, 4);
    EXPECT_EQ(manager->currentPlayerXP, 0.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint"), 4);

    lock.Release();
    PlayerPrefs::Use(PrefsStore::OpenInMemory());  // the game closes its store
    const auto reopened = PrefsStore::Open(folder.path());
    EXPECT_EQ(reopened->GetInt("CoreXP"), 4);
    EXPECT_EQ(reopened->GetFloat("CoreCurrentXP", -1.0f), 0.0f);
    EXPECT_EQ(reopened->GetInt("CoreSkillPoint"), 4);
}

}  // namespace
