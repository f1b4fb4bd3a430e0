// The audio manager: a player per sound, the menu tune at its start, sounds played and stopped by
// name, one manager for the whole run, and the player's saved volume applied when it starts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/session/Level_Info.h"
#include "game/shell/AudioManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/shell/AudioFixture.h"
#include "tests/support/CaseName.h"

namespace {

using audiotest::MakeAudioManager;
using audiotest::Playing;
using engine::GameObject;
using Names = std::vector<std::string>;

// Fills a manager's table with tones, lets a frame start it, then plays and stops sounds by name
// and checks which players sound, what was logged and the master volume. Players are made when the
// manager starts, so tests change table entries before the first frame and play sounds after it.
// The fixture clears the static instances, because a manager left from an earlier test would turn
// the next one into a copy that removes itself. The scene, volume and limit suites build on the
// same fixture.
class AudioManagerTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        AudioManager::Instance.Reset();
        Level_Info::instance.Reset();
    }
    // The start test pairs player i with table entry i, so it relies on the components coming back
    // in table order.
    static std::vector<engine::AudioSource*> Players(const AudioManager& manager) {
        std::vector<engine::AudioSource*> players;
        manager.gameObject().GetComponents(players);
        return players;
    }
};

TEST_F(AudioManagerTest, StartingMakesAPlayerPerSoundAndPlaysOnlyTheMenuTune) {
    AudioManager* manager = MakeAudioManager();
    // These four values differ from the ones the table is built with (0.5, 1.0, looping, 0.0), so
    // settings that were not copied would show. They must be set before the frame that makes the
    // players.
    manager->sounds[3].volume = 0.25f;
    manager->sounds[3].pitch = 2.0f;
    manager->sounds[3].loop = false;
    manager->sounds[3].blend = 1.0f;
    Frame();
    const auto players = Players(*manager);
    ASSERT_EQ(players.size(), 5u);
    for (std::size_t i = 0; i < players.size(); ++i) {
        EXPECT_EQ(manager->sounds[i].source.Get(), players[i]) << MusicNameText(manager->sounds[i].soundName);
        EXPECT_EQ(players[i]->clip, manager->sounds[i].clip);
    }
    const engine::AudioSource& cue = *players[3];
    EXPECT_EQ(cue.volume, 0.25f);
    EXPECT_EQ(cue.pitch, 2.0f);
    EXPECT_FALSE(cue.loop);
    EXPECT_EQ(cue.spatialBlend, 1.0f);
    // Each entry has a player by now, but having one does not start it.
    EXPECT_EQ(Playing(*manager), Names{"MainMusic"});
}

TEST_F(AudioManagerTest, StopSoundStopsThatSoundAndLeavesTheOthersPlaying) {
    AudioManager* manager = MakeAudioManager();
    Frame();
    manager->PlaySound(MusicName::WaveStart);
    manager->StopSound(MusicName::MainMusic);
    // The tones loop, so a sound absent from this list was stopped and did not just run out.
    EXPECT_EQ(Playing(*manager), Names{"WaveStart"});
    manager->StopSound(MusicName::WaveStart);
    EXPECT_EQ(Playing(*manager), Names{});
}

TEST_F(AudioManagerTest, TheFirstEntryOfANameIsTheOnePlayed) {
    // The same name stands at entries 1 and 2, and a search in table order ends at entry 1.
    AudioManager* manager = MakeAudioManager({MusicName::MainMusic, MusicName::BuyItem, MusicName::BuyItem});
    Frame();
    manager->PlaySound(MusicName::BuyItem);
    EXPECT_TRUE(manager->sounds[1].source->isPlaying());
    EXPECT_FALSE(manager->sounds[2].source->isPlaying());
}

// ---- a name the table does not hold --------------------------------------------------------

struct MissingCase {
    const char* label;
    bool play;  // PlaySound, else StopSound
    MusicName name;
    const char* warning;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.label; }

class MissingSoundTest : public AudioManagerTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(MissingSoundTest, WarnsAndChangesNoSound) {
    const MissingCase& c = GetParam();
    // The table leaves out BuyItem, so playing or stopping it finds no entry.
    AudioManager* manager = MakeAudioManager({MusicName::MainMusic, MusicName::Level1});
    Frame();
    if (c.play)
        manager->PlaySound(c.name);
    else
        manager->StopSound(c.name);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, c.warning), 1);
    // The menu tune was playing before the call and must be neither stopped nor joined by another
    // sound.
    EXPECT_EQ(Playing(*manager), Names{"MainMusic"});
}

// The value 9 is forced in by a cast to get a MusicName without a text, in which case the warning
// shows the number instead.
INSTANTIATE_TEST_SUITE_P(
    Table, MissingSoundTest,
    ::testing::Values(MissingCase{"PlaySound BuyItem", true, MusicName::BuyItem, "Sound: BuyItem not found!"},
                      MissingCase{"StopSound BuyItem", false, MusicName::BuyItem, "Sound: BuyItem not found!"},
                      MissingCase{"PlaySound of a value with no name", true, static_cast<MusicName>(9),
                                  "Sound: 9 not found!"}),
    [](const auto& info) { return testsupport::CaseNameFromLabel(info.param.label); });

// ---- one manager for the run -----------------------------------------------------------------

constexpr int kMenuScene = 1;
constexpr int kLevelScene = 2;

class AudioAcrossScenesTest : public AudioManagerTest {
protected:
    void SetUp() override {
        AudioManagerTest::SetUp();
        std::map<int, engine::SceneDefinition> list;
        // Both scenes bring a manager of their own, so each load after the first produces a copy
        // that has to give way.
        list[kMenuScene] = {"MainMenu", [] { MakeAudioManager(); }};
        list[kLevelScene] = {"Level", [] {
                                 MakeAudioManager();
                                 GameObject::Create("LevelInfo")->AddComponent<Level_Info>();
                             }};
        engine::SceneManager::SetBuildList(std::move(list));
    }
    void Load(int scene) {
        ASSERT_TRUE(engine->LoadSceneNow(scene));
        // The frame lets the new scene's objects start, and with that lets a copied manager remove
        // itself.
        Frame();
    }
};

TEST_F(AudioAcrossScenesTest, TheFirstManagerLastsTheRunAndTheMenuTuneNeverReturns) {
    Load(kMenuScene);
    AudioManager* first = AudioManager::Instance.Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Playing(*first), Names{"MainMusic"});

    // The first load after the menu is the level, so the level's tune replaces the menu's before
    // the menu comes round again.
    for (int scene : {kLevelScene, kMenuScene, kLevelScene}) {
        Load(scene);
        EXPECT_EQ(AudioManager::Instance.Get(), first) << "scene " << scene;
        EXPECT_EQ(GameObject::FindObjectsOfType<AudioManager>().size(), 1u)
            << "the copy scene " << scene << " brought has removed itself";
        // Level1 is expected in the menu scene too: the copy is gone before its menu tune could
        // sound, and the first manager does not start a second time.
        EXPECT_EQ(Playing(*first), Names{"Level1"}) << "scene " << scene;
    }
    // Four scenes were loaded, yet the count is still one player per table entry.
    EXPECT_EQ(Players(*first).size(), 5u) << "players are made once";
}

// ---- the saved volume ----------------------------------------------------------------------

constexpr float kVolumeBefore = 0.6f;

struct SavedVolumeCase {
    const char* label;
    std::function<void()> save;
    float volume;    // the master volume once the manager has started
    bool warned;     // whether a damaged value was reported
};

void PrintTo(const SavedVolumeCase& c, std::ostream* os) { *os << c.label; }

class SavedVolumeTest : public AudioManagerTest, public ::testing::WithParamInterface<SavedVolumeCase> {};

TEST_P(SavedVolumeTest, IsTheMasterVolumeFromTheStart) {
    const SavedVolumeCase& c = GetParam();
    // The starting volume of 0.6 matches none of the saved results, so a volume left alone can be
    // told from one that was applied.
    engine::AudioListener::SetVolume(kVolumeBefore);
    // The saved value has to be written before the manager starts, since that is when it is
    // applied.
    c.save();
    MakeAudioManager();
    Frame();
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.volume);
    // Compared in both directions, so a row without a damaged value also proves that no such
    // warning was given.
    EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "Sound: the saved volume is not a number"), c.warned);
}

void SaveFloat(float value) { engine::PlayerPrefs::SetFloat("AudioLevel", value); }

// Finite numbers out of range are clamped without a warning: 1.7 becomes 1.0 and -0.5 becomes 0.0.
// NaN, infinity and text under the same key leave the volume at 0.6 and are reported.
INSTANTIATE_TEST_SUITE_P(
    Table, SavedVolumeTest,
    ::testing::Values(SavedVolumeCase{"none saved", [] {}, kVolumeBefore, false},
                      SavedVolumeCase{"a quarter", [] { SaveFloat(0.25f); }, 0.25f, false},
                      SavedVolumeCase{"silent", [] { SaveFloat(0.0f); }, 0.0f, false},
                      SavedVolumeCase{"above full is full", [] { SaveFloat(1.7f); }, 1.0f, false},
                      SavedVolumeCase{"below silent is silent", [] { SaveFloat(-0.5f); }, 0.0f, false},
                      SavedVolumeCase{"NaN is ignored", [] { SaveFloat(std::numeric_limits<float>::quiet_NaN()); },
                                      kVolumeBefore, true},
                      SavedVolumeCase{"infinity is ignored",
                                      [] { SaveFloat(std::numeric_limits<float>::infinity()); }, kVolumeBefore, true},
                      SavedVolumeCase{"text is ignored", [] { engine::PlayerPrefs::SetString("AudioLevel", "loud"); },
                                      kVolumeBefore, true}),
    [](const auto& info) { return testsupport::CaseNameFromLabel(info.param.label); });

TEST_F(AudioManagerTest, ALaterCopyLeavesTheVolumeThePlayerSetSinceTheStart) {
    MakeAudioManager();
    Frame();
    // The saved 0.2 and the current 0.9 differ on purpose: a copy that applied the saved volume
    // would pull the result down to 0.2.
    engine::PlayerPrefs::SetFloat("AudioLevel", 0.2f);
    engine::AudioListener::SetVolume(0.9f);
    MakeAudioManager();
    Frame(2);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.9f);
}

// ---- filling an entry ----------------------------------------------------------------------

struct LimitCase {
    const char* label;
    float volume, pitch, blend;
    float wantVolume, wantPitch, wantBlend;
    int warnings;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.label; }

class SoundDataLimitTest : public AudioManagerTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(SoundDataLimitTest, KeepsEachFieldWithinItsLimits) {
    const LimitCase& c = GetParam();
    // No clip is needed, since only the numeric fields are checked and Make does the limiting
    // without a manager.
    const SoundData record = SoundData::Make(nullptr, MusicName::WaveStart, c.volume, c.pitch, false, c.blend);
    EXPECT_FLOAT_EQ(record.volume, c.wantVolume);
    EXPECT_FLOAT_EQ(record.pitch, c.wantPitch);
    EXPECT_FLOAT_EQ(record.blend, c.wantBlend);
    int warnings = 0;
    // Counting by the sound's name in the prefix picks out the lines about this entry; each field
    // that had to be changed gives one.
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Warning && line.message.starts_with("Sound: WaveStart ")) ++warnings;
    EXPECT_EQ(warnings, c.warnings);
}

// NaN compares false with both limits, so a test for below or above would let it pass; it needs
// handling of its own.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Volume and blend run from 0 to 1 and pitch from -3 to 3, limits included. In the row above them,
// 1.5, 4.0 and 2.0 become 1.0, 3.0 and 1.0 with three warnings, while values exactly at a limit
// give none.
INSTANTIATE_TEST_SUITE_P(
    Table, SoundDataLimitTest,
    ::testing::Values(LimitCase{"at the limits", 1.0f, -3.0f, 1.0f, 1.0f, -3.0f, 1.0f, 0},
                      LimitCase{"within", 0.4f, 0.5f, 0.3f, 0.4f, 0.5f, 0.3f, 0},
                      LimitCase{"above", 1.5f, 4.0f, 2.0f, 1.0f, 3.0f, 1.0f, 3},
                      LimitCase{"below", -0.1f, -3.5f, -1.0f, 0.0f, -3.0f, 0.0f, 3},
                      LimitCase{"NaN takes the defaults", kNaN, kNaN, kNaN, 1.0f, 1.0f, 0.0f, 3}),
    [](const auto& info) { return testsupport::CaseNameFromLabel(info.param.label); });

}  // namespace
