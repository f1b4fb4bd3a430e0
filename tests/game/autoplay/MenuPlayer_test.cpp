// The run's built-in player: what it buys in the arsenal, which level it picks, and what it taps
// when a real campaign session ends. The menu here is the smallest one with the widgets it taps,
// named as the menu scene names them, wired to a real level select screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "content/scenes/BuildList.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/MenuPlayer.h"
#include "game/hud/UIManager.h"
#include "game/map/LevelDataProvider.h"
#include "game/map/LevelDataStorage.h"
#include "game/progression/LevelSelector.h"
#include "game/session/SessionRecord.h"
#include "game/shell/LoadAnimControl.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

constexpr engine::Color kGrey{0.3f, 0.3f, 0.3f, 1.0f};

// What the fake menu is built with, and what its buttons were clicked for.
struct FakeMenu {
    // BuildFakeMenu takes no arguments, so a test passes its wishes through these statics and has
    // to set them before StartInTheMenu loads the scene. They outlive the scene and the test,
    // which is why SetUp puts the switches back.
    static inline bool withTitleButton = true;
    static inline bool withLoadingScreen = false;
    static inline bool yesSellsNothing = false;
    // Names are added in the order of the clicks and stay when the menu is built again, so a test
    // can compare the whole sequence of its run.
    static inline std::vector<std::string> clicks;
    // The menu's canvas and its level select screen (hidden until the title's button opens it).
    static inline engine::Ref<GameObject> canvas;
    // Each build of the menu points both references at its own objects. They let a test add a
    // widget to a menu that already stands.
    static inline engine::Ref<GameObject> levelSelect;
    // The online route's widgets: a signed-in status panel and an open nickname panel whose
    // confirm refuses the taken names, with what its entry held when the menu was built.
    static inline bool withNicknamePanel = false;
    // The confirm button compares whole names, so "AutoPlayer" in this list does not refuse
    // "AutoPlayer2".
    static inline std::vector<std::string> takenNames;
    static inline std::string entryHeld;
};

// The recording listener is added before the caller's own, so a click is noted even if its action
// then refuses or does nothing. The name is captured by value because most callers pass a
// temporary string, which is gone by the time of the click.
engine::Button& MenuButton(const std::string& name, GameObject& parent, engine::Vector2 at) {
    engine::Button& button = content::MakeButton(name, parent, content::kCentre, at, {56.0f, 40.0f}, kGrey);
    button.onClick.AddListener([name] { FakeMenu::clicks.push_back(name); });
    return button;
}

// Kept apart from BuildFakeMenu so that a test can also call it later, on a running menu. The
// listener holds a plain reference to the panel, which hangs under the same canvas as the button.
void AddTitleButton(GameObject& canvas, GameObject& levelSelect) {
    MenuButton("LevelSelectButton", canvas, {0.0f, -320.0f}).onClick.AddListener([&levelSelect] {
        levelSelect.SetActive(true);
    });
}

void PlaceLevelButtons(GameObject& panel, LevelSelector& selector) {
    for (int level = 1; level <= 20; ++level) {
        // Two rows of ten, 64 units apart: level 1 is at (-600, 250), level 10 at (-24, 250),
        // level 11 starts the second row at (-600, 186) and level 20 ends it at (-24, 186). The
        // buttons are 56 by 40, so they do not overlap and a tap reaches a single level.
        const engine::Vector2 at{-600.0f + static_cast<float>((level - 1) % 10) * 64.0f,
                                 250.0f - static_cast<float>((level - 1) / 10) * 64.0f};
        engine::Button& button = MenuButton("LevelButton" + std::to_string(level), panel, at);
        // The level is captured by value, since the loop variable changes. Buttons are appended in
        // rising order, so level n is at index n - 1 of levelButtons.
        button.onClick.AddListener([&selector, level] { selector.Select(level); });
        selector.levelButtons.emplace_back(&button);
    }
}

// A purchase passes through three taps: a tab gives the selector a turret index from 0 to 4, a
// skill button gives it a skill index from 0 to 2, and Yes calls AreYouSure. That last call takes
// no arguments, so the selector has to carry the choice from tap to tap.
void PlaceArsenal(GameObject& canvas, GameObject& levelSelect, LevelSelector& selector) {
    GameObject& arsenal = content::InfoPanel("ArsenalPanel", canvas, content::kCentre, {300.0f, 0.0f}, {600.0f, 600.0f}, kGrey);
    // The button that opens the arsenal sits in the level select panel while the arsenal hangs
    // under the canvas. The player must therefore open the level select before it can reach the
    // arsenal.
    MenuButton("ArsenalButton", levelSelect, {-400.0f, -100.0f}).onClick.AddListener([&arsenal] { arsenal.SetActive(true); });
    for (int turret = 0; turret < 5; ++turret)
        MenuButton("TurretTab" + std::to_string(turret), arsenal, {-200.0f + 80.0f * static_cast<float>(turret), 200.0f})
            .onClick.AddListener([&selector, turret] { selector.SetSkillPoint(turret); });
    for (int skill = 0; skill < 3; ++skill) {
        engine::Button& button =
            MenuButton("SkillButton" + std::to_string(skill), arsenal, {-150.0f + 150.0f * static_cast<float>(skill), 50.0f});
        button.onClick.AddListener([&selector, skill] { selector.SetSkillPointToPlayerPref(skill); });
        selector.buttons.emplace_back(&button.gameObject());
    }
    GameObject& sure = content::InfoPanel("AreYouSurePanel", arsenal, content::kCentre, {0.0f, -120.0f}, {300.0f, 100.0f}, kGrey);
    // The switch is read at the click, not when the menu is built. When it is set the click is
    // still recorded, but the selector is not told, so no point is spent and no skill rises.
    MenuButton("YesButton", sure, {-70.0f, 0.0f}).onClick.AddListener([&selector] {
        if (!FakeMenu::yesSellsNothing) selector.AreYouSure();
    });
    MenuButton("NoButton", sure, {70.0f, 0.0f}).onClick.AddListener([&sure] { sure.SetActive(false); });
    selector.areYouSure = &sure;
    MenuButton("ArsenalCloseButton", arsenal, {0.0f, -250.0f}).onClick.AddListener([&arsenal] { arsenal.SetActive(false); });
    // The panel is closed once its content is in place, so the arsenal waits for a tap on
    // ArsenalButton.
    arsenal.SetActive(false);
}

// The area has the full 1280 by 720 of the level select panel and starts open, so the nickname has
// to be dealt with in front of the menu. PlayButton has no action beyond recording its click.
void PlaceNicknamePanel(GameObject& canvas) {
    MenuButton("PlayButton", canvas, {400.0f, -320.0f});
    content::Label("StatusText", canvas, {-400.0f, 250.0f}, {300.0f, 100.0f}, 18, "\nLogin successful\nWelcome \nPlayer");
    GameObject& area = content::Panel("NickNameArea", canvas, content::kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}, kGrey);
    GameObject& entry = content::Panel("NickNameInput", area, content::kCentre, {0.0f, 60.0f}, {400.0f, 56.0f}, kGrey);
    auto* field = entry.AddComponent<engine::InputField>();
    field->textComponent = content::Label("Text", entry, {0.0f, 0.0f}, {380.0f, 50.0f}, 26);
    // The text component is assigned first so that the entry has somewhere to show this text. With
    // "Old" held here the player must replace the text, as an appended name would not be the
    // expected "AutoPlayer".
    field->SetText(FakeMenu::entryHeld);
    engine::Text* taken = content::Label("ErrorNickNameUsed", area, {0.0f, -4.0f}, {500.0f, 34.0f}, 20, "taken");
    taken->gameObject().SetActive(false);
    // A taken name shows the label and leaves the area open for another try; a free one closes the
    // area. This listener does not hide the label again, so after one refusal its visibility alone
    // does not tell a second refusal from the first.
    MenuButton("NickNameConfirmButton", area, {0.0f, -100.0f})
        .onClick.AddListener([&area, field = engine::Ref<engine::InputField>(field), label = engine::Ref<GameObject>(&taken->gameObject())] {
            const auto& names = FakeMenu::takenNames;
            if (std::find(names.begin(), names.end(), field->text()) != names.end()) label->SetActive(true);
            else area.SetActive(false);
        });
}

// This is the scene's builder and runs again whenever the menu is loaded, for instance when the
// player comes back from a level to spend points. That is why the level storage is created just
// when none is alive.
void BuildFakeMenu() {
    if (!LevelDataStorage::Instance) GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>();
    GameObject& canvas = *GameObject::Create("MenuCanvas");
    content::MakeScreenCanvas(canvas, 0);
    // The selector sits on the canvas rather than on the level select panel, so it is active from
    // the start although the panel is hidden.
    auto* selector = canvas.AddComponent<LevelSelector>();
    GameObject& levelSelect = content::InfoPanel("LevelSelectPanel", canvas, content::kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}, kGrey);
    PlaceLevelButtons(levelSelect, *selector);
    PlaceArsenal(canvas, levelSelect, *selector);
    // Hidden after its buttons and the arsenal's opening button have been added. The title's
    // button is what shows it, and without that button the player cannot get further.
    levelSelect.SetActive(false);
    FakeMenu::canvas = &canvas;
    FakeMenu::levelSelect = &levelSelect;
    if (FakeMenu::withTitleButton) AddTitleButton(canvas, levelSelect);
    if (FakeMenu::withNicknamePanel) PlaceNicknamePanel(canvas);
    if (FakeMenu::withLoadingScreen) {
        // Over everything: its cover fades out during the menu's first second (and lets taps through,
        // so only the player's own waiting keeps it from tapping early).
        GameObject& cover = content::InfoPanel("LoadingCover", canvas, content::kCentre, {0.0f, 0.0f}, {1280.0f, 720.0f}, kGrey);
        cover.AddComponent<LoadAnimControl>()->Load_Image = cover.GetComponent<engine::Image>();
    }
}

// The fixture works in three steps: SetUp clears the statics and stores a known player, a test
// adjusts the preferences and FakeMenu, and StartInTheMenu then builds the menu and the player
// from them. Values changed after that step do not alter widgets already built.
class MenuPlayerTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        FakeMenu::withTitleButton = true;
        FakeMenu::withLoadingScreen = false;
        FakeMenu::yesSellsNothing = false;
        FakeMenu::withNicknamePanel = false;
        FakeMenu::takenNames.clear();
        FakeMenu::entryHeld.clear();
        FakeMenu::clicks.clear();
        MenuPlayer::instance.Reset();
        AutoPlayer::instance.Reset();
        LevelDataProvider::Instance.Reset();
        UIManager::Instance.Reset();
        SessionRecord::Reset();
        // A player past the first run, without points unless a test gives some.
        PlayerPrefs::SetInt("CoreXP", 2);
        // No "levelReached" is stored, so a test that sets none starts at level 1.
        PlayerPrefs::SetInt("CoreSkillPoint", 0);
    }
    // The lines are printed before the base tear-down because the log belongs to the base fixture.
    // Beside the player's own lines, those of any level other than Info are shown.
    void TearDown() override {
        // A failing run shows what the player said it did.
        if (HasFailure())
            for (const auto& line : log.Lines())
                if (line.message.starts_with("menu autoplay") || line.level != engine::LogLevel::Info)
                    std::cout << line.message << "\n";
        SessionRecord::Reset();
        SessionTest::TearDown();
    }

    // The game's scenes, with the fake menu at the menu's index; `realGame` false makes the
    // campaign scene an empty stage, for tests that only look at the menu.
    void UseScenes(bool realGame) {
        // The list is keyed by build index, so these assignments replace the menu, and if wanted
        // the campaign, and leave the other scenes as the game defines them. It has to be
        // installed before the first load.
        std::map<int, engine::SceneDefinition> list = content::MakeBuildList();
        list[content::kMainMenuScene] = {"MainMenu", BuildFakeMenu};
        if (!realGame) list[content::kOperationScene] = {"_scene_Operation", [] {}};
        engine::SceneManager::SetBuildList(std::move(list));
    }

    // The menu is loaded before the player is created, so that the load does not take the player
    // away. Tests change the route or a pause on the returned pointer before the first frame runs,
    // and read it again after later scene changes, so they rely on the player outliving the menu.
    MenuPlayer* StartInTheMenu(bool realGame, AutoPlayStrategy strategy = AutoPlayStrategy::Full) {
        UseScenes(realGame);
        // EXPECT is used because a gtest ASSERT returns without a value and cannot stand in a
        // function that returns a pointer.
        EXPECT_TRUE(engine->LoadSceneNow(content::kMainMenuScene));
        MenuPlayer* player = GameObject::Create("MenuPlayer")->AddComponent<MenuPlayer>();
        player->strategy = strategy;
        return player;
    }

    // Runs frames until the condition holds or the seconds of game time have passed.
    template <class Condition>
    bool RunUntil(Condition condition, double seconds) {
        // Seconds are counted as 30 frames each, so 60.0 allows 1800 frames. The condition is
        // checked before each frame, so one that already holds runs none, and once more after the
        // last frame so that its effect still counts.
        for (int frame = 0; frame < static_cast<int>(seconds * 30.0); ++frame) {
            if (condition()) return true;
            Frame();
        }
        return condition();
    }

    static int ActiveScene() { return engine::SceneManager::GetActiveScene().buildIndex; }
    // Gives 0 when there is no storage. Levels start at 1, so a missing storage fails a comparison
    // instead of crashing the test.
    static int SelectedLevel() { return LevelDataStorage::Instance ? LevelDataStorage::Instance->SelectedLevel : 0; }
    static bool InTheCampaignScene() { return ActiveScene() == content::kOperationScene; }
    // The real campaign scene is playing its level, with the session player the menu player gave it.
    static bool SessionUnderWay() {
        // Both instances are tested before they are used, as either can be empty while a scene is
        // changing. A finished session does not count, and neither does one whose provider has no
        // level yet.
        return InTheCampaignScene() && AutoPlayer::instance && Core::GameManager::Instance &&
               !Core::GameManager::GameIsOver && LevelDataProvider::Instance && LevelDataProvider::Instance->getLevel > 0;
    }
};

// ---- spending skill points ---------------------------------------------------------------------

struct SpendCase {
    const char* name;
    AutoPlayStrategy strategy;
    int points;
    // These levels are written straight into the preferences before the menu is built. A skill
    // that is not listed has nothing stored.
    std::map<std::string, int> before;  // skill levels in the store at the start
    // Just the listed keys are compared, so a case names the skills that should rise and those
    // that must stay as they are.
    std::map<std::string, int> after;   // the levels expected once it has left the menu
    // Each skill level costs one point, so points minus pointsLeft is also the number of purchases
    // expected from the player.
    int pointsLeft;
};

// gtest finds this overload and prints the case's name in a failure, where it would otherwise dump
// the struct's bytes.
void PrintTo(const SpendCase& c, std::ostream* out) { *out << c.name; }

class MenuPlayerSpendTest : public MenuPlayerTest, public ::testing::WithParamInterface<SpendCase> {};

TEST_P(MenuPlayerSpendTest, SpendsItsPointsByItsPlanThenPlays) {
    const SpendCase& c = GetParam();
    PlayerPrefs::SetInt("CoreSkillPoint", c.points);
    for (const auto& [key, level] : c.before) PlayerPrefs::SetInt(key, level);
    // The campaign is an empty stage here. Reaching it shows that the player has finished with the
    // arsenal, and no session can change the points.
    MenuPlayer* player = StartInTheMenu(false, c.strategy);
    ASSERT_TRUE(RunUntil(InTheCampaignScene, 120.0)) << "it went on to play";
    for (const auto& [key, level] : c.after) EXPECT_EQ(PlayerPrefs::GetInt(key, 0), level) << key;
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", 0), c.pointsLeft);
    EXPECT_EQ(player->skillsBought, c.points - c.pointsLeft);
    EXPECT_EQ(SelectedLevel(), 1);
}

// The slow turret's STDamage is left out on purpose: the plan turns to the dealers' range while
// the slow turret's damage is still 0.
const std::map<std::string, int> kDealersDamageAtFive{{"MGTDamage", 5}, {"LTDamage", 5}, {"QGTDamage", 5}, {"RTDamage", 5}};

// Five is the top level of a skill. With five points the full plan gives one each to MGT, LT, QGT
// and RT damage, and the fifth goes back to MGT, making it 2. With the dealers full, three points
// make slow damage 2 and slow range 1, while LTRateOfFire stays 0. The basic plan with damage at 4
// and three points makes damage 5 and puts two into range. With a rate of fire of 4 and two points
// it uses one, and the other is kept.
INSTANTIATE_TEST_SUITE_P(
    Plans, MenuPlayerSpendTest,
    ::testing::Values(
        SpendCase{"NoPointsBuyNothing", AutoPlayStrategy::Full, 0, {}, {{"MGTDamage", 0}}, 0},
        SpendCase{"OnePointGoesToTheMachineGunsDamage", AutoPlayStrategy::Full, 1, {}, {{"MGTDamage", 1}, {"LTDamage", 0}}, 0},
        SpendCase{"PointsSpreadOverTheDamageDealers", AutoPlayStrategy::Full, 5, {},
                  {{"MGTDamage", 2}, {"LTDamage", 1}, {"QGTDamage", 1}, {"RTDamage", 1}, {"STDamage", 0}}, 0},
        SpendCase{"ASkillAtFiveIsSkipped", AutoPlayStrategy::Full, 1, {{"MGTDamage", 5}}, {{"MGTDamage", 5}, {"LTDamage", 1}}, 0},
        SpendCase{"RangeComesOnceTheDamageIsFull", AutoPlayStrategy::Full, 2, kDealersDamageAtFive,
                  {{"MGTRange", 1}, {"LTRange", 1}, {"QGTRange", 0}}, 0},
        SpendCase{"TheMissingRateOfFireIsNeverAsked", AutoPlayStrategy::Full, 3,
                  {{"MGTDamage", 5}, {"LTDamage", 5}, {"QGTDamage", 5}, {"RTDamage", 5}, {"MGTRange", 5}, {"LTRange", 5},
                   {"QGTRange", 5}, {"RTRange", 5}, {"MGTRateOfFire", 5}, {"QGTRateOfFire", 5}, {"RTRateOfFire", 5}},
                  {{"LTRateOfFire", 0}, {"STRateOfFire", 0}, {"STDamage", 2}, {"STRange", 1}}, 0},
        SpendCase{"TheBasicPlayerRaisesOnlyTheMachineGun", AutoPlayStrategy::Basic, 3, {{"MGTDamage", 4}},
                  {{"MGTDamage", 5}, {"MGTRange", 2}, {"LTDamage", 0}}, 0},
        SpendCase{"PointsTheBasicPlanCannotUseAreKept", AutoPlayStrategy::Basic, 2,
                  {{"MGTDamage", 5}, {"MGTRange", 5}, {"MGTRateOfFire", 4}}, {{"MGTRateOfFire", 5}, {"LTDamage", 0}}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MenuPlayerTest, WithoutPointsItNeverOpensTheArsenal) {
    StartInTheMenu(false);
    ASSERT_TRUE(RunUntil(InTheCampaignScene, 60.0));
    // The whole list is compared, so any arsenal tap, or a second tap on a button, would fail the
    // test.
    EXPECT_EQ(FakeMenu::clicks, (std::vector<std::string>{"LevelSelectButton", "LevelButton1"}));
}

TEST_F(MenuPlayerTest, AnArsenalThatSellsNothingIsLeftAfterAFewTriesPerSkill) {
    FakeMenu::yesSellsNothing = true;
    PlayerPrefs::SetInt("CoreSkillPoint", 1);
    StartInTheMenu(false);
    // The limit is longer than elsewhere because the player uses up its tries on one skill after
    // another before it leaves.
    ASSERT_TRUE(RunUntil(InTheCampaignScene, 300.0)) << "it gave up and went to play";
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", 0), 1);
    // Three confirmations without a sale make it give up this skill. The point stays in the store
    // throughout, so the tries have to be limited by a count and not by the points running out.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "menu autoplay: tap YesButton (confirm Machine Gun damage)"), 3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Machine Gun damage is given up for this run"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Slow range is given up for this run")) << "the plan's last skill";
}

// ---- the level it picks ------------------------------------------------------------------------

struct LevelCase {
    const char* name;
    // This is the highest level unlocked, not the last one won: winning level 1 stores 2.
    int reached;  // stored "levelReached"; 0: nothing stored
    int picked;
};

void PrintTo(const LevelCase& c, std::ostream* out) { *out << c.name; }

class MenuPlayerLevelTest : public MenuPlayerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MenuPlayerLevelTest, PicksTheHighestUnlockedCampaignLevel) {
    const LevelCase& c = GetParam();
    // For 0 the key is left unwritten, so the case tests what the player does with an empty store
    // and not with a stored 0.
    if (c.reached > 0) PlayerPrefs::SetInt("levelReached", c.reached);
    StartInTheMenu(false);
    ASSERT_TRUE(RunUntil(InTheCampaignScene, 60.0));
    EXPECT_EQ(SelectedLevel(), c.picked);
    // For a stored 21 the line reads "tap LevelButton20 (level 20, the highest unlocked)". It must
    // occur once, so a level button tapped twice fails as well.
    const std::string line = "menu autoplay: tap LevelButton" + std::to_string(c.picked) + " (level " +
                             std::to_string(c.picked) + ", the highest unlocked)";
    EXPECT_EQ(log.Count(engine::LogLevel::Info, line), 1);
}

// Winning level 20 stores 21, for which there is no button, so the last case checks that the
// choice stops at 20.
INSTANTIATE_TEST_SUITE_P(Reached, MenuPlayerLevelTest,
                         ::testing::Values(LevelCase{"AFreshStorePlaysLevelOne", 0, 1}, LevelCase{"LevelThreeReached", 3, 3},
                                           LevelCase{"TheLastLevelReached", 20, 20},
                                           LevelCase{"AWonCampaignReplaysTheLastLevel", 21, 20}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a widget that is not there ----------------------------------------------------------------

TEST_F(MenuPlayerTest, AMissingWidgetIsLoggedAndLookedForAgain) {
    FakeMenu::withTitleButton = false;
    StartInTheMenu(false);
    const std::string missing = "menu autoplay: there is no LevelSelectButton to tap (to the level select)";
    ASSERT_TRUE(RunUntil([&] { return log.Contains(engine::LogLevel::Info, missing + "; look again in 2 s"); }, 20.0))
        << "it looked a second time";
    EXPECT_EQ(ActiveScene(), content::kMainMenuScene);
    // The builder has already run, so changing the switch would do nothing now. The button is
    // added to the standing menu through the references that the builder kept.
    AddTitleButton(*FakeMenu::canvas, *FakeMenu::levelSelect);
    EXPECT_TRUE(RunUntil(InTheCampaignScene, 60.0)) << "once the button is there it goes on";
}

// ---- the loading screen ------------------------------------------------------------------------

TEST_F(MenuPlayerTest, ItTapsNothingWhileTheLoadingScreensCoverStillStands) {
    FakeMenu::withLoadingScreen = true;
    MenuPlayer* player = StartInTheMenu(false);
    player->settlePause = 0.0f;  // only the cover holds it back
    // At 30 frames a second this is about 0.7 seconds, inside the first second in which the cover
    // fades.
    Frame(22);
    ASSERT_TRUE(LoadAnimControl::current);
    // Without this check the test could pass for the wrong reason, with the cover gone and the
    // player merely slow.
    ASSERT_GT(LoadAnimControl::current->coverAlpha(), 0.1f) << "the cover is still fading";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "menu autoplay: tap"));
    EXPECT_TRUE(RunUntil(InTheCampaignScene, 60.0)) << "once it has faded the player goes on";
}

// ---- the end of a real campaign session ------------------------------------------------------

TEST_F(MenuPlayerTest, AfterAVictoryItTapsNextLevelWhichUnlocksAndLoadsIt) {
    MenuPlayer* player = StartInTheMenu(true);
    ASSERT_TRUE(RunUntil(SessionUnderWay, 120.0)) << "level 1 is being played by a session player";
    // The next level is played in the same campaign scene, so the build index does not change. The
    // handle differs for each load and shows that a new one took place.
    const int firstScene = engine::SceneManager::GetActiveScene().handle;
    Core::GameManager::Instance->WinLevel();
    ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::GetActiveScene().handle != firstScene; }, 60.0));
    // The store held no reached level, so level 1 was played, and the win unlocked level 2.
    EXPECT_EQ(PlayerPrefs::GetInt("levelReached", 0), 2);
    EXPECT_EQ(SelectedLevel(), 2);
    EXPECT_EQ(ActiveScene(), content::kOperationScene);
    EXPECT_EQ(player->levelsWon, 1);
    EXPECT_TRUE(RunUntil(SessionUnderWay, 60.0)) << "level 2 gets a session player of its own";
}

TEST_F(MenuPlayerTest, AfterADefeatItTapsRetryForTheSameLevel) {
    // Level 4 differs from the default of 1, so a retry that lost the selected level would show,
    // as would one that unlocked level 5.
    PlayerPrefs::SetInt("levelReached", 4);
    MenuPlayer* player = StartInTheMenu(true);
    ASSERT_TRUE(RunUntil(SessionUnderWay, 120.0));
    const int firstScene = engine::SceneManager::GetActiveScene().handle;
    Core::GameManager::Instance->EndGame();
    ASSERT_TRUE(RunUntil([&] { return engine::SceneManager::GetActiveScene().handle != firstScene; }, 60.0));
    EXPECT_EQ(ActiveScene(), content::kOperationScene);
    EXPECT_EQ(SelectedLevel(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("levelReached", 0), 4);
    EXPECT_EQ(player->levelsWon, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "menu autoplay: tap RetryButton (level 4 again)"));
}

TEST_F(MenuPlayerTest, PointsLeftAfterANextLevelAreSpentInTheMenuBeforeThatLevel) {
    MenuPlayer* player = StartInTheMenu(true);
    ASSERT_TRUE(RunUntil(SessionUnderWay, 120.0));
    // The points are given once the level is under way, after the player's first visit to the
    // menu, so it has to come back to spend them.
    PlayerPrefs::SetInt("CoreSkillPoint", 2);
    Core::GameManager::Instance->WinLevel();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == content::kMainMenuScene; }, 60.0))
        << "from level 2 it went back to the menu, through the pause panel";
    EXPECT_EQ(PlayerPrefs::GetInt("levelReached", 0), 2) << "the next level was unlocked first";
    ASSERT_TRUE(RunUntil(SessionUnderWay, 120.0));
    EXPECT_EQ(SelectedLevel(), 2);
    // The default of -1 keeps a missing key from passing as a balance of 0.
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", -1), 0);
    EXPECT_EQ(player->skillsBought, 2);
    EXPECT_EQ(player->levelsWon, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "menu autoplay: tap PauseButton"));
}

TEST_F(MenuPlayerTest, WinningTheLastLevelEndsOnTheClosingScreenWithNothingMoreTapped) {
    PlayerPrefs::SetInt("levelReached", 20);
    PlayerPrefs::SetInt("CoreSkillPoint", 0);
    MenuPlayer* player = StartInTheMenu(true);
    ASSERT_TRUE(RunUntil(SessionUnderWay, 120.0));
    ASSERT_EQ(SelectedLevel(), 20);
    Core::GameManager::Instance->WinLevel();
    ASSERT_TRUE(RunUntil(MenuPlayer::CampaignComplete, 60.0));
    EXPECT_EQ(ActiveScene(), content::kCampaignEndScene);
    EXPECT_EQ(PlayerPrefs::GetInt("levelReached", 0), 21);
    EXPECT_EQ(player->levelsWon, 1);
    // The taps that led here are already in the log, so it is cleared before the wait. The 300
    // frames, ten seconds, give the player time for a tap it should not make.
    log.Clear();
    Frame(300);
    EXPECT_EQ(ActiveScene(), content::kCampaignEndScene) << "the closing screen's menu button is left alone";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "menu autoplay: tap"));
}

// ---- the online route's nickname ---------------------------------------------------------------

struct NicknameRouteCase {
    const char* name;
    std::vector<std::string> taken;
    const char* entryHeld;
    const char* accepted;
    // Each refused name costs one press and the accepted one costs another, so this is the size of
    // taken plus one.
    int confirms;
};

void PrintTo(const NicknameRouteCase& c, std::ostream* out) { *out << c.name; }

class MenuPlayerNicknameTest : public MenuPlayerTest, public ::testing::WithParamInterface<NicknameRouteCase> {};

TEST_P(MenuPlayerNicknameTest, TypesItsNameAndTriesAnotherWhileThePanelRefuses) {
    const NicknameRouteCase& c = GetParam();
    FakeMenu::withNicknamePanel = true;
    FakeMenu::takenNames = c.taken;
    FakeMenu::entryHeld = c.entryHeld;
    MenuPlayer* player = StartInTheMenu(false);
    // The route is set before the first frame runs, so the player has not yet acted on its default
    // route.
    player->route = MenuRoute::Online;
    ASSERT_TRUE(RunUntil([player] { return !player->acceptedNickname.empty(); }, 120.0)) << "the panel took a name";
    EXPECT_EQ(player->acceptedNickname, c.accepted);
    EXPECT_TRUE(player->signedIn) << "the status panel welcomed an account";
    // Refused presses are counted too, because MenuButton records a click before the panel's own
    // listener looks at the name.
    EXPECT_EQ(std::count(FakeMenu::clicks.begin(), FakeMenu::clicks.end(), "NickNameConfirmButton"), c.confirms);
}

// In TakenTwice the panel refuses AutoPlayer and AutoPlayer2 and takes AutoPlayer3, which makes
// three presses. The number in the second try is 2, since the plain name counts as the first.
INSTANTIATE_TEST_SUITE_P(
    Cases, MenuPlayerNicknameTest,
    ::testing::Values(NicknameRouteCase{"FreeName", {}, "", "AutoPlayer", 1},
                      NicknameRouteCase{"EntryHeldText", {}, "Old", "AutoPlayer", 1},
                      NicknameRouteCase{"TakenOnce", {"AutoPlayer"}, "", "AutoPlayer2", 2},
                      NicknameRouteCase{"TakenTwice", {"AutoPlayer", "AutoPlayer2"}, "", "AutoPlayer3", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
