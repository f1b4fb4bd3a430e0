// The audio manager every game scene carries: a run started in any of them has its sound table,
// and the tune a player hears once the scene has started.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "content/Layers.h"
#include "content/scenes/BuildList.h"
#include "content/shell/AudioManagerContent.h"
#include "engine/core/Scene.h"
#include "game/map/LevelDataProvider.h"
#include "game/map/LevelDataStorage.h"
#include "game/shell/AudioManager.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/game/shell/AudioFixture.h"
#include "tests/support/CaseName.h"

namespace {

using Names = std::vector<std::string>;

// The table is compared with kEveryName index by index, so the order counts as well as the
// contents. The size check is an ASSERT because the loop uses the same index in both lists.
TEST(GameSoundTable, HoldsEverySoundWithItsClipTheTunesLoopingAndNothingPositional) {
    const std::vector<SoundData> table = content::GameSoundTable();
    ASSERT_EQ(table.size(), audiotest::kEveryName.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        const SoundData& record = table[i];
        const std::string name = MusicNameText(record.soundName);
        EXPECT_EQ(record.soundName, audiotest::kEveryName[i]);
        // Has to stop the test on a null clip, since the next lines read through the pointer.
        ASSERT_NE(record.clip, nullptr) << name;
        EXPECT_EQ(record.clip->name(), name);
        EXPECT_GT(record.clip->length(), 0.0f) << name;
        // True for MainMusic and Level1 alone; the equality check below therefore also fails if
        // another sound loops.
        const bool tune = record.soundName == MusicName::MainMusic || record.soundName == MusicName::Level1;
        EXPECT_EQ(record.loop, tune) << name;
        EXPECT_EQ(record.blend, 0.0f) << name;
        EXPECT_GT(record.volume, 0.0f) << name;
    }
}

// One scene to load and the full list of sounds expected to be playing in it. The lists are
// compared as vectors, so a missing, extra or reordered name fails the case.
struct SceneCase {
    const char* label;
    int buildIndex;
    Names heard;
};

// GoogleTest finds this overload through the argument's type and prints the label in failure
// messages instead of the raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.label; }

class SceneSoundTest : public sessiontest::SessionTest, public ::testing::WithParamInterface<SceneCase> {
protected:
    // These instances are static and outlive a single test, so they are reset before the scene is
    // loaded, which keeps one case from seeing objects of the one before.
    void SetUp() override {
        SessionTest::SetUp();
        content::RegisterLayers();
        AudioManager::Instance.Reset();
        LevelDataProvider::Instance.Reset();
        LevelDataStorage::Instance.Reset();
    }
    void TearDown() override {
        LevelDataStorage::Instance.Reset();
        SessionTest::TearDown();
    }
};

TEST_P(SceneSoundTest, ARunStartedHereHasSound) {
    const SceneCase& c = GetParam();
    // The scene is loaded by its index, so the build list must be in place first.
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    ASSERT_TRUE(engine->LoadSceneNow(c.buildIndex));
    // The sounds are read only after one frame has run in the loaded scene.
    Frame();
    const AudioManager* audio = AudioManager::Instance.Get();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->sounds.size(), audiotest::kEveryName.size());
    EXPECT_EQ(audiotest::Playing(*audio), c.heard);
}

// Test names allow no spaces, so the labels pass through CaseNameFromLabel rather than being used
// as they are.
INSTANTIATE_TEST_SUITE_P(Table, SceneSoundTest,
                         ::testing::Values(SceneCase{"campaign level", content::kOperationScene, {"Level1"}},
                                           SceneCase{"campaign end", content::kCampaignEndScene, {"MainMusic"}},
                                           SceneCase{"survival map 1", 4, {"Level1"}}),
                         [](const auto& info) { return testsupport::CaseNameFromLabel(info.param.label); });

}  // namespace
