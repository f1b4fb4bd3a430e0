// The layout of the in-game HUD and what its buttons call.
#include "content/hud/GameHudContent.h"

#include <memory>
#include <vector>

#include "content/art/HudIcons.h"
#include "content/hud/LevelUpBannerLook.h"
#include "content/ui/PanelBuilder.h"
#include "content/ui/SortingOrders.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/hud/UIManager.h"
#include "game/session/GameManager.h"
#include "game/session/GameOver.h"
#include "game/session/KeyboardShortcuts.h"
#include "game/session/PauseMenu.h"
#include "game/session/RoundSurvival.h"
#include "game/session/WinLevel.h"
#include "game/shell/LoadAnimControl.h"
#include "game/shell/RewardAds.h"

namespace content {
namespace {

using engine::AnimatorConditionMode;
using engine::AnimatorParameterType;
using engine::Color;
using engine::GameObject;
using engine::Text;
using engine::Vector2;

// The fourth value is the opacity: the counters' strips let the playing field show through at
// 0.80, the panels are nearly solid at 0.92, and the screen covers darken what lies behind at
// 0.55. Buttons are fully opaque at 1.0.
constexpr Color kBarColor{0.08f, 0.09f, 0.12f, 0.80f};
constexpr Color kPanelColor{0.08f, 0.09f, 0.12f, 0.92f};
constexpr Color kDimColor{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kButtonColor{0.18f, 0.22f, 0.30f, 1.0f};
constexpr Color kStartWaveColor{0.20f, 0.55f, 0.25f, 1.0f};
constexpr Color kBuyColor{0.55f, 0.45f, 0.15f, 1.0f};
constexpr Color kTrackColor{0.20f, 0.20f, 0.24f, 1.0f};
constexpr Color kExperienceColor{0.30f, 0.65f, 1.00f, 1.0f};
constexpr Color kErrorColor{0.95f, 0.35f, 0.30f, 1.0f};
constexpr Color kZombieIconColor{0.45f, 0.75f, 0.35f, 1.0f};
constexpr Color kCoreHealthColor{0.85f, 0.20f, 0.20f, 1.0f};

// Anchors of the screen's corners and edges.
constexpr Vector2 kTopLeft{0.0f, 1.0f};
constexpr Vector2 kTop{0.5f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kLeft{0.0f, 0.5f};
// The start wave button rests right of the centre and flies out 500 units further right.
constexpr Vector2 kStartWaveAnchor{0.85f, 0.5f};
constexpr Vector2 kStartWaveAway{500.0f, 0.0f};

// For the close buttons, whose callbacks outlive this layout code: they hold a Ref rather than a
// bare pointer, and an empty Ref makes the press do nothing.
void Hide(const engine::Ref<GameObject>& object) {
    if (object) object->SetActive(false);
}

// The controller is built once, by the lambda that runs on the first call, and every later call
// returns the same shared object. A change made to it after that would reach all animators that
// use it, so it is handed out as const.
std::shared_ptr<const engine::AnimatorController> ExperienceAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        // Parameters and states are tied together by their names only. The trigger's name here,
        // the one in the condition below and the one used by the code that fires it must stay
        // equal.
        c->AddParameter("isLevelUp", AnimatorParameterType::Trigger);
        c->AddState("Idle", 1.0f, true);
        c->AddState("LevelUp", 1.5f);
        c->AddTransition({"", "LevelUp", {{AnimatorConditionMode::If, "isLevelUp"}}});
        // The way back has an empty condition list, so no parameter has to be set for the panel to
        // return to Idle.
        c->AddTransition({"LevelUp", "Idle", {}, true, 1.0f});
        return c;
    }();
    return controller;
}

// A short flash of the Core's health bar on each strike.
std::shared_ptr<const engine::AnimatorController> CoreHealthBarAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        // Declared as a trigger, like the level-up one, so the code that reports a strike only
        // fires it and has nothing to reset; the condition below must use the same name.
        c->AddParameter("isAttack", AnimatorParameterType::Trigger);
        c->AddState("Idle", 1.0f, true);
        c->AddState("Attack", 0.3f);
        c->AddTransition({"", "Attack", {{AnimatorConditionMode::If, "isAttack"}}});
        c->AddTransition({"Attack", "Idle", {}, true, 1.0f});
        return c;
    }();
    return controller;
}

// ---- the counters --------------------------------------------------------------------------

void PlaceCounters(GameObject& hud, Core::GameManager& manager, UIManager& ui) {
    // The left column is spaced by hand, with positions measured to each panel's middle. Money at
    // -45 and slots at -112 are 67 apart; half their heights, 32 + 25, leaves a gap of 10. The buy
    // button at -177 and the experience panel at -272 keep the same gap, so a changed height means
    // moving everything below it.
    GameObject& money = InfoPanel("MoneyPanel", hud, kTopLeft, {170.0f, -45.0f}, {300.0f, 64.0f}, kBarColor);
    manager.MoneyText = Label("MoneyText", money, {0.0f, 0.0f}, {280.0f, 56.0f}, 32);

    GameObject& slots = InfoPanel("TurretSlotPanel", hud, kTopLeft, {170.0f, -112.0f}, {300.0f, 50.0f}, kBarColor);
    Label("Caption", slots, {-70.0f, 0.0f}, {140.0f, 44.0f}, 20, "Turrets");
    manager.turretLimitCountText = Label("TurretLimitCountText", slots, {70.0f, 0.0f}, {140.0f, 44.0f}, 24);

    // This button is made without a caption because it carries two labels side by side: fixed
    // words at x -70 and, at x 70, the text that UIManager holds.
    engine::Button& buy =
        MakeButton("BuyTurretLimitButton", hud, kTopLeft, {170.0f, -177.0f}, {300.0f, 60.0f}, kBuyColor);
    Label("Caption", buy.gameObject(), {-70.0f, 0.0f}, {150.0f, 50.0f}, 20, "+1 Turret");
    ui.turretLimitText = Label("TurretLimitText", buy.gameObject(), {70.0f, 0.0f}, {150.0f, 50.0f}, 22);
    // UIManager gets the whole button object rather than the Button component, so switching it on
    // or off takes both labels with it.
    ui.buyTurretLimitButton = &buy.gameObject();
    Bind(buy, &ui, &UIManager::BuyTurretLimit);

    // The middle column stacks the same way with gaps of 6: wave at -45, timer at -107, and the
    // Core's health bar, placed by PlaceCoreHealthBar, at -157. For the first pair that is 62 -
    // (32 + 24) = 6.
    GameObject& wave = InfoPanel("WavePanel", hud, kTop, {0.0f, -45.0f}, {260.0f, 64.0f}, kBarColor);
    Label("Caption", wave, {-70.0f, 0.0f}, {110.0f, 56.0f}, 20, "Wave");
    manager.WaveText = Label("WaveText", wave, {50.0f, 0.0f}, {150.0f, 56.0f}, 32);
    GameObject& timer = InfoPanel("TimerPanel", hud, kTop, {0.0f, -107.0f}, {160.0f, 48.0f}, kBarColor);
    manager.TimerText = Label("TimerText", timer, {0.0f, 0.0f}, {150.0f, 44.0f}, 28);

    GameObject& zombies =
        InfoPanel("ZombiesLeftPanel", hud, kTopRight, {-320.0f, -45.0f}, {190.0f, 64.0f}, kBarColor);
    GameObject& icon =
        InfoPanel("ZombieLeftIcon", zombies, kCentre, {-55.0f, 0.0f}, {44.0f, 44.0f}, kZombieIconColor);
    engine::Image* iconImage = icon.GetComponent<engine::Image>();
    // The sprite is given by name, so the icons are registered before the name is used.
    RegisterHudIcons();
    iconImage->sprite = kZombieIconName;
    iconImage->preserveAspect = true;
    // This panel is split between two owners: UIManager holds the icon, while the session holds
    // the number beside it.
    ui._img_ZombieLeft = iconImage;
    manager.text_MonsterLeft = Label("MonsterLeftText", zombies, {30.0f, 0.0f}, {110.0f, 56.0f}, 32);
}

// Builds the level number, the experience bar and the level-up banner on one panel. The animator
// and LevelUpBannerLook sit on the panel, which stays active, and not on the banner, which starts
// hidden: a component on a hidden object could not be relied on to show that object again.
void PlaceExperiencePanel(GameObject& hud, Core::GameManager& manager) {
    // Under the money and slot counters, clear of the turret shop and the node panel at the bottom.
    GameObject& panel = InfoPanel("EXPUI", hud, kTopLeft, {170.0f, -272.0f}, {300.0f, 110.0f}, kBarColor);
    auto* animator = panel.AddComponent<engine::Animator>();
    animator->SetController(ExperienceAnimations());
    manager.EXPUI = &panel;

    Label("LevelCaption", panel, {-110.0f, 30.0f}, {70.0f, 26.0f}, 18, "Level");
    manager.currentLevelText = Label("CurrentLevelText", panel, {-110.0f, 0.0f}, {70.0f, 34.0f}, 30);

    // A bar to read, not to drag.
    GameObject& bar = InfoPanel("ExperienceSlider", panel, kCentre, {40.0f, 28.0f}, {200.0f, 20.0f}, kTrackColor);
    // The fill's own size is zero because its extent comes from its anchors: with the slider at
    // half its range they span half the bar, 100 of its 200 units. A size other than zero would be
    // added to that span and make the bar read wrong.
    GameObject& fill = InfoPanel("Fill", bar, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}, kExperienceColor);
    // The slider moves the fill's side anchors; top and bottom stay on the bar's, so the fill has
    // the bar's height.
    auto* fillRect = fill.GetComponent<engine::RectTransform>();
    fillRect->anchorMin.y = 0.0f;
    fillRect->anchorMax.y = 1.0f;
    auto* slider = bar.AddComponent<engine::Slider>();
    slider->fillRect = fill.GetComponent<engine::RectTransform>();
    slider->interactable = false;
    manager.slider = slider;
    manager.currentXPText = Label("CurrentXPText", panel, {40.0f, 4.0f}, {200.0f, 26.0f}, 20);

    // What the level-up animation shows: the level reached and the skill points it brought.
    GameObject& banner = Child("LevelUpBanner", panel);
    Layout(banner, kCentre, {0.0f, 0.0f}, {300.0f, 110.0f});  // the panel's own rectangle
    // The banner's labels share one row at y -36, under the panel's permanent ones. The row's top
    // edge is at -36 + 14 = -22, and the level number's box ends at 0 - 17 = -17, so the banner
    // can appear without covering the level or the experience text.
    Label("LevelUpCaption", banner, {-95.0f, -36.0f}, {100.0f, 28.0f}, 18, "Level up!");
    manager.nextLevelText = Label("NextLevelText", banner, {-30.0f, -36.0f}, {40.0f, 28.0f}, 20);
    Label("SkillPointCaption", banner, {55.0f, -36.0f}, {120.0f, 28.0f}, 18, "Skill points +");
    manager.earnSkillPointText = Label("EarnSkillPointText", banner, {125.0f, -36.0f}, {30.0f, 28.0f}, 18);
    banner.SetActive(false);
    auto* look = panel.AddComponent<LevelUpBannerLook>();
    look->animator = animator;
    look->banner = &banner;
}

// The Core's health bar: the Core finds the bar by its tag "CoreHealthBar" (whose animator flashes
// on "isAttack") and the filled image by "CoreHealth_Filled", whose fill is the health left.
void PlaceCoreHealthBar(GameObject& hud) {
    // The tag and the animator must stay on this same object, since whoever looks the bar up by
    // its tag expects to find the animator there.
    GameObject& bar = InfoPanel("CoreHealthBar", hud, kTop, {0.0f, -157.0f}, {320.0f, 40.0f}, kBarColor);
    bar.SetTag("CoreHealthBar");
    bar.AddComponent<engine::Animator>()->SetController(CoreHealthBarAnimations());
    Label("Caption", bar, {-120.0f, 0.0f}, {70.0f, 34.0f}, 20, "Core");

    GameObject& track = InfoPanel("Track", bar, kCentre, {35.0f, 0.0f}, {230.0f, 22.0f}, kTrackColor);
    // The image has exactly the track's size and keeps it. Unlike the experience bar, whose
    // rectangle changes, a Filled image is only drawn in part: at half health 115 of the 230 units
    // show, and the rectangle is untouched.
    GameObject& fill = InfoPanel("CoreHealth_Filled", track, kCentre, {0.0f, 0.0f}, {230.0f, 22.0f}, kCoreHealthColor);
    fill.SetTag("CoreHealth_Filled");
    engine::Image* image = fill.GetComponent<engine::Image>();
    image->type = engine::ImageType::Filled;
    image->fillMethod = engine::FillMethod::Horizontal;
    image->fillOrigin = 0;
}

// ---- buttons on the playing field ----------------------------------------------------------

void PlaceStartWaveButton(GameObject& hud, UIManager& ui) {
    // The button is created at the far end of its flight, 500 units right of its resting place.
    // Its resting place is offset zero from the anchor, and it gets there only when something
    // moves the rectangle stored in _ui_StartWave.
    engine::Button& start = MakeButton("StartWaveButton", hud, kStartWaveAnchor, kStartWaveAway, {220.0f, 84.0f},
                                       kStartWaveColor, "Start Wave", 28);
    ui._ui_StartWave = start.GetComponent<engine::RectTransform>();
    Bind(start, &ui, &UIManager::Button_StartWave);
}

// The button rests at the left edge; the session brings it in every fifth wave. It opens the
// offer panel, placed with the other panels so that it covers the HUD.
void PlaceRewardButton(GameObject& hud, UIManager& ui) {
    engine::Button& reward = MakeButton("RewardedAdButton", hud, kLeft, {100.0f, 0.0f}, {170.0f, 64.0f}, kBuyColor,
                                        "Reward", 22);
    // PlaceRewardOfferPanel reads this field to bind the button's click, so this function has to
    // run before it. Nothing is bound here because the RewardAds component that answers the click
    // does not exist yet.
    ui.RewardedAdButton = &reward.gameObject();
    reward.gameObject().SetActive(false);
}

// One button switches between two speeds. It keeps no flag of its own but reads the session's
// tempTimeScale at each press, so it also follows changes made elsewhere.
void PlaceSpeedButton(GameObject& hud, Core::GameManager& manager, GameOver& speed) {
    engine::Button& button =
        MakeButton("SpeedButton", hud, kTopRight, {-130.0f, -45.0f}, {70.0f, 64.0f}, kButtonColor);
    Text* caption = Label("Caption", button.gameObject(), {0.0f, 0.0f}, {70.0f, 64.0f}, 26, ">");
    button.onClick.AddListener([owner = engine::Ref<GameOver>(&speed), session = engine::Ref<Core::GameManager>(&manager),
                                label = engine::Ref<Text>(caption)] {
        if (!owner) return;
        // The limit of 1.5 lies between the two speeds: at a scale of 1 the press asks for fast
        // and the caption turns to ">>", at 2 it asks for normal and the caption turns to ">".
        // With no session left the press asks for fast.
        const bool fast = !session || session->tempTimeScale < 1.5f;
        owner->GameFast(fast);
        if (label) label->text = fast ? ">>" : ">";
    });
}

// ---- panels --------------------------------------------------------------------------------

void PlacePausePanel(GameObject& hud, PauseMenu& pause) {
    // The pause button and Resume both call Toogle on the PauseMenu that sits on the HUD's root.
    // That component must not move onto the cover, which is inactive while the game runs.
    engine::Button& open = MakeButton("PauseButton", hud, kTopRight, {-50.0f, -45.0f}, {70.0f, 64.0f}, kButtonColor, "II", 26);
    Bind(open, &pause, &PauseMenu::Toogle);

    GameObject& cover = ScreenCover("PausePanel", hud, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {380.0f, 330.0f}, kPanelColor);
    Label("Title", frame, {0.0f, 120.0f}, {340.0f, 50.0f}, 34, "Paused");
    Bind(MakeButton("ResumeButton", frame, kCentre, {0.0f, 45.0f}, {260.0f, 60.0f}, kStartWaveColor, "Resume"), &pause,
         &PauseMenu::Toogle);
    Bind(MakeButton("RetryButton", frame, kCentre, {0.0f, -30.0f}, {260.0f, 60.0f}, kButtonColor, "Retry"), &pause,
         &PauseMenu::Retry);
    Bind(MakeButton("MenuButton", frame, kCentre, {0.0f, -105.0f}, {260.0f, 60.0f}, kButtonColor, "Menu"), &pause,
         &PauseMenu::Menu);
    // PauseMenu reaches the panel through this reference, so it can be shown although it is hidden
    // on the next line.
    pause.PauseUI = &cover;
    cover.SetActive(false);
}

// Builds the name entry with its four error lines. OK hands the check to UIManager::CheckNickName,
// which finds the typed text and the error lines through the fields set here.
void PlaceNickNamePanel(GameObject& hud, UIManager& ui) {
    GameObject& cover = ScreenCover("NickNamePanel", hud, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {480.0f, 340.0f}, kPanelColor);
    Label("Title", frame, {0.0f, 130.0f}, {440.0f, 44.0f}, 30, "Choose a nickname");

    GameObject& entry = Panel("NickNameInput", frame, kCentre, {0.0f, 60.0f}, {380.0f, 56.0f}, kTrackColor);
    auto* field = entry.AddComponent<engine::InputField>();
    field->textComponent = Label("Text", entry, {0.0f, 0.0f}, {360.0f, 50.0f}, 26);
    ui._text_NickName = field;

    struct Error {
        const char* name;
        const char* text;
        // A pointer to a member: it names which of UIManager's fields receives the line's
        // rectangle, so one loop can fill four different fields.
        engine::Ref<engine::RectTransform> UIManager::*box;
    };
    // The limits of 5 and 16 characters are only wording here. The check itself is in
    // CheckNickName, so a change to the allowed length has to be made in both places.
    static constexpr Error kErrors[] = {
        {"ErrorLessThanFour", "The nickname needs at least 5 characters.", &UIManager::errorLessThanFour},
        {"ErrorBigThanMax", "The nickname may have at most 16 characters.", &UIManager::errorBigThanMax},
        {"ErrorNickNameUsed", "This nickname is already taken.", &UIManager::errorThisNickNameAlreayUsed},
        {"ErrorSignInRequest", "Sign in to choose a nickname.", &UIManager::errorSignInRequest},
    };
    for (const Error& error : kErrors) {
        // All four lines take the same place in the frame, so only one should be shown at a time;
        // two would be drawn over each other.
        Text* message = Label(error.name, frame, {0.0f, 5.0f}, {440.0f, 34.0f}, 18, error.text);
        message->color = kErrorColor.ToVector4();
        // The dot in error.box binds tighter than the .* operator, so this reads as
        // ui.*(error.box) and needs no brackets.
        ui.*error.box = message->GetComponent<engine::RectTransform>();
        message->gameObject().SetActive(false);
    }

    Bind(MakeButton("ConfirmButton", frame, kCentre, {-95.0f, -100.0f}, {170.0f, 60.0f}, kStartWaveColor, "OK"), &ui,
         &UIManager::CheckNickName);
    engine::Button& close = MakeButton("CloseButton", frame, kCentre, {95.0f, -100.0f}, {170.0f, 60.0f}, kButtonColor, "Close");
    // Close only hides the panel; it runs no check and leaves the typed text as it is.
    close.onClick.AddListener([panel = engine::Ref<GameObject>(&cover)] { Hide(panel); });
    ui.nickNameArea = &cover;
    cover.SetActive(false);
}

// The sound button uses the same GameOver component as the speed button, the one on the HUD's
// root, and not the one PlaceDefeatPanel adds for its exits.
void PlaceSettings(GameObject& hud, UIManager& ui, GameOver& sound) {
    Bind(MakeButton("SettingsButton", hud, kTopRight, {-50.0f, -117.0f}, {70.0f, 64.0f}, kButtonColor, "Set", 20), &ui,
         &UIManager::OpenSettingArea);

    GameObject& cover = ScreenCover("SettingsPanel", hud, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {420.0f, 360.0f}, kPanelColor);
    Label("Title", frame, {0.0f, 140.0f}, {380.0f, 50.0f}, 34, "Settings");
    ui._text_googleName = Label("PlayerName", frame, {0.0f, 85.0f}, {380.0f, 36.0f}, 22);
    Bind(MakeButton("SoundButton", frame, kCentre, {0.0f, 20.0f}, {280.0f, 60.0f}, kButtonColor, "Sound on / off"),
         &sound, &GameOver::MuteSound);
    engine::Button& nickName =
        MakeButton("NickNameButton", frame, kCentre, {0.0f, -55.0f}, {280.0f, 60.0f}, kButtonColor, "Nickname");
    // nickNameArea is looked up at the press and not captured here, because PlaceNickNamePanel
    // runs after this function and the field is still unset now. The settings panel stays open
    // underneath.
    nickName.onClick.AddListener([owner = engine::Ref<UIManager>(&ui)] {
        if (owner && owner->nickNameArea) owner->nickNameArea->SetActive(true);
    });
    engine::Button& close = MakeButton("CloseButton", frame, kCentre, {0.0f, -130.0f}, {280.0f, 60.0f}, kButtonColor, "Close");
    close.onClick.AddListener([panel = engine::Ref<GameObject>(&cover)] { Hide(panel); });
    ui.settingArea = &cover;
}

// The defeat panel's score line. A campaign level counts up the waves played (the rounds counter
// counts campaign waves only); a survival map shows the round reached.
void PlaceDefeatScoreLine(GameObject& frame, Core::GameType type, UIManager& ui) {
    // Only one of the two lines is built, so in a campaign level survivalLastPoint is not set
    // here, and in a survival map there is no RoundSurvival component.
    if (type == Core::GameType::Operation) {
        Label("RoundsCaption", frame, {-110.0f, 105.0f}, {220.0f, 40.0f}, 22, "Waves played");
        frame.AddComponent<RoundSurvival>()->roundsText =
            Label("RoundsText", frame, {110.0f, 105.0f}, {200.0f, 40.0f}, 28, "0");
        return;
    }
    Label("LastPointCaption", frame, {-110.0f, 105.0f}, {220.0f, 40.0f}, 22, "Round reached");
    ui.survivalLastPoint = Label("SurvivalLastPoint", frame, {110.0f, 105.0f}, {200.0f, 40.0f}, 28);
}

// The defeat panel: the score line of the game type, the survival scores and the way out.
void PlaceDefeatPanel(GameObject& hud, Core::GameManager& manager, UIManager& ui) {
    // Builds the panel for both game types. The game type is read while building, so the manager's
    // gameType must be set before the HUD is placed; a later change would leave the wrong score
    // line.
    GameObject& cover = ScreenCover("GameOverPanel", hud, kDimColor);
    // Hidden before its contents are added, whereas the pause and victory panels are hidden last:
    // a RoundSurvival added under an active cover could begin its count at once.
    cover.SetActive(false);  // its rounds counter starts counting when the defeat shows it
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {540.0f, 440.0f}, kPanelColor);
    Label("Title", frame, {0.0f, 175.0f}, {500.0f, 56.0f}, 40, "Game Over");
    PlaceDefeatScoreLine(frame, manager.gameType, ui);

    // The two score boxes stand side by side, their middles 240 apart and each 230 wide, which
    // leaves a gap of 10. Both areas are handed to UIManager along with their texts, so each can
    // be shown or hidden on its own.
    GameObject& best = Panel("CurrentScoreArea", frame, kCentre, {-120.0f, -5.0f}, {230.0f, 80.0f}, kBarColor);
    Label("Caption", best, {0.0f, 20.0f}, {220.0f, 30.0f}, 20, "Best round");
    ui.currentScoreText = Label("CurrentScoreText", best, {0.0f, -15.0f}, {220.0f, 40.0f}, 30);
    ui.currentScoreArea = &best;
    GameObject& high = Panel("HighScoreArea", frame, kCentre, {120.0f, -5.0f}, {230.0f, 80.0f}, kBuyColor);
    Label("Caption", high, {0.0f, 20.0f}, {220.0f, 30.0f}, 20, "New high score!");
    ui.highScoreText = Label("HighScoreText", high, {0.0f, -15.0f}, {220.0f, 40.0f}, 30);
    ui.higtScoreArea = &high;

    // A second GameOver component, used only for this panel's two exits. LeaveThrough gives it the
    // loading screen along with the one on the HUD's root.
    auto* exits = frame.AddComponent<GameOver>();
    Bind(MakeButton("RetryButton", frame, kCentre, {-120.0f, -150.0f}, {220.0f, 64.0f}, kStartWaveColor, "Retry"), exits,
         &GameOver::Retry);
    Bind(MakeButton("MenuButton", frame, kCentre, {120.0f, -150.0f}, {220.0f, 64.0f}, kButtonColor, "Menu"), exits,
         &GameOver::Menu);
    manager.gameOverUI = &cover;
}

void PlaceVictoryPanel(GameObject& hud, Core::GameManager& manager) {
    GameObject& cover = ScreenCover("WinLevelPanel", hud, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {520.0f, 320.0f}, kPanelColor);
    Label("Title", frame, {0.0f, 100.0f}, {480.0f, 60.0f}, 40, "Level Complete");
    // Both buttons of this panel call this component, and LeaveThrough later finds it by its type
    // under the HUD.
    auto* win = frame.AddComponent<WinLevel>();
    Bind(MakeButton("NextLevelButton", frame, kCentre, {-120.0f, -70.0f}, {220.0f, 64.0f}, kStartWaveColor,
                    "Next Level"),
         win, &WinLevel::NextLevel);
    Bind(MakeButton("MenuButton", frame, kCentre, {120.0f, -70.0f}, {220.0f, 64.0f}, kButtonColor, "Menu"), win,
         &WinLevel::Menu);
    manager.winLevelUI = &cover;
    cover.SetActive(false);
}

// The offer: a question and two answers. While it is open the game clock stands still. It has a
// canvas of its own over the HUD and the effect shop and takes every tap, so nothing behind it
// can be pressed while the clock stands still.
void PlaceRewardOfferPanel(UIManager& ui) {
    // This canvas is a root object of its own and not a child of the HUD, so a search through the
    // HUD's children, such as AllIn's, does not reach the offer.
    GameObject& canvas = *GameObject::Create("RewardOfferCanvas");
    MakeScreenCanvas(canvas, kRewardOfferSortingOrder);
    GameObject& cover = ScreenCover("RewardOfferPanel", canvas, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {520.0f, 280.0f}, kPanelColor);
    Label("Title", frame, {0.0f, 85.0f}, {480.0f, 50.0f}, 34, "Reward");
    Label("Question", frame, {0.0f, 25.0f}, {480.0f, 44.0f}, 26, "Watch to restore Core health?");
    // The component sits on the cover, which is inactive until the offer is shown, so Open has to
    // work when called on an inactive object.
    auto* offer = cover.AddComponent<RewardAds>();
    engine::Button& yes =
        MakeButton("RewardYesButton", frame, kCentre, {-120.0f, -70.0f}, {220.0f, 64.0f}, kStartWaveColor, "Yes", 28);
    Bind(yes, offer, &RewardAds::UserChoseToWatchAd);
    Bind(MakeButton("RewardNoButton", frame, kCentre, {120.0f, -70.0f}, {220.0f, 64.0f}, kButtonColor, "No thanks", 28),
         offer, &RewardAds::ButtonNo);
    offer->buttonYes = &yes;
    offer->offerButton = ui.RewardedAdButton;
    // The reward button is inactive at this point, but its Button component can still be fetched
    // and bound. If PlaceRewardButton has not run, the field is empty and the binding is skipped.
    if (GameObject* button = ui.RewardedAdButton.Get()) Bind(*button->GetComponent<engine::Button>(), offer, &RewardAds::Open);
    cover.SetActive(false);
}

// Collects the components of one type on the HUD and below it, as plain pointers for immediate
// use.
template <class T>
std::vector<T*> AllIn(const GameObject& hud) {
    std::vector<T*> found;
    // The true asks for inactive objects too. Without it the exits on the hidden defeat and
    // victory panels would be passed over and would get no loading screen.
    hud.GetComponentsInChildren<T>(found, true);
    return found;
}

// Every way out of the scene goes through its loading screen.
void LeaveThrough(LoadAnimControl* screen, Core::GameManager& manager, const GameObject& hud) {
    // The loading screen is optional: with none given, the manager and the exits keep the values
    // they already have.
    if (!screen) return;
    manager.loadAnimControl = screen;
    // The search covers what exists at this moment, so a panel with an exit that is added later
    // needs its loading screen set by hand.
    for (PauseMenu* pause : AllIn<PauseMenu>(hud)) pause->loadAnimControl = screen;
    for (GameOver* exits : AllIn<GameOver>(hud)) exits->LoadAnimControl = screen;
    for (WinLevel* win : AllIn<WinLevel>(hud)) win->loadAnimControl = screen;
}

}  // namespace

// Creates the HUD, fills the references in the manager and UIManager, and returns the root object.
// The shared components come first because the Place functions bind their buttons to them, and
// LeaveThrough comes last because it searches the finished tree. The reward offer's canvas is not
// under the returned object.
GameObject& PlaceGameHud(Core::GameManager& manager, LoadAnimControl* screen) {
    GameObject& hud = *GameObject::Create("GameHud");
    MakeScreenCanvas(hud, kHudSortingOrder);
    auto* ui = hud.AddComponent<UIManager>();
    auto* pause = hud.AddComponent<PauseMenu>();
    hud.AddComponent<KeyboardShortcuts>()->pauseMenu = pause;
    // Here GameOver serves the speed and sound buttons and not a defeat, which is why it sits on
    // the root.
    auto* speedAndSound = hud.AddComponent<GameOver>();

    PlaceCounters(hud, manager, *ui);
    PlaceCoreHealthBar(hud);
    PlaceExperiencePanel(hud, manager);
    PlaceRewardButton(hud, *ui);
    PlaceStartWaveButton(hud, *ui);
    PlaceSpeedButton(hud, manager, *speedAndSound);
    // Later panels draw over earlier ones: the nickname panel opens from the settings panel.
    PlaceSettings(hud, *ui, *speedAndSound);
    PlaceNickNamePanel(hud, *ui);
    PlacePausePanel(hud, *pause);
    PlaceDefeatPanel(hud, manager, *ui);
    PlaceVictoryPanel(hud, manager);
    // Must follow PlaceRewardButton, whose button it binds to the offer; its place among the
    // panels does not matter for drawing, since it has its own canvas and sorting order.
    PlaceRewardOfferPanel(*ui);
    LeaveThrough(screen, manager, hud);
    return hud;
}

}  // namespace content
