// The online services manager's widgets in the main menu.
#include "content/menu/OnlineManagerContent.h"

#include "content/menu/MenuButtons.h"
#include "content/menu/MenuLook.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/FirebaseManager.h"

namespace content::menu {
namespace {

using engine::GameObject;

// The left column of the title screen, between the heading and the corner buttons.
constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};

// The manager that survives from the first menu of the run does the work, also for the buttons
// of a menu built later (whose own manager is removed when it is created).
void CallsManager(engine::Button& button, void (FirebaseManager::*action)()) {
    button.onClick.AddListener([action] {
        if (FirebaseManager* manager = FirebaseManager::Instance.Get()) (manager->*action)();
    });
}

void PlaceNickNamePanel(GameObject& canvas, FirebaseManager& manager) {
    GameObject& cover = ScreenCover("NickNameArea", canvas, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {560.0f, 340.0f}, kFrameColor);
    engine::Text* title = Label("Title", frame, {0.0f, 124.0f}, {520.0f, 44.0f}, 30, "Choose a nickname");
    title->color = kTitleColor.ToVector4();
    GameObject& entry = Panel("NickNameInput", frame, kCentre, {0.0f, 56.0f}, {420.0f, 56.0f}, kButtonColor);
    auto* field = entry.AddComponent<engine::InputField>();
    field->textComponent = Label("Text", entry, {0.0f, 0.0f}, {400.0f, 50.0f}, 26);
    manager.nickNameText = field;
    // The box has no hint text of its own; this line tells a new player what it is for.
    engine::Text* hint = Label("Hint", frame, {0.0f, -44.0f}, {520.0f, 26.0f}, 18,
                               "Tap the box and type 4 to 16 characters.");
    hint->color = kQuietTextColor.ToVector4();

    struct Error {
        const char* name;
        const char* text;
        engine::Ref<GameObject> FirebaseManager::*label;
    };
    static constexpr Error kErrors[] = {
        {"ErrorLessThanFour", "The nickname needs at least 4 characters.", &FirebaseManager::errorLessThanFour},
        {"ErrorBigThanMax", "The nickname may have at most 16 characters.", &FirebaseManager::errorBigThanMax},
        {"ErrorNickNameUsed", "This nickname is already taken.", &FirebaseManager::errorThisNickNameAlreayUsed},
    };
    for (const Error& error : kErrors) {
        engine::Text* message = Label(error.name, frame, {0.0f, -4.0f}, {520.0f, 34.0f}, 20, error.text);
        message->color = kErrorColor.ToVector4();
        manager.*error.label = &message->gameObject();
        message->gameObject().SetActive(false);
    }
    CallsManager(MakeButton("NickNameConfirmButton", frame, kCentre, {0.0f, -100.0f}, {220.0f, 64.0f}, kPlayColor, "OK",
                            kButtonFont),
                 &FirebaseManager::But_NickName);
    manager.nickNameArea = &cover;
    cover.SetActive(false);
}

}  // namespace

FirebaseManager& PlaceOnlineManager(GameObject& canvas, GameObject& accountArea, engine::Button& playButton) {
    auto* placed = GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    // A menu built again keeps the manager of the run's first menu (the new one is on its way
    // out); that one takes this menu's widgets.
    FirebaseManager* survivor = FirebaseManager::Instance.Get();
    const bool again = survivor && survivor != placed;
    FirebaseManager& manager = again ? *survivor : *placed;
    manager.startButton = &playButton;

    engine::Button& signIn = MakeButton("SignInButton", accountArea, kBottomLeft, {140.0f, 400.0f}, {240.0f, 56.0f},
                                        kButtonColor, "Sign in", kButtonFont);
    CallsManager(signIn, &FirebaseManager::SignInWithGoogle);
    manager.signInButton = &signIn;

    // Five short lines under the sign-in button; taps go through to the screen behind.
    GameObject& status = InfoPanel("SignInStatus", accountArea, kBottomLeft, {200.0f, 250.0f}, {360.0f, 210.0f}, kBarColor);
    engine::Text* lines = Label("StatusText", status, {0.0f, 0.0f}, {340.0f, 200.0f}, 18);
    lines->color = kQuietTextColor.ToVector4();
    manager.infoText = lines;

    PlaceNickNamePanel(canvas, manager);
    if (again) manager.ShowStateOnWidgets();
    return manager;
}

}  // namespace content::menu
