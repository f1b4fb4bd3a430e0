// The static facade over the current progress store.
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

class PlayerPrefsTest : public testing::Test {
protected:
    // The current store is static and outlives a test, so it is dropped on both sides: no test
    // starts with another's store or leaves its own behind.
    void SetUp() override { PlayerPrefs::Reset(); }
    void TearDown() override { PlayerPrefs::Reset(); }
};

TEST_F(PlayerPrefsTest, CallsGoToTheStoreHandedOver) {
    auto owned = PrefsStore::OpenInMemory();
    // Taken before the move, which leaves `owned` null. The pointer stays usable only while the
    // facade holds the store.
    PrefsStore* store = owned.get();
    ASSERT_TRUE(store->SetString("name", "ada"));
    PlayerPrefs::Use(std::move(owned));
    EXPECT_EQ(&PlayerPrefs::Store(), store);

    EXPECT_EQ(PlayerPrefs::GetString("name"), "ada");
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 5));
    EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.5f));
    EXPECT_EQ(store->GetInt("coins"), 5);
    EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    // "volume" holds a float, so reading it as an int gives the default, -1, not a converted 0.
    EXPECT_EQ(PlayerPrefs::GetInt("volume", -1), -1);
    EXPECT_TRUE(PlayerPrefs::DeleteKey("coins"));
    EXPECT_FALSE(store->HasKey("coins"));
    EXPECT_TRUE(PlayerPrefs::HasKey("name"));
    EXPECT_TRUE(PlayerPrefs::DeleteAll());
    EXPECT_FALSE(PlayerPrefs::HasKey("name"));
}

// Without a store handed over, the facade still works, in memory, and says so once.
TEST_F(PlayerPrefsTest, WithoutAStoreUsesOneInMemory) {
    MemoryLogSink log;
    EXPECT_EQ(PlayerPrefs::GetInt("coins", 3), 3);
    EXPECT_TRUE(PlayerPrefs::SetInt("coins", 4));
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 4);
    EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "before a progress store was handed over"));
    // Several calls have gone through the facade by now, yet only the first added a line.
    EXPECT_EQ(log.Lines().size(), 1u);

    // Dropping the store in memory loses its values, so the 4 saved under "coins" is gone at the
    // next call.
    PlayerPrefs::Reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

}  // namespace
}  // namespace engine
