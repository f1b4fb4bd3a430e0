// The settings panel's layout and wiring.
#include "content/menu/SettingsPanelContent.h"

#include "content/menu/MenuButtons.h"
#include "content/menu/MenuLook.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/online/FirebaseManager.h"
#include "game/shell/Settings.h"

namespace content::menu {
namespace {

using engine::GameObject;

// Builds the settings panel and ties its controls to a Settings component on the panel's cover.
// Each row helper creates its widgets in the frame and stores the ones Settings works with in its
// fields. In the other direction, a moved slider, a switched toggle or a tap on the unlink button
// calls a method of Settings, while the nickname button goes to the online manager. The cover is
// hidden after all rows are wired.
constexpr engine::Color kHandleColor{0.85f, 0.88f, 0.92f, 1.0f};
constexpr engine::Color kCheckColor{0.30f, 0.80f, 0.40f, 1.0f};

// The row's caption, left of the control.
void RowCaption(const char* name, GameObject& frame, float y, const char* text) {
    // A width of 240 centred at -165 ends the caption at -45, just before the slider's left end at
    // 120 - 160 = -40.
    engine::Text* caption = Label(name, frame, {-165.0f, y}, {240.0f, 40.0f}, kTextFont + 2, text);
    caption->alignment = engine::TextAnchor::MiddleLeft;
}

// A track the player drags along, with a fill up to the value and a handle at it.
void PlaceVolumeSlider(GameObject& frame, Settings& settings) {
    RowCaption("VolumeCaption", frame, 120.0f, "Volume");
    // The track is a Panel so that it receives the drag; the fill and the handle are InfoPanels,
    // which let touches through to it.
    GameObject& track = Panel("VolumeSlider", frame, kCentre, {120.0f, 120.0f}, {320.0f, 18.0f}, kTrackColor);
    GameObject& fill = InfoPanel("Fill", track, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f}, kExperienceColor);
    auto* fillRect = fill.GetComponent<engine::RectTransform>();
    // With size 0, these anchors stretch the fill to the track's height; the slider takes care of
    // its width.
    fillRect->anchorMin.y = 0.0f;
    fillRect->anchorMax.y = 1.0f;
    // The handle's parent spans the track, so a drag maps onto the whole track.
    GameObject& handleArea = Child("HandleArea", track);
    engine::RectTransform& area = Layout(handleArea, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    area.anchorMin = {0.0f, 0.0f};
    area.anchorMax = {1.0f, 1.0f};
    // At 44 high on a track of 18, the handle stands out by 13 above and below.
    GameObject& handle = InfoPanel("Handle", handleArea, kCentre, {0.0f, 0.0f}, {26.0f, 44.0f}, kHandleColor);
    auto* slider = track.AddComponent<engine::Slider>();
    slider->fillRect = fillRect;
    slider->handleRect = handle.GetComponent<engine::RectTransform>();
    // The new value is ignored because SetAudioLevel takes no argument; Settings has the slider
    // itself through audioLevel, set below. The Ref makes a late call harmless if Settings is
    // gone.
    slider->onValueChanged.AddListener([owner = engine::Ref<Settings>(&settings)](float) {
        if (owner) owner->SetAudioLevel();
    });
    settings.audioLevel = slider;
}

void PlaceDamageToggle(GameObject& frame, Settings& settings) {
    RowCaption("DamageTextCaption", frame, 40.0f, "Damage numbers");
    // The box takes the tap and the check mark lets it through. At 30 inside 48, the mark leaves a
    // rim of 9 on each side.
    GameObject& box = Panel("DamageTextToggle", frame, kCentre, {0.0f, 40.0f}, {48.0f, 48.0f}, kTrackColor);
    GameObject& check = InfoPanel("Checkmark", box, kCentre, {0.0f, 0.0f}, {30.0f, 30.0f}, kCheckColor);
    auto* toggle = box.AddComponent<engine::Toggle>();
    toggle->graphic = check.GetComponent<engine::Image>();
    toggle->onValueChanged.AddListener([owner = engine::Ref<Settings>(&settings)](bool) {
        if (owner) owner->SetDamageText();
    });
    settings.damageText = toggle;
}

// The account line: usable only for a signed-in player (the panel tells when it opens); the
// nickname button opens the online manager's nickname panel.
void PlaceAccountRow(GameObject& frame, Settings& settings) {
    RowCaption("AccountCaption", frame, -40.0f, "Account");
    settings.userNameText = Label("UserNameText", frame, {60.0f, -40.0f}, {240.0f, 40.0f}, kTextFont, "Not signed in");
    settings.userNameText->color = kQuietTextColor.ToVector4();
    engine::Button& nickName =
        MakeButton("NickNameButton", frame, kCentre, {-60.0f, -105.0f}, {210.0f, 54.0f}, kButtonColor, "Nickname", kTextFont);
    engine::Button& unlink =
        MakeButton("UnlinkButton", frame, kCentre, {170.0f, -105.0f}, {210.0f, 54.0f}, kButtonColor, "Unlink", kTextFont);
    // Both buttons start unusable, with the caption at half opacity to show it. The flag and the
    // opacity are two separate values, so code that enables a button has to restore its caption as
    // well.
    for (engine::Button* button : {&nickName, &unlink}) {
        button->interactable = false;
        // This relies on MakeButton having put a Text under the button; the result is not tested.
        button->gameObject().GetComponentInChildren<engine::Text>()->color.a = 0.5f;
    }
    Bind(unlink, &settings, &Settings::UnlinkGoogle);
    nickName.onClick.AddListener([] {
        // The manager is looked up on each tap rather than captured, since the one in charge may
        // come from an earlier menu. Without a manager or a nickname panel the tap does nothing.
        FirebaseManager* online = FirebaseManager::Instance.Get();
        if (online && online->nickNameArea) online->nickNameArea->SetActive(true);
    });
    settings._button_NickName = &nickName;
    settings._button_Unlink = &unlink;
}

}  // namespace

GameObject& PlaceSettingsPanel(GameObject& canvas) {
    GameObject& cover = ScreenCover("SettingsPanel", canvas, kDimColor);
    // Settings sits on the cover itself, so it becomes active and inactive together with the
    // panel.
    auto* settings = cover.AddComponent<Settings>();
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {640.0f, 480.0f}, kFrameColor);
    engine::Text* title = Label("Heading", frame, {0.0f, 196.0f}, {600.0f, 50.0f}, kTitleFont, "Settings");
    title->color = kTitleColor.ToVector4();
    PlaceVolumeSlider(frame, *settings);
    PlaceDamageToggle(frame, *settings);
    PlaceAccountRow(frame, *settings);
    engine::Button& close =
        MakeButton("SettingsCloseButton", frame, kCentre, {0.0f, -188.0f}, {220.0f, 60.0f}, kPlayColor, "Close", kButtonFont);
    Closes(close, cover);
    cover.SetActive(false);
    return cover;
}

}  // namespace content::menu
