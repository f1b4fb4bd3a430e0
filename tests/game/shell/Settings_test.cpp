// The settings panel: the volume it reads at its first opening and keeps at each closing, and
// the damage-numbers switch.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/hud/DamagePopUp.h"
#include "game/shell/Settings.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::PlayerPrefs;

// One name generator serves both case types here, as long as each has a name member that converts
// to a string.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class SettingsTest : public gametest::GameTest {
protected:
    // The panel with its slider and switch, closed, as a scene builds it.
    Settings* MakePanel() {
        engine::GameObject* panel = engine::GameObject::Create("SettingsPanel");
        auto* settings = panel->AddComponent<Settings>();
        auto* slider = engine::GameObject::Create("Volume", &panel->transform())->AddComponent<engine::Slider>();
        // The listeners hold a plain pointer to the panel's component. That works because the
        // slider and the switch are children of the same panel and go away with it.
        slider->onValueChanged.AddListener([settings](float) { settings->SetAudioLevel(); });
        settings->audioLevel = slider;
        auto* toggle = engine::GameObject::Create("DamageText", &panel->transform())->AddComponent<engine::Toggle>();
        toggle->onValueChanged.AddListener([settings](bool) { settings->SetDamageText(); });
        settings->damageText = toggle;
        // Closed before any frame has run, so the component's start waits for the first Open.
        // Tests can therefore store preferences before opening and have them read then.
        panel->SetActive(false);
        Frame();
        return settings;
    }
    void Open(Settings* settings) {
        settings->gameObject().SetActive(true);
        Frame();
    }
    void Close(Settings* settings) {
        settings->gameObject().SetActive(false);
        Frame();
    }
};

struct VolumeCase {
    const char* name;
    // Empty means the key is absent, which is a different case from a stored zero.
    std::optional<float> stored;
    float kept;
};

class VolumeTest : public SettingsTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(VolumeTest, OpeningAndClosingWithoutMovingTheSliderKeepsTheVolumeRead) {
    const VolumeCase c = GetParam();
    if (c.stored) PlayerPrefs::SetFloat("AudioLevel", *c.stored);
    // Matches none of the expected volumes, so the last check passes only if the panel applied its
    // own value.
    engine::AudioListener::SetVolume(0.1f);
    Settings* settings = MakePanel();
    Open(settings);
    EXPECT_FLOAT_EQ(settings->audioLevel->value(), c.kept) << "the slider shows it";
    Close(settings);
    // The fallback of -1 lies outside the slider's range and cannot be mistaken for a stored
    // volume.
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AudioLevel", -1.0f), c.kept);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), c.kept);
}

// An absent key reads as 0.5. A stored 7.0 is brought down to 1.0, and closing writes that
// corrected value back over the damaged one.
INSTANTIATE_TEST_SUITE_P(Stored, VolumeTest,
                         ::testing::Values(VolumeCase{"FullAfterTheFirstRunOptions", 1.0f, 1.0f},
                                           VolumeCase{"HalfWhenAbsent", std::nullopt, 0.5f},
                                           VolumeCase{"AChosenVolumeStays", 0.3f, 0.3f},
                                           VolumeCase{"ADamagedVolumeIsKeptInRange", 7.0f, 1.0f}),
                         CaseName<VolumeCase>);

TEST_F(SettingsTest, AMovedSliderIsAppliedAndStoredWhenThePanelCloses) {
    Settings* settings = MakePanel();
    Open(settings);
    // Setting the value fires the slider's listener, as a player's drag would, and SetAudioLevel
    // copies it into tempAudio. The store is written only at closing.
    settings->audioLevel->SetValue(0.25f);
    EXPECT_FLOAT_EQ(settings->tempAudio, 0.25f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AudioLevel", -1.0f), -1.0f) << "nothing stored while open";
    Close(settings);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("AudioLevel", -1.0f), 0.25f);
    EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.25f);
}

TEST_F(SettingsTest, APanelClosedBeforeItEverOpenedStoresNothing) {
    engine::GameObject* panel = engine::GameObject::Create("SettingsPanel");
    panel->AddComponent<Settings>();
    // The component has never started, so it has read no volume and must not write one. It has no
    // slider or switch assigned either, so this close has to work without them.
    panel->SetActive(false);  // before its first frame
    Frame();
    EXPECT_FALSE(PlayerPrefs::HasKey("AudioLevel"));
}

TEST_F(SettingsTest, TheSwitchShowsTheStoredOption) {
    // Stored before the panel first opens, because that is when the switch takes its state.
    PlayerPrefs::SetInt("DamageText", 0);
    Settings* settings = MakePanel();
    Open(settings);
    EXPECT_FALSE(settings->damageText->isOn());
    EXPECT_FALSE(settings->tempDamage);
}

struct SwitchCase {
    const char* name;
    bool on;
    int stored;
};

class DamageSwitchTest : public SettingsTest, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(DamageSwitchTest, TheSwitchStoresItsStateAndTellsTheDamageNumbers) {
    const SwitchCase c = GetParam();
    // The store and the flag both begin at the opposite of what is expected, so neither check can
    // pass on a leftover value. It also makes SetIsOn below a real change, which is what fires the
    // listener.
    PlayerPrefs::SetInt("DamageText", c.on ? 0 : 1);
    DamagePopUp::disableDamageTextFromSetting = !c.on;
    Settings* settings = MakePanel();
    Open(settings);
    settings->damageText->SetIsOn(c.on);
    // Read while the panel is still open: unlike the volume, the switch is stored at once and does
    // not wait for the close.
    EXPECT_EQ(PlayerPrefs::GetInt("DamageText", -1), c.stored);
    // The flag is expected to equal the switch's state: true after turning it on, false after
    // turning it off.
    EXPECT_EQ(DamagePopUp::disableDamageTextFromSetting, c.on);
}

INSTANTIATE_TEST_SUITE_P(States, DamageSwitchTest,
                         ::testing::Values(SwitchCase{"TurnedOn", true, 1}, SwitchCase{"TurnedOff", false, 0}),
                         CaseName<SwitchCase>);

}  // namespace
