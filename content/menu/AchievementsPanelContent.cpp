// The achievements screen's layout: a heading, the sign-in line, two columns of milestones and a
// back button.
#include "content/menu/AchievementsPanelContent.h"

#include <string>

#include "content/menu/MenuButtons.h"
#include "content/menu/MenuLook.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/AchievementsList.h"
#include "game/online/GameServiceScreens.h"

namespace content::menu {
namespace {

using engine::GameObject;

// Builds the achievements screen once, hidden, and links it to the components that use it.
// PlaceAchievementsPanel creates the cover, frame and labels, and gives an AchievementsList on the
// cover its status line and rows. A separate GameServiceScreens object gets a pointer to the
// cover. The button is built on its own by PlaceAchievementsButton.
constexpr int kRowsPerColumn = 13;
constexpr float kRowHeight = 32.0f;
constexpr float kColumnWidth = 500.0f;

void PlaceRows(GameObject& frame, AchievementsList& list) {
    for (int i = 0; i < kArchievementTypeCount; ++i) {
        // The first 13 go left and the rest right, restarting at the top: item 12 is at y = 172 -
        // 12 * 32 = -212 and item 13 at 172 again. The two columns have room for 26.
        const float x = i < kRowsPerColumn ? -265.0f : 265.0f;
        const float y = 172.0f - static_cast<float>(i % kRowsPerColumn) * kRowHeight;
        engine::Text* row = Label("Achievement" + std::to_string(i), frame, {x, y}, {kColumnWidth, kRowHeight - 4.0f}, 20);
        row->alignment = engine::TextAnchor::MiddleLeft;
        // Rows are appended in achievement order, so the position in the list is the achievement's
        // number.
        list.rows.emplace_back(row);
    }
}

}  // namespace

GameObject& PlaceAchievementsPanel(GameObject& canvas) {
    GameObject& cover = ScreenCover("AchievementsPanel", canvas, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {1120.0f, 640.0f}, kFrameColor);
    engine::Text* title = Label("Heading", frame, {0.0f, 272.0f}, {1000.0f, 56.0f}, kTitleFont, "Achievements");
    title->color = kTitleColor.ToVector4();
    engine::Text* status = Label("SignInLine", frame, {0.0f, 222.0f}, {1000.0f, 32.0f}, kTextFont);
    status->color = kQuietTextColor.ToVector4();
    auto* list = cover.AddComponent<AchievementsList>();
    list->statusText = status;
    PlaceRows(frame, *list);
    engine::Button& back =
        MakeButton("AchievementsBackButton", frame, kCentre, {0.0f, -270.0f}, {240.0f, 64.0f}, kButtonColor, "Back", kButtonFont);
    Closes(back, cover);
    cover.SetActive(false);
    // Created outside the cover, so hiding the screen does not switch this object off with it.
    GameObject::Create("GameServiceScreens")->AddComponent<GameServiceScreens>()->achievementsPanel = &cover;
    return cover;
}

// The position counts from the top-left corner of `area`. No click action is attached here; the
// button is returned to the caller.
engine::Button& PlaceAchievementsButton(GameObject& area) {
    return MakeButton("AchievementsButton", area, {0.0f, 1.0f}, {115.0f, -48.0f}, {190.0f, 56.0f}, kGoldColor,
                      "Achievements", 22);
}

}  // namespace content::menu
