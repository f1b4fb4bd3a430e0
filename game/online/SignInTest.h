// A developer panel for trying the account sign-in on its own: it runs the same account and
// credential sign-in as the online services manager and shows the outcome in its own status panel
// (five lines at most). It touches no cloud record: a successful sign-in is only reported.
//
// It works through the manager's authentication handle and the manager's signed-in user, so of
// the two auth-state handlers whichever sees a change first takes it, and the other finds the
// manager's user already current. Without a started manager it says so and locks its button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "services/auth/Authentication.h"
#include "services/core/Task.h"
#include "services/signin/AccountSignIn.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class SignInTest : public engine::Component {
public:
    engine::Ref<engine::Text> infoText;
    std::string webClientId = "<your client id here>";
    services::SignInConfiguration configuration;
    engine::Ref<engine::Button> signInButton;
    engine::Ref<engine::GameObject> blockUI;
    // The status lines shown, oldest first [Limits: at most 5].
    std::vector<std::string> messages;

    void SignInWithGoogle();
    void OnSignIn() { SignInWithGoogle(); }
    void OnSignInSilently();
    void OnGamesSignIn();
    void OnAuthenticationFinished(const services::Task<services::SignInAccount>& task);
    void SignInWithGoogleOnFirebase(const std::string& idToken);
    void SignOutFromGoogle();
    void OnSignOut() { SignOutFromGoogle(); }
    void OnDisconnect();
    void AddStatusText(const std::string& text);
    void AuthStateChanged();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // Hands the configuration to the account sign-in with the two switches set, then begins it.
    void BeginSignIn(bool useGameSignIn, bool requestIdToken, bool silently);

    // The manager's authentication handle, taken at scene start; kept weakly so the panel can
    // unsubscribe even after the manager is gone.
    std::weak_ptr<services::Authentication> auth_;
    services::Notification<>::Subscription subscription_ = 0;
};
