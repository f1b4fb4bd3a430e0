// The online services manager of the main menu: starts the online services, signs the player in
// with a Google account and out again, shows the last sign-in messages, and keeps the player's
// cloud record in step with the progress store on this device (the side with the higher player
// level wins). One manager lives for the whole run; it survives scene loads.
//
// Privacy: the client never reads other players' records. A read takes the player's own Users
// and UsersUpgrade records, the public LeaderBoard node and the public index of taken nicknames
// (NickNames/<nickname> = user id), and composes them into one snapshot that the lookups, the
// leaderboard and the nickname check read as if it were the whole tree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/online/DatabaseSubType.h"
#include "game/online/DatabaseType.h"
#include "game/online/FirebaseUsers.h"
#include "services/auth/Authentication.h"
#include "services/database/DataSnapshot.h"
#include "services/database/DatabaseReference.h"
#include "services/signin/SignInAccount.h"
#include "services/signin/SignInConfiguration.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class Text;
}  // namespace engine

namespace services {
struct OnlineServices;
}

class FirebaseManager : public engine::Component {
public:
    static inline engine::Ref<FirebaseManager> Instance;
    std::optional<services::SignInConfiguration> configuration;
    // The database root, taken at initialisation.
    services::DatabaseReference dataBaseReference;
    // The latest composed copy of the public nodes and the player's own record.
    std::optional<services::DataSnapshot> snapshot;
    std::shared_ptr<services::Authentication> firebaseAuth;
    services::AuthUserPtr user;
    std::string userName;
    std::string lastName;
    std::optional<std::string> getValue;
    int dependencyStatus = 7;
    // The status panel's lines, oldest first; five at most.
    std::vector<std::string> messages;
    engine::Ref<engine::Button> startButton;
    std::string webClientId = "<your client id here>";
    engine::Ref<engine::Button> signInButton;
    engine::Ref<engine::Text> infoText;
    engine::Ref<engine::GameObject> blockUI;
    engine::Ref<engine::GameObject> signInPopUp;
    engine::Ref<engine::GameObject> nickNameArea;
    engine::Ref<engine::GameObject> errorLessThanFour;
    engine::Ref<engine::GameObject> errorBigThanMax;
    engine::Ref<engine::GameObject> errorThisNickNameAlreayUsed;
    engine::Ref<engine::InputField> nickNameText;
    std::string nickName;
    std::vector<FirebaseUsers> leaderBoardList;
    bool isSnapShotReady = false;

    // Start-up.
    void SetOneTimeOptionsData();
    void CheckDependency();
    void InitializeFirebase();

    // Sign-in.
    void AuthStateChanged();
    void SignInWithGoogle();
    void OnSignIn();
    void OnSignInSilently();
    void OnGamesSignIn();
    void OnAuthenticationFinished(const services::Task<services::SignInAccount>& task);
    void SignInWithGoogleOnFirebase(const std::string& idToken);
    void SignOutFromGoogle();
    void OnSignOut();
    void OnDisconnect();
    // After the first press of play, sign-in changes are no longer followed.
    void UnsubAuthStateChance();
    // Adds a line to the status panel (nothing without the panel's text).
    void AddStatusText(const std::string& text);
    // A menu built again (after a game) hands its widgets to the surviving manager: the status
    // panel shows the kept lines again and the sign-in button follows the sign-in.
    void ShowStateOnWidgets();

    // The cloud record.
    void SetDataToDataBase(DatabaseType dataBaseType, DatabaseSubType databaseSubType, const std::string& value);
    std::optional<std::string> GetDataToDataBase(DatabaseType dataBaseType, DatabaseSubType databaseSubType);
    // May be run by another component (the HUD's nickname entry); it then ends with that component.
    engine::Routine GetDataBaseSnapShot();
    engine::Routine StartDataSynchronize();
    engine::Routine DataSynchronize();
    void SetPlayerPrefsToCloud();
    void SetCloudDataToPlayerPref();
    void CreateNewFirebaseAccount();
    // Whether another record (or the player's own) already holds `nickName`, exactly as written.
    bool CheckNickName(const std::string& nickName);
    // Adds one survival map's leaderboard entries from the snapshot to leaderBoardList, best first.
    void GetLeaderBoardData(DatabaseSubType selectedLeaderBoard);
    void But_NickName();

    // The last snapshot read failed (no snapshot came of it); cleared when a read begins.
    bool snapshotReadFailed() const { return snapshotReadFailed_; }
    // The user id whose own record the held snapshot covers; empty when it covers none.
    const std::string& snapshotUserId() const { return snapshotUserId_; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // The services the app started, or null when it started none.
    static services::OnlineServices* Services();
    static bool NetworkReachable();
    // The shared tests of the record's writes and lookups; logs and returns false when one fails.
    bool Guards() const;
    // The signed-in user's id if it may name a record; logs the refusal otherwise.
    std::optional<std::string> RecordKey() const;
    void SendUpdate(DatabaseType node, const std::string& userId, nlohmann::json children) const;
    // The user whose own record a read covers: the manager's, or the one the service restored.
    services::AuthUserPtr ReadScopeUser() const;
    void BeginSignIn(bool silent);
    void OnCredentialSignInFinished(const services::Task<services::AuthUserPtr>& task, const std::string& idToken);
    // After a credential sign-in: reads the player's own record and decides from it between the
    // synchronisation and the account creation.
    engine::Routine FindOrCreateRecord();
    // Waits for a read in progress, or reads afresh when the snapshot does not cover `userId`.
    engine::Routine EnsureOwnRecordRead(std::string userId);
    bool SnapshotCovers(const std::string& userId) const;
    void EnableStartButton();
    void SetInteractable(const engine::Ref<engine::Button>& button, bool interactable) const;
    void SetObjectActive(const engine::Ref<engine::GameObject>& object, bool active) const;

    // Marks a read under way for as long as the routine reading lives, even when its owner (the
    // HUD runs one on itself) goes away before the read ends.
    struct ReadingMark;

    services::Notification<>::Subscription authSubscription_ = 0;
    bool snapshotReadFailed_ = false;
    bool snapshotReading_ = false;
    std::string snapshotUserId_;
};
