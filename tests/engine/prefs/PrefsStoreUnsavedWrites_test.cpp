// Writes the file cannot take while another process holds its lock: they report failure, read
// back for this run, and are saved by the next write or when the store closes.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/StoreTestFolder.h"

namespace engine {
namespace {

using prefstest::ErrorCount;
using prefstest::ErrorsContaining;
using prefstest::TempFolder;
using prefstest::WriteLock;

PrefsStore::Options NoWaiting() {
    PrefsStore::Options options;
    options.busyTimeoutMs = 0;
    options.lastSaveTimeoutMs = 0;
    return options;
}

// What a level-up writes: the level, the experience inside it, and the skill points read and
// raised. Returns how many of the writes reported success.
int LevelUp(PrefsStore& store) {
    int saved = 0;
    saved += store.SetInt("CoreXP", store.GetInt("CoreXP") + 1) ? 1 : 0;
    saved += store.SetFloat("CoreCurrentXP", 0.0f) ? 1 : 0;
    const int points = store.GetInt("CoreSkillPoint");
    saved += store.SetInt("CoreSkillPoint", points + 1) ? 1 : 0;
    return saved;
}

void ExpectLevelFour(const PrefsStore& store) {
    EXPECT_EQ(store.GetInt("CoreXP"), 4);
    EXPECT_EQ(store.GetFloat("CoreCurrentXP", -1.0f), 0.0f);
    EXPECT_EQ(store.GetInt("CoreSkillPoint"), 4);
}

enum class SavedBy { TheNextWrite, Closing };

struct SaveCase {
    const char* name;
    SavedBy savedBy;
};

void PrintTo(const SaveCase& save, std::ostream* out) { *out << save.name; }

class UnsavedWrites : public testing::TestWithParam<SaveCase> {};

TEST_P(UnsavedWrites, ReadBackAndAreSavedOnceTheLockIsReleased) {
    TempFolder folder;
    MemoryLogSink log;
    {
        const auto store = PrefsStore::Open(folder.path(), NoWaiting());
        ASSERT_TRUE(store->SetInt("CoreXP", 1));
        ASSERT_TRUE(store->SetFloat("CoreCurrentXP", 900.0f));
        ASSERT_TRUE(store->SetInt("CoreSkillPoint", 1));
        WriteLock lock(folder.store());
        ASSERT_TRUE(lock.Held());
        for (int levelUp = 0; levelUp < 3; ++levelUp) EXPECT_EQ(LevelUp(*store), 0) << "level-up " << levelUp;
        ExpectLevelFour(*store);
        EXPECT_EQ(ErrorCount(log), 1) << "one error for the kind, not one per write";

        lock.Release();
        if (GetParam().savedBy == SavedBy::TheNextWrite) {
            EXPECT_TRUE(store->SetInt("levelReached", 2));
            ExpectLevelFour(*PrefsStore::Open(folder.path()));  // another copy of the game sees them now
        }
    }
    ExpectLevelFour(*PrefsStore::Open(folder.path()));
    EXPECT_EQ(ErrorCount(log), 1);
}

INSTANTIATE_TEST_SUITE_P(PrefsStore, UnsavedWrites,
                         testing::Values(SaveCase{"ByTheNextWrite", SavedBy::TheNextWrite},
                                         SaveCase{"ByClosing", SavedBy::Closing}),
                         [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

// A delete that could not be saved hides the saved value and the unsaved changes before it, and
// changes after it stand; the file ends up the same way.
TEST(PrefsStore, UnsavedDeletesOverrideWhatCameBefore) {
    TempFolder folder;
    MemoryLogSink log;
    const auto expectEndState = [](const PrefsStore& store) {
        EXPECT_FALSE(store.HasKey("coins"));
        EXPECT_FALSE(store.HasKey("gems"));
        EXPECT_FALSE(store.HasKey("name"));
        EXPECT_EQ(store.GetInt("levelReached"), 3);
        EXPECT_EQ(store.GetString("PlayerNickName"), "ada");
    };
    {
        const auto store = PrefsStore::Open(folder.path(), NoWaiting());
        ASSERT_TRUE(store->SetInt("coins", 1));
        ASSERT_TRUE(store->SetInt("gems", 2));
        ASSERT_TRUE(store->SetString("name", "bob"));
        WriteLock lock(folder.store());
        EXPECT_FALSE(store->SetInt("coins", 10));
        EXPECT_FALSE(store->DeleteKey("gems"));
        EXPECT_EQ(store->GetInt("coins"), 10);
        EXPECT_FALSE(store->HasKey("gems"));
        EXPECT_EQ(store->GetString("name"), "bob");
        EXPECT_FALSE(store->DeleteAll());
        EXPECT_FALSE(store->SetInt("levelReached", 3));
        EXPECT_FALSE(store->SetString("PlayerNickName", "ada"));
        expectEndState(*store);
    }  // the lock is released before the store closes
    expectEndState(*PrefsStore::Open(folder.path()));
    EXPECT_EQ(ErrorCount(log), 1);
}

// If the lock is still held when the game closes, the changes are lost, and the log says so.
TEST(PrefsStore, ChangesStillUnsavedAtClosingAreReportedLost) {
    TempFolder folder;
    ASSERT_TRUE(PrefsStore::Open(folder.path())->SetInt("CoreXP", 1));
    MemoryLogSink log;
    {
        WriteLock lock(folder.store());  // outlives the store
        const auto store = PrefsStore::Open(folder.path(), NoWaiting());
        EXPECT_FALSE(store->SetInt("CoreXP", 2));
        EXPECT_FALSE(store->SetInt("CoreSkillPoint", 2));
        EXPECT_EQ(store->GetInt("CoreXP"), 2);
    }
    EXPECT_EQ(ErrorsContaining(log, "2 changes are lost"), 1);
    EXPECT_EQ(PrefsStore::Open(folder.path())->GetInt("CoreXP"), 1);
}

}  // namespace
}  // namespace engine
