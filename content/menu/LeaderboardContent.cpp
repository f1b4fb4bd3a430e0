// The leaderboard panel's layout: a heading, three columns of ten rows and a close button.
#include "content/menu/LeaderboardContent.h"

#include <string>
#include <vector>

#include "content/menu/MenuButtons.h"
#include "content/menu/MenuLook.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/LeaderBoardManager.h"

namespace content::menu {
namespace {

using engine::GameObject;
using Rows = std::vector<engine::Ref<GameObject>>;

constexpr int kRowsPerTable = 10;
constexpr float kColumnGap = 390.0f;
constexpr float kFirstRowY = 130.0f;
constexpr float kRowStep = 40.0f;
constexpr engine::Vector2 kRowSize{360.0f, 36.0f};
constexpr engine::Color kRowColor{0.16f, 0.19f, 0.26f, 1.0f};
constexpr engine::Color kOtherRowColor{0.13f, 0.15f, 0.21f, 1.0f};

// The three texts of a row, in the order the screen component writes them: rank, name, round.
void PlaceRowTexts(GameObject& row, const std::string& rank, const std::string& name, const std::string& round) {
    Label("Rank", row, {-150.0f, 0.0f}, {50.0f, 34.0f}, kTextFont, rank);
    engine::Text* player = Label("Name", row, {-10.0f, 0.0f}, {210.0f, 34.0f}, kTextFont, name);
    player->alignment = engine::TextAnchor::MiddleLeft;
    // A long nickname stays in its column, cut with "...", rather than running over the round.
    player->overflow = engine::TextOverflow::Ellipsis;
    Label("Round", row, {140.0f, 0.0f}, {70.0f, 34.0f}, kTextFont, round);
}

// One map's table at `x`: its heading, the column captions and the rows, which show their number
// and a dash until a player fills them.
Rows PlaceTable(GameObject& frame, const std::string& name, const std::string& heading, float x) {
    GameObject& table = Child(name, frame);
    Layout(table, kCentre, {x, 0.0f}, {kRowSize.x, 600.0f});
    engine::Text* title = Label("Heading", table, {0.0f, 210.0f}, {kRowSize.x, 40.0f}, kButtonFont, heading);
    title->color = kTitleColor.ToVector4();
    GameObject& captions = Child("Captions", table);
    Layout(captions, kCentre, {0.0f, kFirstRowY + kRowStep}, kRowSize);
    PlaceRowTexts(captions, "#", "Player", "Round");
    for (engine::Transform* caption : captions.transform().children())
        caption->gameObject().GetComponent<engine::Text>()->color = kQuietTextColor.ToVector4();

    Rows rows;
    for (int i = 0; i < kRowsPerTable; ++i) {
        const engine::Color& color = i % 2 == 0 ? kRowColor : kOtherRowColor;
        GameObject& row = InfoPanel("Row" + std::to_string(i + 1), table, kCentre, {0.0f, kFirstRowY - kRowStep * i},
                                    kRowSize, color);
        PlaceRowTexts(row, std::to_string(i + 1), "-", "-");
        rows.emplace_back(&row);
    }
    return rows;
}

}  // namespace

LeaderBoardManager& PlaceLeaderboard(GameObject& canvas, GameObject& accountArea) {
    GameObject& cover = ScreenCover("LeaderboardPanel", canvas, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {1200.0f, 660.0f}, kFrameColor);
    engine::Text* title = Label("Title", frame, {0.0f, 285.0f}, {800.0f, 56.0f}, kTitleFont, "Leaderboards");
    title->color = kTitleColor.ToVector4();
    Label("Subtitle", frame, {0.0f, 245.0f}, {800.0f, 30.0f}, 20, "Best survival rounds")->color =
        kQuietTextColor.ToVector4();

    // The component sits on an object of its own that stays active, so its read is not cut short
    // by the panel closing.
    auto* manager = GameObject::Create("LeaderBoardManager")->AddComponent<LeaderBoardManager>();
    manager->leaderBoardContent = &frame;
    manager->scores = PlaceTable(frame, "SurvivalMap1", "Survival Map 1", -kColumnGap);
    manager->scores_Survival_2 = PlaceTable(frame, "SurvivalMap2", "Survival Map 2", 0.0f);
    manager->scores_Survival_3 = PlaceTable(frame, "SurvivalMap3", "Survival Map 3", kColumnGap);

    engine::Button& close =
        MakeButton("LeaderboardCloseButton", frame, kCentre, {0.0f, -290.0f}, {220.0f, 56.0f}, kButtonColor, "Close", kButtonFont);
    Closes(close, cover);
    engine::Button& open = MakeButton("LeaderboardButton", accountArea, {1.0f, 0.0f}, {-140.0f, 400.0f}, {240.0f, 56.0f},
                                      kButtonColor, "Leaderboards", kButtonFont);
    Opens(open, cover);
    cover.SetActive(false);
    return *manager;
}

}  // namespace content::menu
