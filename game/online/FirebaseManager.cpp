// The online services manager: start-up, sign-in, status panel, the cloud record and its
// synchronisation with the progress store.
#include "game/online/FirebaseManager.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/online/FirebaseParentsUsers.h"
#include "game/online/LeaderBoardData.h"
#include "game/online/RecordText.h"
#include "services/database/DatabaseKey.h"
#include "services/dependency/DependencyCheck.h"
#include "services/registry/OnlineServices.h"
#include "services/signin/SignInStatus.h"

using engine::Log;
using engine::PlayerPrefs;

namespace {

// The public index of taken nicknames: NickNames/<nickname> = the holder's user id.
constexpr std::string_view kNickNamesNode = "NickNames";
// AddStatusText keeps at most this many messages and drops the oldest to make room.
constexpr std::size_t kStatusLines = 5;
// A nickname of exactly this length is still refused, so the shortest accepted one has 4 UTF-16
// units.
constexpr std::size_t kNickNameTooShort = 3;
// The longest accepted length: 16 passes, 17 is refused.
constexpr std::size_t kNickNameLongest = 16;

// The thirteen permanent skills, in the order the push sends them.
constexpr std::string_view kSkillsPushOrder[] = {"MGTDamage", "MGTRange", "MGTRateOfFire", "LTDamage", "LTRange",
                                                 "QGTDamage", "QGTRange", "QGTRateOfFire", "RTDamage", "RTRange",
                                                 "RTRateOfFire", "STDamage", "STRange"};
// The same skills in the order the pull stores them.
constexpr DatabaseSubType kSkillsPullOrder[] = {
    DatabaseSubType::LTDamage,  DatabaseSubType::LTRange,       DatabaseSubType::MGTDamage,
    DatabaseSubType::MGTRange,  DatabaseSubType::MGTRateOfFire, DatabaseSubType::QGTDamage,
    DatabaseSubType::QGTRange,  DatabaseSubType::QGTRateOfFire, DatabaseSubType::RTDamage,
    DatabaseSubType::RTRange,   DatabaseSubType::RTRateOfFire,  DatabaseSubType::STDamage,
    DatabaseSubType::STRange};

std::string Key(DatabaseType type) { return std::string(DatabaseTypeName(type)); }
std::string Key(DatabaseSubType field) { return std::string(DatabaseSubTypeName(field)); }

// A service's failure text with the sign-in token taken out, should a service echo it back.
std::string WithoutToken(std::string text, const std::string& token) {
    // An empty token would be found at every position, and the loop below would never end.
    if (token.empty()) return text;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at))
        text.replace(at, token.size(), "<hidden>");
    return text;
}

// A missing field and text that is not an integer both read as 0, so a caller cannot tell them
// from a stored 0.
int IntOrZero(const std::optional<std::string>& text) {
    if (!text) return 0;
    return RecordText::ParseInt(*text).value_or(0);
}

// A count of the progress store (levels, points, upgrades) read from the cloud: a negative one
// is as unreadable as text, so it counts as 0 too.
int CountOrZero(const std::optional<std::string>& text) { return std::max(0, IntOrZero(text)); }

}  // namespace

// Marks a snapshot read as running for as long as the object lives. GetDataBaseSnapShot holds one,
// so each way out of that routine after this point, a failed read included, clears the flag
// EnsureOwnRecordRead waits on. The reference lets the destructor do nothing when the manager has
// gone first.
struct FirebaseManager::ReadingMark {
    explicit ReadingMark(FirebaseManager& manager) : owner(&manager) { manager.snapshotReading_ = true; }
    ~ReadingMark() {
        if (FirebaseManager* manager = owner.Get()) manager->snapshotReading_ = false;
    }
    // A copy would clear the flag at its own end while the read is still running.
    ReadingMark(const ReadingMark&) = delete;
    ReadingMark& operator=(const ReadingMark&) = delete;
    engine::Ref<FirebaseManager> owner;
};

// ---- start-up --------------------------------------------------------------------------------

void FirebaseManager::Awake() {
    // The first manager stays through scene changes. A later one destroys its own object; Start
    // and OnDestroy compare against Instance too, so the extra one neither subscribes nor clears
    // the registered one.
    if (!Instance) {
        engine::Object::DontDestroyOnLoad(&gameObject());
        Instance = this;
    } else if (Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
    }
}

void FirebaseManager::OnDestroy() {
    if (Instance.Get() != this) return;
    // Id 0 means no subscription. UnsubAuthStateChance also sets it, so a subscription given up
    // there is not removed a second time here.
    if (firebaseAuth && authSubscription_ != 0) firebaseAuth->stateChanged().Unsubscribe(authSubscription_);
    authSubscription_ = 0;
    Instance = nullptr;
}

void FirebaseManager::Start() {
    // A second manager is on its way out at the end of this frame; it starts nothing.
    if (Instance.Get() != this) return;
    SetInteractable(startButton, false);
    isSnapShotReady = false;
    SetOneTimeOptionsData();
    // Offline, start-up ends here with the start button enabled and sign-in disabled. The
    // authentication service and the configuration are then not set, which the sign-in methods
    // allow for.
    if (!NetworkReachable()) {
        EnableStartButton();
        SetObjectActive(blockUI, false);
        AddStatusText("No internet connection");
        SetInteractable(signInButton, false);
        return;
    }
    CheckDependency();
    configuration = services::SignInConfiguration{webClientId, true, true, false};
}

void FirebaseManager::SetOneTimeOptionsData() {
    // The mark is written after the defaults and makes them a one-time step, so later starts keep
    // whatever the player has chosen since.
    if (PlayerPrefs::GetInt("SetOneTimeOptionsData", 0) != 0) return;
    PlayerPrefs::SetInt("DamageText", 1);
    PlayerPrefs::SetFloat("AudioLevel", 1.0f);
    engine::AudioListener::SetVolume(1.0f);
    PlayerPrefs::SetInt("SetOneTimeOptionsData", 1);
}

// First link of the start-up chain: status 0 leads on to InitializeFirebase, anything else to
// offline play. Start has disabled the start button, so a branch that ends the chain must enable
// it again or the player cannot get into the game.
void FirebaseManager::CheckDependency() {
    services::OnlineServices* online = Services();
    if (!online || !online->dependency) {
        // The game is playable without the online services: say so and let the player start.
        Log::Warning("The online services were not started; the game runs offline.");
        AddStatusText("Online services unavailable, playing offline");
        SetInteractable(signInButton, false);
        EnableStartButton();
        return;
    }
    // The check may finish after this manager has gone, so the callback holds a reference and
    // tests it instead of using a plain pointer. The sign-in callbacks further down do the same.
    engine::Ref<FirebaseManager> self(this);
    online->dependency->CheckAndFixDependencies().ContinueWith([self](const services::Task<int>& task) {
        FirebaseManager* manager = self.Get();
        if (!manager) return;
        // A failed or cancelled task has no result to read, so it counts as unavailable.
        manager->dependencyStatus = task.IsSucceeded() ? task.Result() : static_cast<int>(services::DependencyStatus::UnavailableOther);
        if (manager->dependencyStatus == 0) {
            manager->InitializeFirebase();
            return;
        }
        const std::string name = services::DependencyStatusName(manager->dependencyStatus);
        Log::Error("Could not resolve all Firebase dependencies: " + name);
        // Without the services nothing can sign in, but the game itself is playable offline.
        manager->AddStatusText("Online services unavailable (" + name + "), playing offline");
        manager->SetInteractable(manager->signInButton, false);
        manager->EnableStartButton();
    });
}

// Authentication and the database are required here; analytics and crash reports are optional. The
// order matters: the database root is set before the read that needs it, and StartDataSynchronize,
// started last, waits for that read's outcome and then enables the start button.
void FirebaseManager::InitializeFirebase() {
    services::OnlineServices* online = Services();
    if (!online || !online->auth || !online->database) {
        Log::Warning("The online services are incomplete; the game runs offline.");
        AddStatusText("Online services unavailable, playing offline");
        SetInteractable(signInButton, false);
        EnableStartButton();
        return;
    }
    if (online->analytics) online->analytics->SetAnalyticsCollectionEnabled(enabled());
    if (online->crashReports) online->crashReports->SetCrashCollectionEnabled(true);
    dataBaseReference = online->database->Root();
    StartCoroutine(GetDataBaseSnapShot());
    firebaseAuth = online->auth;
    engine::Ref<FirebaseManager> self(this);
    authSubscription_ = firebaseAuth->stateChanged().Subscribe([self] {
        if (FirebaseManager* manager = self.Get()) manager->AuthStateChanged();
    });
    // Called once by hand, so that a user who was signed in before the subscription existed is
    // picked up too.
    AuthStateChanged();
    leaderBoardList.clear();
    StartCoroutine(StartDataSynchronize());
}

// ---- sign-in ---------------------------------------------------------------------------------

void FirebaseManager::AuthStateChanged() {
    services::AuthUserPtr current = firebaseAuth ? firebaseAuth->currentUser() : nullptr;
    // A notification about the user already held changes nothing. Past this line there is either a
    // new user, or none while one was still held.
    if (current == user) return;
    const bool signedIn = current != nullptr;
    if (!signedIn && user) {
        AddStatusText("Signed out" + user->userId);
        if (signInButton) {
            signInButton->gameObject().SetActive(true);
            signInButton->interactable = true;
        }
        SetObjectActive(blockUI, false);
        EnableStartButton();
        // Cleared before OnSignOut is called: signing out there may report a state change again,
        // and that nested call then finds no user on either side and stops at the comparison
        // above.
        user = nullptr;
        OnSignOut();
        return;
    }
    // Also reached when one account replaces another without a sign-out in between.
    user = current;
    if (signedIn) {
        AddStatusText("Login successful");
        AddStatusText("Welcome ");
        AddStatusText(user->displayName);
        SetInteractable(signInButton, false);
        SetObjectActive(blockUI, false);
    }
}

void FirebaseManager::SignInWithGoogle() { OnSignIn(); }

void FirebaseManager::OnSignIn() { BeginSignIn(false); }

void FirebaseManager::OnSignInSilently() {
    Log::Info("Calling SignIn Silently");
    BeginSignIn(true);
}

void FirebaseManager::OnGamesSignIn() {
    services::OnlineServices* online = Services();
    if (!online || !online->signIn) {
        Log::Warning("Sign-in needs the online services, which did not start.");
        return;
    }
    // This is a copy, so the two flags changed below do not reach the stored configuration.
    // Without a stored one, the fallback holds the same values that Start would set.
    services::SignInConfiguration games = configuration.value_or(services::SignInConfiguration{webClientId, true, true, false});
    games.useGameSignIn = true;
    games.requestIdToken = false;
    online->signIn->SetConfiguration(games);
    Log::Info("Calling Games SignIn");
    engine::Ref<FirebaseManager> self(this);
    online->signIn->SignIn().ContinueWith([self](const services::Task<services::SignInAccount>& task) {
        if (FirebaseManager* manager = self.Get()) manager->OnAuthenticationFinished(task);
    });
}

// Common path of the visible and the silent sign-in. The account's id token goes to
// SignInWithGoogleOnFirebase, and the credential's result to OnCredentialSignInFinished, which
// starts the record lookup; each step runs only when the one before it succeeded.
void FirebaseManager::BeginSignIn(bool silent) {
    services::OnlineServices* online = Services();
    if (!online || !online->signIn) {
        Log::Warning("Sign-in needs the online services, which did not start.");
        return;
    }
    services::SignInConfiguration inEffect = configuration.value_or(services::SignInConfiguration{webClientId, true, true, false});
    // Both flags are set on every call, because an earlier OnGamesSignIn may have left the sign-in
    // service with the opposite values.
    inEffect.useGameSignIn = false;
    inEffect.requestIdToken = true;
    online->signIn->SetConfiguration(inEffect);
    engine::Ref<FirebaseManager> self(this);
    auto task = silent ? online->signIn->SignInSilently() : online->signIn->SignIn();
    task.ContinueWith([self](const services::Task<services::SignInAccount>& finished) {
        if (FirebaseManager* manager = self.Get()) manager->OnAuthenticationFinished(finished);
    });
}

// The result may be read only from a task that succeeded, so the failed and the cancelled case
// leave first. Both only write to the log; the user and the status panel stay as they were.
void FirebaseManager::OnAuthenticationFinished(const services::Task<services::SignInAccount>& task) {
    if (task.IsFaulted()) {
        const services::ServiceError* failure = task.Failure();
        if (const services::ServiceError* inner = failure->FirstInner()) {
            // The name delivered with the error is preferred; the one looked up by number fills in
            // when it is empty.
            const std::string name = inner->codeName.empty() ? services::SignInStatusName(inner->code) : inner->codeName;
            Log::Info("Got Error: " + name + " " + inner->message);
        } else {
            Log::Info("Got Unexpected Exception?!?" + failure->ToString());
        }
        return;
    }
    if (task.IsCancelled()) {
        Log::Info("Canceled");
        return;
    }
    SignInWithGoogleOnFirebase(task.Result().idToken);
}

void FirebaseManager::SignInWithGoogleOnFirebase(const std::string& idToken) {
    if (!firebaseAuth) {
        // The services did not start (no network at start-up or a failed check): nothing to sign in to.
        Log::Warning("Sign-in needs the online services, which did not start.");
        return;
    }
    engine::Ref<FirebaseManager> self(this);
    // The callback keeps its own copy of the token, since the failure text can be cleared of it
    // only by comparing.
    firebaseAuth->SignInWithCredential(services::GoogleCredential::FromIdToken(idToken))
        .ContinueWith([self, idToken](const services::Task<services::AuthUserPtr>& task) {
            if (FirebaseManager* manager = self.Get()) manager->OnCredentialSignInFinished(task, idToken);
        });
}

void FirebaseManager::OnCredentialSignInFinished(const services::Task<services::AuthUserPtr>& task,
                                                 const std::string& idToken) {
    if (!task.IsSucceeded()) {
        const services::ServiceError* failure = task.Failure();
        // A cancelled task also arrives here and may carry no failure, hence the null test.
        const services::ServiceError* inner = failure ? failure->FirstInner() : nullptr;
        // Only an authentication error with a non-zero code is logged; other failures end without
        // a message.
        if (inner && inner->source == services::ErrorSource::Auth && inner->code != 0)
            Log::Info("\nError code = " + std::to_string(inner->code) + " Message = " + WithoutToken(inner->message, idToken));
        return;
    }
    Log::Info("Sign In Successful.");
    // The service may deliver this before its state-changed notification: the result is the user.
    if (!user && task.Result()) user = task.Result();
    StartCoroutine(FindOrCreateRecord());
}

// Tells a returning player from a new one after a sign-in. A returning player's record is
// synchronised, a new player gets one with start values, and a record that could not be read is
// not touched.
engine::Routine FirebaseManager::FindOrCreateRecord() {
    if (!user) {
        Log::Info("Database Error: User not found.");
        co_return;
    }
    // Copied before the waits, because the user may be cleared or replaced while the routine is
    // suspended.
    const std::string userId = user->userId;
    co_await EnsureOwnRecordRead(userId);
    if (!SnapshotCovers(userId)) {
        // Without the player's own record we cannot tell a new player from a returning one, and
        // creating the record could write the defaults over real progress: leave it for now.
        Log::Warning("The player's cloud record could not be read; it is left as it is.");
        AddStatusText("Cloud record unavailable, progress kept on this device");
        co_return;
    }
    // Any one of three signs is enough, so a record without an e-mail, or one with upgrades only,
    // still counts as existing and is not overwritten with start values. The two snapshot tests
    // also hold when the connection drops and GetDataToDataBase therefore returns nothing.
    const bool recordExists = GetDataToDataBase(DatabaseType::Users, DatabaseSubType::Email).has_value() ||
                              snapshot->Child(Key(DatabaseType::Users)).HasChild(userId) ||
                              snapshot->Child(Key(DatabaseType::UsersUpgrade)).HasChild(userId);
    if (recordExists) {
        Log::Info("Player found. Start Data synchronize");
        StartCoroutine(DataSynchronize());
    } else {
        Log::Info("Player not found. Create a new Player Data to Firebase Database");
        CreateNewFirebaseAccount();
    }
}

void FirebaseManager::SignOutFromGoogle() { OnSignOut(); }

// Leaves the held user alone: AuthStateChanged clears it when the authentication service reports
// the change, and then calls this method in turn with the user already null.
void FirebaseManager::OnSignOut() {
    services::OnlineServices* online = Services();
    if (online && online->signIn) online->signIn->SignOut();
    if (firebaseAuth) firebaseAuth->SignOut();
    if (online && online->signIn) online->signIn->Disconnect();
}

void FirebaseManager::OnDisconnect() {
    Log::Info("Calling Disconnect");
    services::OnlineServices* online = Services();
    if (online && online->signIn) online->signIn->Disconnect();
}

void FirebaseManager::UnsubAuthStateChance() {
    // Offline, the subscription and its id stay in place. Otherwise the id becomes 0, which tells
    // OnDestroy that nothing is left to remove.
    if (!NetworkReachable()) return;
    if (firebaseAuth && authSubscription_ != 0) firebaseAuth->stateChanged().Unsubscribe(authSubscription_);
    authSubscription_ = 0;
}

void FirebaseManager::AddStatusText(const std::string& text) {
    engine::Text* panel = infoText.Get();
    if (!panel) return;
    // Removing before adding keeps the panel at five lines: the sixth message pushes out the
    // first. Without a panel the method has already returned, so such a message is not kept for
    // later.
    if (messages.size() >= kStatusLines) messages.erase(messages.begin());
    messages.push_back(text);
    std::string shown;
    for (const std::string& line : messages) shown += "\n" + line;
    panel->text = shown;
}

// Writes the kept messages and the sign-in button's state to the widgets referenced now, without
// adding a message or changing the sign-in itself.
void FirebaseManager::ShowStateOnWidgets() {
    if (engine::Text* panel = infoText.Get()) {
        std::string shown;
        for (const std::string& line : messages) shown += "\n" + line;
        panel->text = shown;
    }
    // Signing in needs the services started, and nobody signed in yet.
    SetInteractable(signInButton, firebaseAuth != nullptr && !user);
}

// ---- the cloud record ------------------------------------------------------------------------

bool FirebaseManager::Guards() const {
    // The connection is tested before the user, so only one reason is logged. After a true result
    // the user is not null, which RecordKey and the field reads rely on.
    if (!NetworkReachable()) {
        Log::Info("No Connection");
        return false;
    }
    if (!user) {
        Log::Info("Database Error: User not found.");
        return false;
    }
    return true;
}

// Reads the user without a null test, so it may be called only after Guards returned true. An id
// that cannot be a database key gives none, and the callers then write nothing.
std::optional<std::string> FirebaseManager::RecordKey() const {
    if (auto problem = services::KeyProblem(user->userId)) {
        Log::Warning("Database Error: the user id cannot name a record (" + *problem + ").");
        return std::nullopt;
    }
    return user->userId;
}

// Sends the children to one user's place under a node: node Users and id abc give Users/abc.
void FirebaseManager::SendUpdate(DatabaseType node, const std::string& userId, nlohmann::json children) const {
    services::DatabaseReference place = dataBaseReference.Child(Key(node)).Child(userId);
    if (!place.valid()) {
        Log::Warning("Database Error: " + place.problem());
        return;
    }
    // Not awaited: a refused write is only logged; the store keeps its values for the next sync.
    place.UpdateChildren(std::move(children)).ContinueWith([path = place.path()](const services::Task<services::Done>& task) {
        // The path was copied into this callback and the manager is not captured, so a failure can
        // be logged even after the manager has gone.
        if (const services::ServiceError* failure = task.Failure())
            Log::Warning("Database write to " + path + " failed: " + failure->ToString());
    });
}

void FirebaseManager::SetDataToDataBase(DatabaseType dataBaseType, DatabaseSubType databaseSubType,
                                        const std::string& value) {
    if (!Guards()) return;
    const std::optional<std::string> userId = RecordKey();
    if (!userId) return;
    const auto entry = FirebaseParentsUsers(databaseSubType, value).ToDictionary();
    // Stops a field or node number outside its enumeration before an empty key could become part
    // of a path.
    if (entry.empty() || DatabaseTypeName(dataBaseType).empty()) {
        Log::Warning("Database Error: no such field.");
        return;
    }
    nlohmann::json children = nlohmann::json::object();
    for (const auto& [key, text] : entry) children[key] = text;
    SendUpdate(dataBaseType, *userId, std::move(children));
    // An accepted nickname goes into the public index, so that other players' checks see it taken.
    if (dataBaseType == DatabaseType::Users && databaseSubType == DatabaseSubType::NickName && !value.empty()) {
        if (auto problem = services::KeyProblem(value)) {
            Log::Warning("The nickname cannot be listed as taken (" + *problem + ").");
            return;
        }
        services::DatabaseReference index = dataBaseReference.Child(kNickNamesNode);
        // The nickname itself is the key and the user id the value, which is why it had to pass
        // the key test. The inner pair starts with a string, so the JSON library builds an object
        // from it, not an array.
        index.UpdateChildren(nlohmann::json{{value, *userId}});
    }
}

// Reads from the last snapshot, not from the service, so a value written since then is not seen
// before the next read. Offline or signed out it returns none and leaves getValue alone; otherwise
// getValue receives the same result, none included.
std::optional<std::string> FirebaseManager::GetDataToDataBase(DatabaseType dataBaseType,
                                                             DatabaseSubType databaseSubType) {
    if (!Guards()) return std::nullopt;
    std::optional<std::string> result;
    if (snapshot) {
        const services::DataSnapshot field =
            snapshot->Child(Key(dataBaseType)).Child(user->userId).Child(Key(databaseSubType));
        if (field.exists()) result = field.ValueAsText();
    }
    getValue = result;
    return result;
}

// Says whose record a snapshot read should fetch. The fallbacks serve the first read, which
// InitializeFirebase starts before it has set the authentication service and before
// AuthStateChanged has set the user.
services::AuthUserPtr FirebaseManager::ReadScopeUser() const {
    if (user) return user;
    if (firebaseAuth) return firebaseAuth->currentUser();
    services::OnlineServices* online = Services();
    return online && online->auth ? online->auth->currentUser() : nullptr;
}

// Reads the leaderboard, the nickname index and, for a signed-in user, that user's own two nodes,
// and joins them into one snapshot. If one part fails, the whole read fails: the earlier snapshot
// stays in place, but is no longer marked ready.
engine::Routine FirebaseManager::GetDataBaseSnapShot() {
    isSnapShotReady = false;
    snapshotReadFailed_ = false;
    if (!NetworkReachable()) {
        Log::Info("No Connection");
        // Counts as a failed read, so nothing waits for it for good.
        snapshotReadFailed_ = true;
        co_return;
    }
    // Held across the wait below, so that other routines see a read in progress until this one
    // ends.
    const ReadingMark reading(*this);
    struct Read {
        std::vector<std::string> place;
        services::Task<services::DataSnapshot> task;
    };
    std::vector<Read> reads;
    // Steps down from the root along the keys and starts a read without waiting for it, so the
    // reads run side by side. The keys are kept to put each result back at its place.
    const auto begin = [&](std::vector<std::string> place) {
        services::DatabaseReference at = dataBaseReference;
        for (const std::string& key : place) at = at.Child(key);
        reads.push_back({std::move(place), at.GetValue()});
    };
    begin({Key(DatabaseType::LeaderBoard)});
    begin({std::string(kNickNamesNode)});
    std::string userId;
    if (services::AuthUserPtr reader = ReadScopeUser()) {
        if (auto problem = services::KeyProblem(reader->userId)) {
            Log::Warning("Database Error: the user id cannot name a record (" + *problem + ").");
        } else {
            userId = reader->userId;
            begin({Key(DatabaseType::Users), userId});
            begin({Key(DatabaseType::UsersUpgrade), userId});
        }
    }
    // Completed includes failed and cancelled, so a failed read cannot hold up this wait; the loop
    // below sorts them.
    co_await engine::WaitUntil([&reads] {
        for (const Read& read : reads)
            if (!read.task.IsCompleted()) return false;
        return true;
    });
    nlohmann::json composed = nlohmann::json::object();
    for (const Read& read : reads) {
        if (!read.task.IsSucceeded()) {
            const services::ServiceError* failure = read.task.Failure();
            Log::Warning("SnapShot read failed: " + (failure ? failure->ToString() : std::string("cancelled")));
            snapshotReadFailed_ = true;
            co_return;
        }
        const services::DataSnapshot& part = read.task.Result();
        // A missing node is left out of the joined object. FindOrCreateRecord relies on this to
        // recognise a new player.
        if (!part.exists()) continue;
        // Walks down the joined object and creates levels as needed: the keys Users and abc put
        // the part under "Users", then "abc". GetDataToDataBase can then follow the same path as
        // in the database.
        nlohmann::json* at = &composed;
        for (const std::string& key : read.place) at = &(*at)[key];
        *at = part.value();
    }
    snapshot = services::DataSnapshot("", std::move(composed));
    // Empty when nobody was signed in or the id could not be a key. SnapshotCovers is then false
    // for everyone, and a later sign-in leads to a new read.
    snapshotUserId_ = userId;
    isSnapShotReady = true;
    Log::Info("SnapShot is Ready");
}

// A snapshot alone proves little: a failed read leaves an older one in place, and one taken before
// the sign-in lacks the user's record. So the last read must have succeeded and have been made for
// this very user.
bool FirebaseManager::SnapshotCovers(const std::string& userId) const {
    return snapshot && isSnapShotReady && !userId.empty() && snapshotUserId_ == userId;
}

// Takes the id by value, because a reference could outlive the caller's string while the routine
// is suspended.
engine::Routine FirebaseManager::EnsureOwnRecordRead(std::string userId) {
    // A running read may belong to the time before the sign-in, so it is waited for and then
    // judged. A second read beside it would change the same flags.
    if (snapshotReading_) co_await engine::WaitUntil([this] { return !snapshotReading_; });
    if (SnapshotCovers(userId)) co_return;
    // One attempt only, which may fail; the caller must ask SnapshotCovers again afterwards.
    co_await GetDataBaseSnapShot();
}

engine::Routine FirebaseManager::StartDataSynchronize() {
    // Either outcome ends the wait. Waiting for success alone would leave the start button
    // disabled after a failed read.
    co_await engine::WaitUntil([this] { return isSnapShotReady || snapshotReadFailed_; });
    EnableStartButton();
    if (!isSnapShotReady) {
        // The game is playable offline; the player may still sign in later, which reads again.
        AddStatusText("Cloud record unavailable, playing offline");
        co_return;
    }
    StartCoroutine(DataSynchronize());
}

// Brings the store and the cloud record together by comparing levels. The side that wins
// overwrites the other's progress as a whole; there is no merging field by field.
engine::Routine FirebaseManager::DataSynchronize() {
    if (!user) {
        Log::Info("User not found. DataSynchronize is fail.");
        co_return;
    }
    Log::Info("Wait database");
    const std::string userId = user->userId;
    co_await engine::WaitUntil([this] { return snapshot.has_value() || snapshotReadFailed_; });
    // Comparing against a snapshot without the player's own record would take it for empty.
    co_await EnsureOwnRecordRead(userId);
    if (!SnapshotCovers(userId)) {
        Log::Warning("The player's cloud record could not be read; nothing is synchronised.");
        SetObjectActive(blockUI, false);
        co_return;
    }
    Log::Info("Database is ready.");
    int cloudLevel = IntOrZero(GetDataToDataBase(DatabaseType::Users, DatabaseSubType::PlayerLevel));
    // A missing, unreadable or zero level counts as 1, the level a new record starts with.
    if (cloudLevel == 0) cloudLevel = 1;
    Log::Info("Bulut leveli Level   : " + std::to_string(cloudLevel));
    // The store keeps the level under "CoreXP". Cloud 5 against local 7 pushes the store to the
    // cloud; 7 against 7 pulls, and so does a new device, where the missing entry reads as 0.
    const int localLevel = PlayerPrefs::GetInt("CoreXP", 0);
    if (cloudLevel < localLevel)
        SetPlayerPrefsToCloud();
    else
        SetCloudDataToPlayerPref();
    SetObjectActive(blockUI, false);
}

// Sends progress and skills as text under the keys that SetCloudDataToPlayerPref reads back, so a
// field added to one belongs in the other. The nickname and the leaderboard are not part of the
// push.
void FirebaseManager::SetPlayerPrefsToCloud() {
    if (!Guards()) return;
    const std::optional<std::string> userId = RecordKey();
    if (!userId) return;
    nlohmann::json users = nlohmann::json::object();
    users["PlayerLevel"] = std::to_string(PlayerPrefs::GetInt("CoreXP", 1));
    users["PlayerCurrentSkillPoint"] = std::to_string(PlayerPrefs::GetInt("CoreSkillPoint", 1));
    users["PlayerCurrentXP"] = RecordText::FormatFloat(PlayerPrefs::GetFloat("CoreCurrentXP", 0.0f));
    users["PlayerUnlockLevel"] = std::to_string(PlayerPrefs::GetInt("levelReached", 1));
    users["PlayerUnlockLevelSurvival"] = std::to_string(PlayerPrefs::GetInt("levelReachedSurvival", 1));
    nlohmann::json upgrades = nlohmann::json::object();
    // The skill's name is both the store key and the cloud field; a skill the store does not have
    // goes up as 0.
    for (std::string_view skill : kSkillsPushOrder) upgrades[std::string(skill)] = std::to_string(PlayerPrefs::GetInt(skill, 0));
    SendUpdate(DatabaseType::Users, *userId, std::move(users));
    SendUpdate(DatabaseType::UsersUpgrade, *userId, std::move(upgrades));
}

void FirebaseManager::SetCloudDataToPlayerPref() {
    if (!Guards()) return;
    Log::Info("SetCloudDataToPlayerPref Called");
    const auto users = [this](DatabaseSubType field) { return GetDataToDataBase(DatabaseType::Users, field); };
    PlayerPrefs::SetInt("CoreSkillPoint", CountOrZero(users(DatabaseSubType::PlayerCurrentSkillPoint)));
    PlayerPrefs::SetInt("CoreXP", CountOrZero(users(DatabaseSubType::PlayerLevel)));
    // The number of unlocked levels must be at least 1, here and for survival below. A cloud value
    // of -3 becomes 0 in CountOrZero and then 1.
    const int unlocked = CountOrZero(users(DatabaseSubType::PlayerUnlockLevel));
    PlayerPrefs::SetInt("levelReached", unlocked == 0 ? 1 : unlocked);
    const int unlockedSurvival = CountOrZero(users(DatabaseSubType::PlayerUnlockLevelSurvival));
    PlayerPrefs::SetInt("levelReachedSurvival", unlockedSurvival == 0 ? 1 : unlockedSurvival);
    const std::optional<std::string> experience = users(DatabaseSubType::PlayerCurrentXP);
    // Missing or unreadable experience counts as 0, and the next line raises a negative value to 0
    // as well.
    const float readExperience = experience ? RecordText::ParseFloat(*experience).value_or(0.0f) : 0.0f;
    PlayerPrefs::SetFloat("CoreCurrentXP", std::max(0.0f, readExperience));
    // A record without a nickname leaves the copied nickname as it was; so does one whose
    // nickname is broken text, which the store and the screens must never hold.
    if (const std::optional<std::string> nick = users(DatabaseSubType::NickName)) {
        if (services::IsValidUtf8(*nick))
            PlayerPrefs::SetString("PlayerNickName", *nick);
        else
            Log::Warning("The cloud nickname is not valid text; the one on this device is kept");
    }
    for (DatabaseSubType skill : kSkillsPullOrder)
        PlayerPrefs::SetInt(DatabaseSubTypeName(skill), CountOrZero(GetDataToDataBase(DatabaseType::UsersUpgrade, skill)));
}

// Writes the start values of a new player in three separate updates. It must run only once the
// player's own record is known to be absent, which FindOrCreateRecord makes sure of, because it
// would put an existing player back to level 1.
void FirebaseManager::CreateNewFirebaseAccount() {
    if (!Guards()) return;
    const std::optional<std::string> userId = RecordKey();
    if (!userId) return;
    const std::string today = RecordText::Today();
    const std::string& displayName = user->displayName;
    const std::size_t space = displayName.find(' ');
    // Splits at the first space: "One Two Three" gives "One" and "Two Three". With no space, or
    // one at the very start, the whole name becomes the first name.
    if (space != std::string::npos && space > 0) {
        userName = displayName.substr(0, space);
        lastName = displayName.substr(space + 1);
    } else {
        userName = displayName;
        lastName.clear();
    }
    // The numbers go up as JSON numbers, while the push sends them as text. Reads turn either form
    // into text before parsing, so both are accepted.
    SendUpdate(DatabaseType::Users, *userId,
               {{"GivenName", userName}, {"FamilyName", lastName}, {"Email", user->email},
                {"PlayerRegisterDate", today}, {"PlayerLevel", 1}, {"PlayerCurrentSkillPoint", 1},
                {"PlayerCurrentXP", 0}, {"PlayerUnlockLevel", 1}, {"PlayerUnlockLevelSurvival", 1},
                {"NickName", ""}});
    nlohmann::json upgrades = nlohmann::json::object();
    for (std::string_view skill : kSkillsPushOrder) upgrades[std::string(skill)] = 0;
    SendUpdate(DatabaseType::UsersUpgrade, *userId, std::move(upgrades));
    SendUpdate(DatabaseType::LeaderBoard, *userId,
               {{"HIGHEST_ROUND", 1}, {"HIGHEST_ROUND_2", 1}, {"HIGHEST_ROUND_3", 1}, {"HIGHEST_ROUND_4", 1},
                {"HIGHEST_ROUND_5", 1}, {"PlayerName", userName}});
    // The record starts with an empty nickname, so the entry panel opens; But_NickName closes it
    // again.
    SetObjectActive(nickNameArea, true);
    StartCoroutine(DataSynchronize());
}

bool FirebaseManager::CheckNickName(const std::string& candidate) {
    if (!snapshot) {
        Log::Info("CheckNickName is fail. Snapshot is null");
        return false;
    }
    // The index and the player's own record may both hold the candidate, so the count can pass 1;
    // a single hit already means taken.
    int count = 0;
    // Other players' nicknames are known through the public index only.
    if (!services::KeyProblem(candidate) && snapshot->Child(kNickNamesNode).HasChild(candidate)) {
        Log::Info("Kayıt var.");
        ++count;
    }
    // The player's own record counts too, even before the index lists its nickname.
    for (const services::DataSnapshot& record : snapshot->Child(Key(DatabaseType::Users)).children()) {
        const services::DataSnapshot held = record.Child(Key(DatabaseSubType::NickName));
        if (held.exists() && held.ValueAsText() == candidate) {
            Log::Info("Kayıt var.");
            ++count;
        }
    }
    return count >= 1;
}

void FirebaseManager::But_NickName() {
    // A missing input field reads as an empty nickname, so once the empty case has returned, the
    // field is known to exist.
    nickName = nickNameText ? nickNameText->text() : std::string();
    if (nickName.empty()) {
        SetObjectActive(nickNameArea, false);
        return;
    }
    // Counts UTF-16 units, not bytes: a character outside the basic plane counts as 2, so two of
    // them already reach the minimum of 4.
    const std::size_t length = nickNameText->textLengthUtf16();
    if (length <= kNickNameTooShort) {
        SetObjectActive(errorLessThanFour, true);
        return;
    }
    if (length > kNickNameLongest) {
        SetObjectActive(errorBigThanMax, true);
        return;
    }
    if (CheckNickName(nickName)) {
        SetObjectActive(errorThisNickNameAlreayUsed, true);
        return;
    }
    if (auto problem = services::KeyProblem(nickName)) {
        // The nickname index is keyed by the nickname itself, so these characters cannot be taken.
        Log::Warning("The nickname cannot be used (" + *problem + ").");
        return;
    }
    // The nickname goes to the player's record and, as the displayed name, to the leaderboard.
    // These are two independent writes, and the first one also adds the nickname to the public
    // index.
    SetDataToDataBase(DatabaseType::Users, DatabaseSubType::NickName, nickName);
    SetDataToDataBase(DatabaseType::LeaderBoard, DatabaseSubType::PlayerName, nickName);
    SetObjectActive(nickNameArea, false);
}

// ---- helpers ---------------------------------------------------------------------------------

services::OnlineServices* FirebaseManager::Services() { return services::OnlineServices::Find(); }

bool FirebaseManager::NetworkReachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

void FirebaseManager::EnableStartButton() { SetInteractable(startButton, true); }

// A widget that is not set is passed over, so callers need no test of their own; SetObjectActive
// works the same way.
void FirebaseManager::SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) const {
    if (engine::Button* target = button.Get()) target->interactable = interactable;
}

void FirebaseManager::SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) const {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

void FirebaseManager::GetLeaderBoardData(DatabaseSubType selectedLeaderBoard) {
    LeaderBoardData::GetLeaderBoardData(*this, selectedLeaderBoard);
}
