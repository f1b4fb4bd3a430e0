// The arsenal's layout and wiring.
#include "content/menu/ArsenalContent.h"

#include <array>
#include <string>
#include <vector>

#include "content/art/MenuIcons.h"
#include "content/menu/MenuButtons.h"
#include "content/menu/MenuLook.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/LevelSelectArsenalController.h"
#include "game/progression/LevelSelector.h"

namespace content::menu {
namespace {

using engine::GameObject;

// Builds the arsenal and hands its labels, pictures and buttons to a LevelSelector, which does the
// actual work. A tab tells the selector which turret to show, an upgrade button passes it a skill
// number and names that skill in the confirmation's heading, and Yes calls AreYouSure. The skill
// rows must be placed before the final loop in PlaceArsenal, which finds the upgrade buttons
// through the selector. Sprites and buttons are appended to the selector's lists, so it should be
// filled once.
constexpr float kTopBarHeight = 100.0f;
// The position in this list is the turret id that a tab passes to SetSkillPoint, so reordering the
// captions changes which turret each tab picks.
constexpr std::array<const char*, 5> kTabCaptions{"Machine Gun", "Laser", "Quad Gun", "Rocket", "Slow"};
// The position is the skill number, used for the row's place, the argument of its button and the
// name in the confirmation.
constexpr std::array<const char*, 3> kSkillNames{"Damage", "Range", "Rate Of Fire"};
constexpr engine::Color kPictureFrameColor{0.12f, 0.14f, 0.19f, 1.0f};
constexpr engine::Color kBonusColor{0.45f, 0.90f, 0.45f, 1.0f};
constexpr engine::Color kTabLitColor{0.30f, 0.42f, 0.62f, 1.0f};

// Calls a LevelSelector operation with a fixed argument.
void CallsWith(engine::Button& button, LevelSelector& selector, void (LevelSelector::*action)(int), int argument) {
    // The action and argument are copied into the listener, since the caller's loop variable is
    // gone by the time of a tap. The Ref is tested first, so a tap with no selector behind it does
    // nothing.
    button.onClick.AddListener([owner = engine::Ref<LevelSelector>(&selector), action, argument] {
        if (owner) ((*owner).*action)(argument);
    });
}

// The tapped tab lights up and the others go back to plain; the machine gun's is lit at first,
// as the screen shows that turret when it opens.
void LightsUpAmong(engine::Button& tab, const std::vector<engine::Ref<engine::Image>>& faces, int id) {
    // Holds its own copy of the list, so `faces` must be complete when this is called. Tapping tab
    // 2 lights entry 2 and resets 0, 1, 3 and 4.
    tab.onClick.AddListener([faces, id] {
        for (std::size_t k = 0; k < faces.size(); ++k) {
            if (faces[k]) faces[k]->color = (static_cast<int>(k) == id ? kTabLitColor : kButtonColor).ToVector4();
        }
    });
}

// Works in two passes: the first creates the tabs and collects their images, the second wires the
// lighting. Wired in the first pass, a tab would know only the tabs made before it and could not
// reset the later ones.
void PlaceTabs(GameObject& panel, LevelSelector& selector) {
    std::vector<engine::Button*> tabs;
    std::vector<engine::Ref<engine::Image>> faces;
    for (int id = 0; id < static_cast<int>(kTabCaptions.size()); ++id) {
        // Tabs go down the left side in steps of 82: id 0 at y = 180, id 4 at 180 - 328 = -148.
        engine::Button& tab = MakeButton("TurretTab" + std::to_string(id), panel, kCentre,
                                         {-500.0f, 180.0f - 82.0f * static_cast<float>(id)}, {220.0f, 66.0f},
                                         id == 0 ? kTabLitColor : kButtonColor,
                                         kTabCaptions[static_cast<std::size_t>(id)], kTextFont + 2);
        CallsWith(tab, selector, &LevelSelector::SetSkillPoint, id);
        tabs.push_back(&tab);
        faces.emplace_back(tab.gameObject().GetComponent<engine::Image>());
    }
    for (int id = 0; id < static_cast<int>(tabs.size()); ++id) LightsUpAmong(*tabs[static_cast<std::size_t>(id)], faces, id);
}

void PlaceTurret(GameObject& panel, LevelSelector& selector) {
    // Comes before the sprites are made from the picture names below.
    RegisterMenuIcons();
    InfoPanel("PictureFrame", panel, kCentre, {-180.0f, 70.0f}, {270.0f, 270.0f}, kPictureFrameColor);
    // Shares its centre with the frame and is 30 smaller each way, which leaves a border of 15.
    GameObject& picture = InfoPanel("TurretImage", panel, kCentre, {-180.0f, 70.0f}, {240.0f, 240.0f}, {1, 1, 1, 1});
    picture.GetComponent<engine::Image>()->preserveAspect = true;
    selector._turretImage = &picture;
    // The sprites follow the order of kTurretPictureNames, so that order decides each picture's
    // index in the selector.
    for (const char* name : kTurretPictureNames) selector.turretSprite.emplace_back(name);
    engine::Text* name = Label("TurretName", panel, {-180.0f, -100.0f}, {360.0f, 44.0f}, 30);
    name->color = kTitleColor.ToVector4();
    selector.turretName = &name->gameObject();
}

// The labels of one row, returned so that PlaceSkills can store them in the selector's separate
// fields for each skill. The pointers own nothing.
struct SkillRow {
    engine::Text* caption;
    engine::Text* progress;
    engine::Text* bonus;
};

// One skill: its name, its level of five, its bonus and the button that opens the confirmation.
SkillRow PlaceSkillRow(GameObject& panel, LevelSelector& selector, int skill, const char* caption) {
    // Rows are 90 apart: skills 0, 1 and 2 sit at y = 150, 60 and -30.
    const float y = 150.0f - 90.0f * static_cast<float>(skill);
    SkillRow row{};
    row.caption = Label("SkillName" + std::to_string(skill), panel, {140.0f, y}, {220.0f, 44.0f}, 26, caption);
    row.caption->alignment = engine::TextAnchor::MiddleLeft;
    row.progress = Label("SkillLevel" + std::to_string(skill), panel, {310.0f, y}, {100.0f, 44.0f}, 28);
    row.bonus = Label("SkillBonus" + std::to_string(skill), panel, {410.0f, y}, {100.0f, 44.0f}, 28);
    row.bonus->color = kBonusColor.ToVector4();
    engine::Button& upgrade = MakeButton("SkillButton" + std::to_string(skill), panel, kCentre, {540.0f, y}, {150.0f, 62.0f},
                                         kPlayColor, "Upgrade", kTextFont);
    CallsWith(upgrade, selector, &LevelSelector::SetSkillPointToPlayerPref, skill);
    // Rows are placed in skill order, so buttons[skill] is that skill's button; the loop in
    // PlaceArsenal depends on this.
    selector.buttons.emplace_back(&upgrade.gameObject());
    return row;
}

// The level and bonus labels start without text and are left for the selector to fill. The two
// column captions share the x positions of those labels, 310 and 410, so move them together.
void PlaceSkills(GameObject& panel, LevelSelector& selector) {
    engine::Text* levels = Label("LevelsCaption", panel, {310.0f, 210.0f}, {100.0f, 30.0f}, 18, "Level");
    engine::Text* bonuses = Label("BonusCaption", panel, {410.0f, 210.0f}, {100.0f, 30.0f}, 18, "Bonus");
    levels->color = bonuses->color = kQuietTextColor.ToVector4();
    const SkillRow damage = PlaceSkillRow(panel, selector, 0, kSkillNames[0]);
    selector.damageUpgradeLevelText = damage.progress;
    selector.damageText = damage.bonus;
    const SkillRow range = PlaceSkillRow(panel, selector, 1, kSkillNames[1]);
    selector.rangeUpgradeLevelText = range.progress;
    selector.rangeText = range.bonus;
    const SkillRow rateOfFire = PlaceSkillRow(panel, selector, 2, kSkillNames[2]);
    // Of the three captions, this is the one that the selector also gets, so it can change the
    // text of this row's name.
    selector.notSupportText = rateOfFire.caption;
    selector.rateOfFireUpgradeLevelText = rateOfFire.progress;
    selector.rateOfFireText = rateOfFire.bonus;
    // The limit and percentage in these two hints are fixed text, not read from the selector, so
    // they need editing by hand if the rules change.
    engine::Text* hint = Label("SkillHint", panel, {340.0f, -110.0f}, {560.0f, 30.0f}, 20,
                               "One skill point buys one level, up to 5.");
    hint->color = kQuietTextColor.ToVector4();
    engine::Text* hint2 = Label("SkillHint2", panel, {340.0f, -140.0f}, {560.0f, 30.0f}, 20,
                                "Each level adds 1% to every turret of the kind.");
    hint2->color = kQuietTextColor.ToVector4();
}

// The confirmation over the arsenal, with the message line that says why nothing was spent.
// Returns its heading, which names the skill it would raise.
engine::Text* PlaceConfirmation(GameObject& panel, LevelSelector& selector) {
    // Placed under the arsenal panel, so it cannot be seen while the arsenal is hidden.
    GameObject& cover = ScreenCover("AreYouSurePanel", panel, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {620.0f, 300.0f}, kFrameColor);
    engine::Text* heading = Label("Skill", frame, {0.0f, 100.0f}, {580.0f, 44.0f}, 30);
    heading->color = kTitleColor.ToVector4();
    Label("Question", frame, {0.0f, 55.0f}, {580.0f, 36.0f}, kTextFont + 2, "Spend 1 skill point on it?");
    // Starts without text; the selector holds it to write its message.
    selector.notEnoghtSkillPointText = Label("MessageText", frame, {0.0f, 5.0f}, {580.0f, 40.0f}, 26);
    selector.notEnoghtSkillPointText->color = kErrorColor.ToVector4();
    engine::Button& yes = MakeButton("YesButton", frame, kCentre, {-130.0f, -85.0f}, {220.0f, 68.0f}, kPlayColor, "Yes", kButtonFont);
    // Yes is bound to the selector alone, while No is wired to the cover. The selector gets the
    // cover as areYouSure, so it can reach it after a Yes.
    Bind(yes, &selector, &LevelSelector::AreYouSure);
    engine::Button& no = MakeButton("NoButton", frame, kCentre, {130.0f, -85.0f}, {220.0f, 68.0f}, kButtonColor, "No", kButtonFont);
    Closes(no, cover);
    selector.areYouSure = &cover;
    cover.SetActive(false);
    return heading;
}

// An upgrade button also writes the skill and the turret shown into the confirmation's heading
// ("Rocket Turret: Range +1").
void NamesTheSkill(engine::Button& upgrade, LevelSelector& selector, engine::Text& heading, const char* skill) {
    // The turret's name is read at the tap, not when the screen is built, so the heading follows
    // the tab chosen last. `skill` is kept as a bare pointer and must outlive the button; the
    // string literals in kSkillNames do.
    upgrade.onClick.AddListener([owner = engine::Ref<LevelSelector>(&selector), text = engine::Ref<engine::Text>(&heading),
                                 skill] {
        if (!owner || !text) return;
        // Without a name label the heading still names the skill, as in ": Range +1".
        const std::string turret = owner->turretNameText ? owner->turretNameText->text : std::string();
        text->text = turret + ": " + skill + " +1";
    });
}

}  // namespace

GameObject& PlaceArsenal(GameObject& screen, LevelSelector& selector) {
    GameObject& panel = Child("ArsenalPanel", screen);
    // Together with the anchors below, this fills the screen except for a bar at the top: the
    // height is the parent's less 100, and moving the centre down by 50 keeps the lower edge in
    // place. A parent 720 high leaves a panel of 620.
    engine::RectTransform& rect = Layout(panel, kCentre, {0.0f, -0.5f * kTopBarHeight}, {0.0f, -kTopBarHeight});
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    Background(panel, kBackdropColor);
    panel.AddComponent<LevelSelectArsenalController>();
    engine::Text* title = Label("Heading", panel, {0.0f, 270.0f}, {600.0f, 56.0f}, kTitleFont, "Arsenal");
    title->color = kTitleColor.ToVector4();
    PlaceTabs(panel, selector);
    PlaceTurret(panel, selector);
    PlaceSkills(panel, selector);
    engine::Button& close = MakeButton("ArsenalCloseButton", panel, {0.0f, 0.0f}, {125.0f, 48.0f}, {210.0f, 60.0f},
                                       kButtonColor, "Back", kButtonFont);
    Closes(close, panel);
    // Needed before the loop, whose listeners write into this heading.
    engine::Text* heading = PlaceConfirmation(panel, selector);
    // Stops at the shorter of the two lists, so neither is read past its end.
    for (std::size_t skill = 0; skill < selector.buttons.size() && skill < kSkillNames.size(); ++skill) {
        NamesTheSkill(*selector.buttons[skill]->GetComponent<engine::Button>(), selector, *heading, kSkillNames[skill]);
    }
    // Hidden once everything is built; the caller gets the panel back to open it.
    panel.SetActive(false);
    return panel;
}

}  // namespace content::menu
