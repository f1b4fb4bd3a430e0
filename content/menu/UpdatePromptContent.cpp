// The update prompt's layout.
#include "content/menu/UpdatePromptContent.h"

#include "content/menu/MenuButtons.h"
#include "content/menu/MenuLook.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/RemoteConfigUpdate.h"
#include "game/shell/MainMenu.h"

namespace content::menu {

using engine::GameObject;

// Builds the update prompt hidden and leaves its opening to a RemoteConfigUpdate component, which
// gets the cover and the empty version label. Update goes to the store through the menu, and Later
// closes the whole cover, not just the frame. The two buttons are 220 wide at x -130 and 130, so a
// gap of 40 stays between them.
GameObject& PlaceUpdatePrompt(GameObject& canvas, MainMenu& menu) {
    GameObject& cover = ScreenCover("UpdatePrompt", canvas, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {640.0f, 320.0f}, kFrameColor);
    engine::Text* title = Label("Heading", frame, {0.0f, 100.0f}, {600.0f, 50.0f}, 34, "A new version is out");
    title->color = kTitleColor.ToVector4();
    Label("VersionCaption", frame, {-60.0f, 30.0f}, {200.0f, 40.0f}, kTextFont, "Version");
    engine::Text* version = Label("NewVersionText", frame, {80.0f, 30.0f}, {160.0f, 40.0f}, 30);
    version->color = kTitleColor.ToVector4();
    engine::Button& update =
        MakeButton("UpdateButton", frame, kCentre, {-130.0f, -90.0f}, {220.0f, 68.0f}, kPlayColor, "Update", kButtonFont);
    Bind(update, &menu, &MainMenu::GoStore);
    engine::Button& later =
        MakeButton("UpdateLaterButton", frame, kCentre, {130.0f, -90.0f}, {220.0f, 68.0f}, kButtonColor, "Later", kButtonFont);
    Closes(later, cover);

    // The fetcher sits on an object of its own, outside the cover, so hiding the cover does not
    // switch it off too.
    auto* fetcher = GameObject::Create("RemoteConfigUpdate")->AddComponent<RemoteConfigUpdate>();
    fetcher->popUpTransform = &cover;
    fetcher->newVersionText = version;
    cover.SetActive(false);
    return cover;
}

}  // namespace content::menu
