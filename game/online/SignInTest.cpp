// The sign-in test panel's steps and status lines.
#include "game/online/SignInTest.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/online/FirebaseManager.h"
#include "game/online/OnlineServiceLookup.h"

namespace {

// Runs the panel's sign-in in two stages: the account service yields an ID token, and the
// authentication service exchanges it for a user. Start must find the manager's authentication
// handle first, since the second stage and the state handler both work through it. The outcome
// reaches the panel by AuthStateChanged, which compares the service's current user with the one
// stored in the manager, while the task handlers only write to the log. Callbacks that touch the
// panel hold a handle to it and do nothing once it is gone.
constexpr std::size_t kStatusLines = 5;

bool Online() { return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable; }

std::shared_ptr<services::AccountSignIn> FindSignIn() {
    services::OnlineServices* found = online::FindOnlineServices();
    return found ? found->signIn : nullptr;
}

// An unassigned button is skipped, so a scene may leave it out.
void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) {
    if (engine::Button* b = button.Get()) b->interactable = interactable;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void SignInTest::Start() {
    // The manager's handle exists once its initialisation has run.
    FirebaseManager* manager = FirebaseManager::Instance.Get();
    std::shared_ptr<services::Authentication> auth = manager ? manager->firebaseAuth : nullptr;
    if (!Online() || !auth) {
        SetShown(blockUI, false);
        AddStatusText(Online() ? "Online services not started" : "No internet connection");
        SetInteractable(signInButton, false);
        // Returning here leaves auth_ empty and subscription_ at 0, which the later methods read
        // as nothing to work with.
        return;
    }
    configuration = services::SignInConfiguration{webClientId, true, true, false};
    auth_ = auth;
    engine::Ref<SignInTest> self(this);
    subscription_ = auth->stateChanged().Subscribe([self] {
        if (SignInTest* panel = self.Get()) panel->AuthStateChanged();
    });
    // Run once by hand to pick up a user who signed in before the subscription. If the manager
    // already holds that user, nothing is written.
    AuthStateChanged();
}

void SignInTest::OnDestroy() {
    // The manager's own handler stays subscribed: only the panel's goes.
    if (std::shared_ptr<services::Authentication> auth = auth_.lock(); auth && subscription_ != 0 && Online())
        auth->stateChanged().Unsubscribe(subscription_);
    // 0 stands for no subscription.
    subscription_ = 0;
}

void SignInTest::AuthStateChanged() {
    std::shared_ptr<services::Authentication> auth = auth_.lock();
    FirebaseManager* manager = FirebaseManager::Instance.Get();
    if (!auth || !manager) return;
    const services::AuthUserPtr current = auth->currentUser();
    // A reference, so the assignments below change the manager's own user and not a local copy.
    services::AuthUserPtr& user = manager->user;
    // Also covers nobody being signed in before or after, as both are then null.
    if (current == user) return;
    const bool signedIn = current != nullptr;
    if (!signedIn) {
        // The old user cannot be null here: the current one is null and the two differ. Its id
        // must be read before the pointer is cleared below.
        AddStatusText("Signed out" + user->userId);
        if (engine::Button* button = signInButton.Get()) {
            button->gameObject().SetActive(true);
            button->interactable = true;
        }
        SetShown(blockUI, false);
        user = nullptr;
        return;
    }
    user = current;
    AddStatusText("Login successful");
    AddStatusText("Welcome ");
    AddStatusText(current->displayName);
    SetInteractable(signInButton, false);
    SetShown(blockUI, true);
}

// Common path of the three sign-in buttons. The account service gets its configuration before the
// task begins, and the result arrives later in OnAuthenticationFinished.
void SignInTest::BeginSignIn(bool useGameSignIn, bool requestIdToken, bool silently) {
    std::shared_ptr<services::AccountSignIn> signIn = FindSignIn();
    if (!signIn) return;
    // Works on a copy, so one attempt's switches do not carry over: after a games sign-in without
    // a token, the stored configuration is as it was.
    services::SignInConfiguration inEffect = configuration;
    inEffect.useGameSignIn = useGameSignIn;
    inEffect.requestIdToken = requestIdToken;
    signIn->SetConfiguration(inEffect);
    const services::Task<services::SignInAccount> task = silently ? signIn->SignInSilently() : signIn->SignIn();
    engine::Ref<SignInTest> self(this);
    task.ContinueWith([self](const services::Task<services::SignInAccount>& done) {
        if (SignInTest* panel = self.Get()) panel->OnAuthenticationFinished(done);
    });
}

void SignInTest::SignInWithGoogle() { BeginSignIn(false, true, false); }

void SignInTest::OnSignInSilently() {
    engine::Log::Info("Calling SignIn Silently");
    BeginSignIn(false, true, true);
}

// Asks for no ID token, unlike the other two ways in.
void SignInTest::OnGamesSignIn() {
    engine::Log::Info("Calling Games SignIn");
    BeginSignIn(true, false, false);
}

// Failure and cancellation are sorted out first, because only a task that completed has an account
// to read the token from.
void SignInTest::OnAuthenticationFinished(const services::Task<services::SignInAccount>& task) {
    if (const services::ServiceError* failure = task.Failure()) {
        // The inner error carries the service's code name and message; without one the whole
        // failure is logged.
        if (const services::ServiceError* cause = failure->FirstInner())
            engine::Log::Info("Got Error: " + cause->codeName + " " + cause->message);
        else
            engine::Log::Info("Got Unexpected Exception?!?" + failure->ToString());
        return;
    }
    if (task.IsCancelled()) {
        engine::Log::Info("Canceled");
        return;
    }
    // The account's token goes to the authentication service only, never to a log line.
    SignInWithGoogleOnFirebase(task.Result().idToken);
}

void SignInTest::SignInWithGoogleOnFirebase(const std::string& idToken) {
    std::shared_ptr<services::Authentication> auth = auth_.lock();
    if (!auth) return;
    auth->SignInWithCredential(services::GoogleCredential::FromIdToken(idToken))
        .ContinueWith([](const services::Task<services::AuthUserPtr>& task) {
            const services::ServiceError* failure = task.Failure();
            if (!failure) {
                engine::Log::Info("Sign In Successful.");
                return;
            }
            const services::ServiceError* cause = failure->FirstInner();
            // A failure from another source, or with code 0, leaves no log line.
            if (cause && cause->source == services::ErrorSource::Auth && cause->code != 0)
                engine::Log::Info("\nError code = " + std::to_string(cause->code) + " Message = " + cause->message);
        });
}

// The account service and the authentication service hold separate sessions, so each is signed
// out, and a missing one does not stop the other.
void SignInTest::SignOutFromGoogle() {
    if (std::shared_ptr<services::AccountSignIn> signIn = FindSignIn()) signIn->SignOut();
    if (std::shared_ptr<services::Authentication> auth = auth_.lock()) auth->SignOut();
}

// Acts on the account service alone; the authentication session is not signed out here.
void SignInTest::OnDisconnect() {
    engine::Log::Info("Calling Disconnect");
    if (std::shared_ptr<services::AccountSignIn> signIn = FindSignIn()) signIn->Disconnect();
}

void SignInTest::AddStatusText(const std::string& text) {
    engine::Text* label = infoText.Get();
    if (!label) return;
    // Makes room before adding: with five lines shown, a sixth pushes out the oldest.
    if (messages.size() >= kStatusLines) messages.erase(messages.begin());
    messages.push_back(text);
    std::string shown;
    // Each line brings its own leading break, so the label begins with an empty line.
    for (const std::string& line : messages) shown += "\n" + line;
    label->text = shown;
}
