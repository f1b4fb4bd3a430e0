// The level select screen's layout and wiring.
#include "content/menu/LevelSelectContent.h"

#include <string>

#include "content/art/MenuIcons.h"
#include "content/menu/ArsenalContent.h"
#include "content/menu/MenuButtons.h"
#include "content/menu/MenuLook.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelSelector.h"

namespace content::menu {
namespace {

using engine::GameObject;

// Builds the level select screen and connects it to a LevelSelector placed on the screen's root
// object. The selector is created first, because the helpers that follow store widgets in its
// fields and capture it in tap listeners. Buttons and their locks are appended in the same loop
// pass, so the same index in both lists means the same level. A tap passes a code to
// LevelSelector::Select: 1 to 20 for the campaign, 101 to 103 for survival. The screen is hidden
// once everything under it is in place.
constexpr int kButtonsPerRow = 10;
constexpr engine::Vector2 kLevelButtonSize{100.0f, 84.0f};
// A pitch of 116 leaves 16 between buttons 100 wide, so a row of ten spans 9 * 116 + 100 = 1144
// and fits the 1280 of the top bar.
constexpr float kLevelButtonPitch = 116.0f;
constexpr engine::Vector2 kMapButtonSize{240.0f, 84.0f};
constexpr float kMapButtonPitch = 270.0f;
// Survival codes start well above the twenty campaign levels, so the two ranges never overlap in
// Select.
constexpr int kFirstSurvivalCode = 101;

// The player level, the experience bar with its share, and the unspent skill points.
void PlacePlayerLevelPanel(GameObject& bar, LevelSelector& selector) {
    selector.levelText = Label("LevelText", bar, {120.0f, 0.0f}, {200.0f, 44.0f}, 30);
    GameObject& track = InfoPanel("ProgressBar", bar, kCentre, {330.0f, 14.0f}, {220.0f, 18.0f}, kTrackColor);
    GameObject& fill = InfoPanel("Fill", track, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}, kExperienceColor);
    auto* fillRect = fill.GetComponent<engine::RectTransform>();
    // The fill has size 0, so anchors from 0 to 1 give it the track's full height of 18; its
    // horizontal extent is left to the slider.
    fillRect->anchorMin.y = 0.0f;
    fillRect->anchorMax.y = 1.0f;
    // A bar to read, not to drag; the screen takes it from ProgressBar when it starts.
    auto* slider = track.AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    slider->interactable = false;
    selector.ProgressBar = &track;
    // The share of the level's experience, under the bar.
    selector.currentXPText = Label("CurrentXPText", bar, {330.0f, -18.0f}, {220.0f, 30.0f}, 22);
    selector.currentXPText->color = kQuietTextColor.ToVector4();
    engine::Text* points = Label("SkillPointCaption", bar, {540.0f, 18.0f}, {170.0f, 28.0f}, 18, "Skill points");
    points->color = kQuietTextColor.ToVector4();
    selector.skillPointText = Label("SkillPointText", bar, {540.0f, -14.0f}, {170.0f, 34.0f}, 30);
    selector.skillPointText->color = kTitleColor.ToVector4();
}

void PlaceTopBar(GameObject& screen, LevelSelector& selector) {
    // The bar is 100 high with its centre 50 below the top edge, so it touches that edge exactly.
    GameObject& bar = InfoPanel("TopBar", screen, {0.5f, 1.0f}, {0.0f, -50.0f}, {1280.0f, 100.0f}, kBarColor);
    engine::Text* title = Label("Heading", bar, {-460.0f, 0.0f}, {320.0f, 60.0f}, kTitleFont, "Level Select");
    title->color = kTitleColor.ToVector4();
    title->alignment = engine::TextAnchor::MiddleLeft;
    PlacePlayerLevelPanel(bar, selector);
}

// A dark veil over the button with a padlock in its corner, shown while its level is out of
// reach; the number stays readable through the veil. Taps go through to the button, which the
// screen makes unusable.
GameObject& PlaceLock(const std::string& name, engine::Button& button) {
    GameObject& lock = InfoPanel(name, button.gameObject(), kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}, kLockColor);
    engine::RectTransform& rect = *lock.GetComponent<engine::RectTransform>();
    // Size 0 with anchors on opposite corners stretches the veil over the whole button, so one
    // helper fits both the 100 and the 240 wide buttons.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    engine::Image* padlock = InfoPanel("Padlock", lock, {1.0f, 1.0f}, {-17.0f, -17.0f}, {26.0f, 26.0f}, {0.9f, 0.9f, 0.9f, 1.0f})
                                 .GetComponent<engine::Image>();
    // PlaceLevelSelect registers the menu icons before any lock asks for this one by name.
    padlock->sprite = kPadlockIconName;
    padlock->preserveAspect = true;
    return lock;
}

// The button calls Select with its code.
void SelectsOnTap(engine::Button& button, LevelSelector& selector, int code) {
    // The code is captured by value, so each button keeps its own number after the loop that made
    // it moves on. The Ref is tested at tap time because the button may outlast the selector.
    button.onClick.AddListener([owner = engine::Ref<LevelSelector>(&selector), code] {
        if (owner) owner->Select(code);
    });
}

void PlaceCampaignButtons(GameObject& screen, LevelSelector& selector) {
    Label("CampaignCaption", screen, {0.0f, 215.0f}, {600.0f, 40.0f}, kButtonFont, "Campaign");
    // Half the distance between the first and last column: -0.5 * 116 * 9 = -522, so the columns
    // run from -522 to 522 around the middle.
    const float left = -0.5f * kLevelButtonPitch * (kButtonsPerRow - 1);
    for (int level = 1; level <= kCampaignLevelButtons; ++level) {
        // Levels count from 1, columns and rows from 0. Level 10 lands in column 9 of row 0; level
        // 11 in column 0 of row 1, at y = 140 - 104 = 36.
        const int column = (level - 1) % kButtonsPerRow;
        const int row = (level - 1) / kButtonsPerRow;
        const engine::Vector2 at{left + kLevelButtonPitch * static_cast<float>(column), 140.0f - 104.0f * static_cast<float>(row)};
        engine::Button& button = MakeButton("LevelButton" + std::to_string(level), screen, kCentre, at, kLevelButtonSize,
                                            kButtonColor, std::to_string(level), 34);
        SelectsOnTap(button, selector, level);
        // Level n is stored at index n - 1, here and in levelLock, so the loop must go on in
        // ascending order.
        selector.levelButtons.emplace_back(&button);
        selector.levelLock.emplace_back(&PlaceLock("LevelLock" + std::to_string(level), button));
    }
}

void PlaceSurvivalButtons(GameObject& screen, LevelSelector& selector) {
    Label("SurvivalCaption", screen, {0.0f, -50.0f}, {600.0f, 40.0f}, kButtonFont, "Survival");
    for (int map = 1; map <= kSurvivalMapButtons; ++map) {
        // Subtracting 2 centres exactly three maps, at -270, 0 and 270; another value of
        // kSurvivalMapButtons needs a new offset.
        const engine::Vector2 at{kMapButtonPitch * static_cast<float>(map - 2), -128.0f};
        engine::Button& button = MakeButton("SurvivalButton" + std::to_string(map), screen, kCentre, at, kMapButtonSize,
                                            kDangerColor, "Map " + std::to_string(map), 30);
        SelectsOnTap(button, selector, kFirstSurvivalCode + map - 1);
        selector.levelButtonsSurvival.emplace_back(&button);
        selector.levelLockSurvival.emplace_back(&PlaceLock("SurvivalLock" + std::to_string(map), button));
    }
    engine::Text* hint = Label("SurvivalHint", screen, {0.0f, -196.0f}, {900.0f, 30.0f}, 20,
                               "Survive 20 rounds on a map to open the next one.");
    hint->color = kQuietTextColor.ToVector4();
}

}  // namespace

LevelSelectScreen PlaceLevelSelect(GameObject& canvas) {
    RegisterMenuIcons();
    LevelSelectScreen result;
    GameObject& screen = ScreenCover("LevelSelectPanel", canvas, kBackdropColor);
    auto* selector = screen.AddComponent<LevelSelector>();
    result.screen = &screen;
    result.selector = selector;
    PlaceTopBar(screen, *selector);
    PlaceCampaignButtons(screen, *selector);
    PlaceSurvivalButtons(screen, *selector);
    result.backButton = &MakeButton("LevelSelectBackButton", screen, {0.0f, 0.0f}, {125.0f, 48.0f}, {210.0f, 60.0f},
                                    kButtonColor, "Back", kButtonFont);
    engine::Button& arsenalButton = MakeButton("ArsenalButton", screen, {1.0f, 0.0f}, {-155.0f, 50.0f}, {270.0f, 68.0f},
                                               kGoldColor, "Arsenal", 30);
    // Placed after the level buttons so that it covers them when open.
    GameObject& arsenal = PlaceArsenal(screen, *selector);
    Opens(arsenalButton, arsenal);
    screen.SetActive(false);
    return result;
}

}  // namespace content::menu
