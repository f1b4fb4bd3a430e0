// The sign-in test panel's layout.
#include "content/menu/SignInTestContent.h"

#include "content/menu/MenuButtons.h"
#include "content/menu/MenuLook.h"
#include "content/ui/PanelBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/SignInTest.h"
#include "game/online/SignInTestKey.h"

namespace content::menu {

using engine::GameObject;

// Builds the sign-in test panel and binds its four action buttons to a SignInTest component on the
// cover. The component also receives the info text, the coloured strip and the sign-in button as
// fields. The panel is hidden at the end, and a separate key object is given the cover so that it
// can still be reached.
GameObject& PlaceSignInTest(GameObject& canvas) {
    GameObject& cover = ScreenCover("SignInTestPanel", canvas, kDimColor);
    GameObject& frame = Panel("Frame", cover, kCentre, {0.0f, 0.0f}, {900.0f, 560.0f}, kFrameColor);
    engine::Text* title = Label("Heading", frame, {0.0f, 230.0f}, {860.0f, 50.0f}, 34, "Sign-in test");
    title->color = kTitleColor.ToVector4();
    engine::Text* info = Label("SignInTestInfo", frame, {0.0f, 70.0f}, {820.0f, 230.0f}, kTextFont);
    info->alignment = engine::TextAnchor::UpperLeft;
    auto* panel = cover.AddComponent<SignInTest>();
    panel->infoText = info;
    GameObject& block = InfoPanel("SignInTestBlock", frame, kCentre, {0.0f, -110.0f}, {820.0f, 8.0f}, kPlayColor);
    panel->blockUI = &block;

    // The four action buttons are 190 wide and 200 apart, from -300 to 300, which leaves gaps of
    // 10 and a centred row.
    engine::Button& signIn = MakeButton("SignInTestSignIn", frame, kCentre, {-300.0f, -170.0f}, {190.0f, 60.0f}, kPlayColor,
                                        "Sign in", kTextFont);
    Bind(signIn, panel, &SignInTest::OnSignIn);
    // Only this button is stored in the component; the other three just need their listeners.
    panel->signInButton = &signIn;
    Bind(MakeButton("SignInTestSilent", frame, kCentre, {-100.0f, -170.0f}, {190.0f, 60.0f}, kButtonColor, "Silently",
                    kTextFont),
         panel, &SignInTest::OnSignInSilently);
    Bind(MakeButton("SignInTestSignOut", frame, kCentre, {100.0f, -170.0f}, {190.0f, 60.0f}, kButtonColor, "Sign out",
                    kTextFont),
         panel, &SignInTest::OnSignOut);
    Bind(MakeButton("SignInTestDisconnect", frame, kCentre, {300.0f, -170.0f}, {190.0f, 60.0f}, kDangerColor,
                    "Disconnect", kTextFont),
         panel, &SignInTest::OnDisconnect);
    engine::Button& close =
        MakeButton("SignInTestClose", frame, kCentre, {0.0f, -240.0f}, {200.0f, 56.0f}, kButtonColor, "Close", kTextFont);
    Closes(close, cover);
    cover.SetActive(false);

    // The key component needs an object outside the cover: on the hidden panel it would be
    // inactive too, and could not react to the key that opens it.
    GameObject::Create("SignInTestKey")->AddComponent<SignInTestKey>()->panel = &cover;
    return cover;
}

}  // namespace content::menu
