// The session manager: start, frame step, waves, turret slots, experience and the end.
#include "game/session/GameManager.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/camera/CameraController.h"
#include "game/combat/Enemy.h"
#include "game/combat/ShelterController.h"
#include "game/combat/Turret.h"
#include "game/hud/UIManager.h"
#include "game/map/RoadManager.h"
#include "game/online/AnalyticsEvents.h"
#include "game/online/FirebaseManager.h"
#include "game/online/OnlineServiceLookup.h"
#include "game/online/PlayGamesManager.h"
#include "game/online/RecordText.h"
#include "game/session/Level_Info.h"
#include "game/session/PlayerStats.h"
#include "game/session/SessionRecord.h"
#include "game/session/UpdateManager.h"
#include "game/shell/GoogleAdsManager.h"

using engine::PlayerPrefs;
using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace Core {
namespace {

// The leaderboard field of survival map 1 to 5.
DatabaseSubType RoundField(int map) {
    // Relies on the five round fields standing next to each other in map order: map 3 gives
    // HIGHEST_ROUND + 2. Map 0, which means no survival map, must be ruled out by the caller.
    return static_cast<DatabaseSubType>(static_cast<int>(DatabaseSubType::HIGHEST_ROUND) + map - 1);
}

void Show(const engine::Ref<engine::Text>& label, std::string text) {
    if (label) label->text = std::move(text);
}

void SetBar(const engine::Ref<engine::Slider>& bar, float maximum) {
    if (!bar) return;
    bar->SetMinValue(0.0f);
    bar->SetMaxValue(maximum);
    bar->SetWholeNumbers(true);
}

template <class T>
const T& PickOne(const std::vector<T>& choices) {
    // Needs a non-empty list, which the callers test first. The index stays in bounds only as long
    // as Range leaves out its upper limit.
    return choices[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(choices.size())))];
}

}  // namespace

// ---- start ---------------------------------------------------------------------------------

void GameManager::Awake() {
    // The first manager stays the session; a later one is destroyed without touching Instance.
    // Destroying does not stop its other methods from being called, which is why OnEnable,
    // OnDisable and Start each ask IsTheSession.
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void GameManager::OnEnable() {
    if (!IsTheSession()) return;
    UpdateManager::SubscribeToUpdate(MakeCallback<&GameManager::EventUpdate>(this));
}

void GameManager::OnDisable() {
    // The callback is built anew, yet it equals the subscribed one because both hold the same
    // object and the same method thunk.
    UpdateManager::UnsubscribeFromUpdate(MakeCallback<&GameManager::EventUpdate>(this));
    // Only a session that loaded the player's experience may write it back: a duplicate manager
    // removed at creation would otherwise overwrite the player's level with zeros.
    if (!IsTheSession() || !experienceLoaded_) return;
    PlayerPrefs::SetFloat("CoreCurrentXP", currentPlayerXP);
    PlayerPrefs::SetInt("CoreXP", currentPlayerLevel);
}

void GameManager::Start() {
    if (!IsTheSession()) return;
    firebaseManager = FirebaseManager::Instance;
    roadManager = RoadManager::instance;
    levelInfo = Level_Info::instance;
    cameraController = CameraController::instance;
    engine::Time::SetTimeScale(1.0f);
    tempTimeScale = 1.0f;
    EnemiesAlive = 0;
    GameIsOver = false;
    isGameStart = false;
    oneTimeOperation = true;
    if (engine::GameObject* box = engine::GameObject::Find("EnemyBox#100")) EnemyBoxLocation = &box->transform();
    if (EXPUI) EXPUIAnimator = EXPUI->GetComponent<engine::Animator>();
    ShowTurretSlots();
    ShowWaveCount();
    // These flags belong to the classes and not to objects, so a finished session would leave its
    // value behind for the next one.
    Enemy::isGameFinish = false;
    Turret::isGameFinish = false;
    SessionRecord::Reset();
    adCount = 20;
    // Only starts the search: the spawn points, the core and the online best are filled in after
    // its one-second wait. Until then SpawnEnemy finds no spawn point and spawns nothing.
    StartCoroutine(InitializeComponent());
    if (gameType == GameType::Survival) {
        // Replaces the "wave / total" text written by ShowWaveCount above, since a survival run
        // has no total.
        Show(WaveText, "1");
        currentWave = 0;
        startCount = 5;
        startCountBig = 0;
        levelCountToIncreaseEnemy = 0;
        increaseEnemyValue = 0.0f;
    }
    gameTypeStatic = gameType;
    XPSystem();
    setOneTime = true;
    // A session starts with every road open.
    if (RoadManager* roads = roadManager.Get()) roads->SetBlock(0, 0, 0, 0);
    if (gameOverUI) gameOverUI->SetActive(false);
    lockLevel = false;
    // In a tutorial the countdown keeps whatever value it already has.
    if (!levelInfo || !levelInfo->Tutorial) countdown = 5.0f;
}

// Waits a second before looking up objects by tag, then rebuilds both spawn lists from empty. The
// two lists are filled together, so an index means the same point in each.
engine::Routine GameManager::InitializeComponent() {
    co_await engine::WaitForSeconds(1.0f);
    spawnPointObject.clear();
    spawnPoint.clear();
    for (engine::GameObject* point : engine::GameObject::FindGameObjectsWithTag("Respawn")) {
        spawnPointObject.emplace_back(point);
        spawnPoint.emplace_back(&point->transform());
    }
    if (engine::GameObject* core = engine::GameObject::FindWithTag("Core")) {
        Core = core;
        CoreControl = core->GetComponent<ShelterController>();
    }
    // Stands when there is no online manager or the scene is no survival map. Otherwise the online
    // best replaces it, and a missing or unreadable record counts as 0, so that even round 1 beats
    // it.
    playerDataBaseScore = 1;
    // The best round online on this map, as read when the menu started.
    const int map = SurvivalMapNumber();
    if (FirebaseManager* online = firebaseManager.Get(); online && map != 0) {
        const std::optional<std::string> best = online->GetDataToDataBase(DatabaseType::LeaderBoard, RoundField(map));
        playerDataBaseScore = best ? RecordText::ParseInt(*best).value_or(0) : 0;
    }
}

// ---- frame step ----------------------------------------------------------------------------

void GameManager::EventUpdate() {
    // Comes before the GameIsOver test, so it is reached on every frame once the core is
    // destroyed; EndGame itself makes sure its work is done once.
    if (CoreControl && CoreControl->isDestroy) EndGame();
    if (GameIsOver) return;
    Show(MoneyText, engine::TextFormat::General(PlayerStats::Money));
    Show(text_MonsterLeft, std::to_string(EnemiesAlive));
    if (IntroRunning() || isWaveEnd) return;
    if (EnemiesAlive >= 1) {
        // While zombies live the countdown stands still. Clearing the flag makes the next pause of
        // an operation wait for a new start.
        isGameStart = false;
        return;
    }
    if (countdown <= 0.0f) {
        StartCoroutine(SpawnWave());
        // Arms the once-per-pause block below for the pause that follows this wave.
        oneTimeOperation = true;
        countdown = timeBetweenWaves;
        // Every fifth wave brings the reward offer button back.
        if (UIManager* hud = UIManager::Instance.Get(); hud && currentWave % 5 == 0) hud->SetActiveRewardAdButton();
        if (gameType == GameType::Survival) SetInterstillarAdToSurvivalMode();
        return;
    }
    if (gameType == GameType::Operation) {
        // waveNumber goes up when a wave has finished spawning, and this point is reached only
        // with no zombie alive, so equality means the last wave is beaten. With 10 waves that
        // happens at waveNumber 10.
        if (waveNumber == static_cast<int>(waves.size())) {
            WinLevel();
            isWaveEnd = true;
        }
        // An operation stays in its pause, with the countdown untouched, until isGameStart is set;
        // a survival run skips this and counts down by itself.
        if (!isGameStart) {
            // Once per pause: the walls move for the coming wave, then the button is offered.
            if (oneTimeOperation) {
                if (RoadManager* roads = roadManager.Get()) roads->RoadMechanic();
                if (UIManager* hud = UIManager::Instance.Get()) hud->EnableStartWaveButton();
                oneTimeOperation = false;
            }
            return;
        }
    }
    if (setOneTime) {
        // The first countdown frame after a wave drops the banner.
        if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) ads->DestroyBannerAd();
        setOneTime = false;
    }
    // Stopping at zero keeps a negative time off the label, and the next idle frame then meets the
    // countdown <= 0 test and starts the wave.
    countdown = std::max(0.0f, countdown - engine::Time::deltaTime());
    Show(TimerText, engine::TextFormat::Fixed(countdown, 2, 2));
}

// A scene without a camera controller counts as having no intro, so the waves are not held back.
bool GameManager::IntroRunning() const {
    const CameraController* camera = cameraController.Get();
    return camera != nullptr && camera->isfirstRun;
}

void GameManager::SetInterstillarAdToSurvivalMode() {
    if (engine::Application::internetReachability() == engine::NetworkReachability::NotReachable) return;
    // The first test also protects the remainder from a zero divisor. Because adCount doubles
    // after each call, the round has to be a multiple of 20, then of 40, then of 80. Without a
    // network the method returns earlier and adCount stays as it is.
    if (adCount <= 0 || currentWave % adCount != 0) return;
    // No break is ever shown; the ad component keeps the game clock at the chosen speed.
    if (GoogleAdsManager* ads = GoogleAdsManager::Instance.Get()) ads->ShowInterstitialAD();
    adCount *= 2;
}

// ---- waves ---------------------------------------------------------------------------------

engine::Routine GameManager::SpawnWave() {
    // Not a coroutine itself: it hands the routine for the current mode straight to
    // StartCoroutine.
    return gameType == GameType::Operation ? SpawnOperationWave() : SpawnSurvivalRound();
}

// The returned pointer is good only until the next wait. Other code may change the waves vector
// while a routine is suspended, so both spawn routines fetch the record again after each wait and
// stop when it is gone.
Wave* GameManager::WaveAt(std::size_t index) {
    if (index < waves.size()) return &waves[index];
    engine::Log::Error("The wave records changed while wave " + std::to_string(index + 1) + " was spawning; it stops.");
    return nullptr;
}

engine::Routine GameManager::SpawnOperationWave() {
    if (EnemyBoxLocation) {
        // A wave starts only when no zombie is alive, so what is cleared here is left over from
        // earlier waves.
        for (engine::Transform* child : EnemyBoxLocation->children()) engine::Object::Destroy(&child->gameObject());
    }
    // Raised before anything spawns because SpawnEnemy scales health by this number.
    PlayerStats::Rounds += 1;
    const auto index = static_cast<std::size_t>(waveNumber);
    Wave* w = WaveAt(index);
    if (!w) co_return;
    // Taken before the loop below lowers bigCount, so it covers the big zombies of both the
    // opening and the later group. A negative bigCount is left out of the sum.
    EnemiesAlive = w->bigCount >= 1 ? w->count + w->bigCount : w->count;
    ShowWaveCount();
    Show(text_MonsterLeft, std::to_string(EnemiesAlive));
    // The rate is spawns per second: a rate of 2 waits half a second between zombies.
    const float interval = 1.0f / w->rate;

    auto spawnNormal = [&](Wave& wave) {
        SpawnEnemy(wave.enemy.empty() ? nullptr : PickOne(wave.enemy), wave.EnemySpeedMin, wave.EnemySpeedMax, false,
                   nullptr, 0);
    };
    auto spawnBig = [&](Wave& wave) {
        SpawnEnemy(nullptr, wave.EnemySpeedMin, wave.EnemySpeedMax, false,
                   wave.BigEnemy.empty() ? nullptr : PickOne(wave.BigEnemy), wave.bigCount);
    };

    // Opening big zombies: half of them, counted down on the record itself.
    if (w->bigCount >= 1) {
        // The limit is worked out again from the shrinking bigCount. With 10, the passes see
        // limits of 5, 4 and 4, then 3 ends the loop: three go out now and seven stay on the
        // record for later. Inside the loop bigCount is at least 2, so after the decrement
        // spawnBig still passes a positive count.
        for (int i = 0; i < w->bigCount / 2; ++i) {
            w->bigCount -= 1;
            spawnBig(*w);
            co_await engine::WaitForSeconds(interval);
            if (!(w = WaveAt(index))) co_return;
        }
    }
    for (int i = 1; i <= w->count; ++i) {
        spawnNormal(*w);
        co_await engine::WaitForSeconds(interval);
        if (!(w = WaveAt(index))) co_return;
        // A wave of 24 or more breaks for 20 seconds after its 24th normal zombie. The remaining
        // big ones come next, and they and the normal ones after them get 10 more health and 0.1
        // more speed.
        if (i == 24) {
            co_await engine::WaitForSeconds(20.0f);
            if (!(w = WaveAt(index))) co_return;
            tempHealth += 10.0f;
            tempSpeed += 0.1f;
            for (int big = 0; big < w->bigCount; ++big) {
                spawnBig(*w);
                co_await engine::WaitForSeconds(interval);
                if (!(w = WaveAt(index))) co_return;
            }
        }
    }
    // Waves of up to 23 never reach the break above, so their remaining big zombies come at the
    // end. The two conditions exclude each other, which keeps the group from being spawned twice.
    if (w->count <= 23 && w->bigCount >= 1) {
        for (int big = 0; big < w->bigCount; ++big) {
            spawnBig(*w);
            co_await engine::WaitForSeconds(interval);
            if (!(w = WaveAt(index))) co_return;
        }
    }
    // Ranks move on after the last spawn, so the whole wave shares one set of ranks.
    AdvanceRanks();
    setOneTime = true;
    waveNumber += 1;
    currentWave += 1;
    // The mid-wave bonus must not carry over into the next wave.
    tempHealth = 0.0f;
    tempSpeed = 0.0f;
    spawnTurn = 0;
}

engine::Routine GameManager::SpawnSurvivalRound() {
    // Zombies switch themselves off five seconds after dying; nothing reads them again, and kept
    // for a whole endless run they would pile up without bound, so each round clears them away.
    if (EnemyBoxLocation) {
        for (engine::Transform* child : EnemyBoxLocation->children())
            if (!child->gameObject().activeSelf()) engine::Object::Destroy(&child->gameObject());
    }
    levelCountToIncreaseEnemy += 1;
    // True on every second round. Starting from 5 zombies, round 2 has 6 and round 4 has 7.
    if (levelCountToIncreaseEnemy >= 2) {
        engine::Log::Info("Statlar arttı.");
        // The count stops growing at 25, which round 40 reaches. From round 42 on, each second
        // round adds 10 health instead, and in this mode the sum is kept from round to round.
        if (startCount > 24) {
            tempHealth += 10.0f;
        } else {
            startCount += 1;
            engine::Log::Info("Zombi sayısı arttı.");
        }
        increaseEnemyValue += 1.0f;
        AdvanceRanks();
        levelCountToIncreaseEnemy = 0;
    }
    currentWave += 1;
    Show(WaveText, std::to_string(currentWave));
    // Survival uses only the first wave record, as its source of templates.
    Wave* w = WaveAt(0);
    if (!w) co_return;
    // Adds one big zombie every fifth round, up to 16: round 5 has one, round 10 two, and round 80
    // reaches the limit.
    if (currentWave % 5 == 0 && startCountBig <= 15) startCountBig += 1;
    // The working copy is counted down in the loop, so startCountBig keeps its value for later
    // rounds.
    tempCountBig = startCountBig;
    // At most one big zombie follows each normal one, so this total is right only while
    // startCountBig does not exceed startCount. The growth steps keep to that: round 80 has 25
    // normal and 16 big. Change them together, or EnemiesAlive may never fall to zero.
    EnemiesAlive = startCount + startCountBig;
    for (int i = 0; i < startCount; ++i) {
        SpawnEnemy(w->enemy.empty() ? nullptr : PickOne(w->enemy), 1.0f, 1.5f, false, nullptr, 0);
        co_await engine::WaitForSeconds(0.5f);
        if (!(w = WaveAt(0))) co_return;
        if (tempCountBig >= 1) {
            // The number of big zombies comes from startCountBig; the record's bigCount only tells
            // SpawnEnemy to take the big template, so it has to be positive.
            SpawnEnemy(nullptr, minSpeed, maxSpeed, false, w->BigEnemy.empty() ? nullptr : PickOne(w->BigEnemy),
                       w->bigCount);
            co_await engine::WaitForSeconds(0.5f);
            if (!(w = WaveAt(0))) co_return;
            tempCountBig -= 1;
        }
    }
    // Both limits rise by 0.02 a round and stop at 1.5 and 2.0, which affects the rounds after
    // this one.
    minSpeed = std::min(minSpeed + 0.02f, 1.5f);
    maxSpeed = std::min(maxSpeed + 0.02f, 2.0f);
}

void GameManager::SpawnEnemy(const engine::Template* enemy, float EnemySpeedMin, float EnemySpeedMax, bool,
                             const engine::Template* BigEnemy, int bigCount) {
    if (spawnPoint.empty()) {
        engine::Log::Error("No spawn point (tag \"Respawn\") in the scene: the zombie is not spawned.");
        return;
    }
    // Goes round the spawn points, stepping before use: with three points and spawnTurn at 0, the
    // order is 1, 2, 0, 1. With a single point it falls back to 0 each time.
    spawnTurn += 1;
    if (spawnTurn > static_cast<int>(spawnPoint.size()) - 1) spawnTurn = 0;
    // A normal spawn passes no big template and a count of 0; a big one passes a null enemy and a
    // positive count. If both templates were given, the normal one would win.
    const engine::Template* chosen = bigCount <= 0 ? enemy : (enemy ? enemy : BigEnemy);
    engine::Transform* point = spawnPoint[static_cast<std::size_t>(spawnTurn)].Get();
    if (!chosen || !point) {
        engine::Log::Error("A wave names no zombie template or a lost spawn point: the zombie is not spawned.");
        return;
    }
    engine::GameObject* spawned =
        engine::Instantiate(*chosen, point->position(), point->rotation(), EnemyBoxLocation.Get());
    Enemy* zombie = spawned ? spawned->GetComponent<Enemy>() : nullptr;
    if (!zombie) return;
    if (gameType == GameType::Survival) {
        // Survival speed comes from the session's own rising limits and not from the speed
        // arguments.
        zombie->startSpeed = engine::Random::Range(minSpeed, maxSpeed) + tempSpeed;
        zombie->SetTempLevel(tempRankSilver, tempRankGold, tempRankDiamond);
        // Each round adds 5 percent of the template's health: 100 in round 10, with no tempHealth,
        // becomes 150.
        zombie->MaxHealth =
            zombie->MaxHealth + (tempHealth + zombie->MaxHealth * 5.0f / 100.0f * static_cast<float>(currentWave));
        zombie->killValue += increaseEnemyValue;
    } else {
        zombie->SetTempLevel(tempRankSilver, tempRankGold, tempRankDiamond);
        // The wave's limits are capped at 1.2 and 1.6 before the draw. tempSpeed is added
        // afterwards, so the late part of a long wave can go past 1.6.
        zombie->startSpeed =
            engine::Random::Range(std::min(EnemySpeedMin, 1.2f), std::min(EnemySpeedMax, 1.6f)) + tempSpeed;
        // Each round adds 7 percent: 100 health in round 3 becomes 121, or 131 after the mid-wave
        // bonus of 10.
        zombie->MaxHealth = zombie->MaxHealth +
                            (tempHealth + zombie->MaxHealth * 7.0f / 100.0f * static_cast<float>(PlayerStats::Rounds));
    }
}

// Counts like an odometer, with silver carrying into gold and gold into diamond, so the checks
// must stay in this order. From silver 5, gold 5, diamond 0 the next call gives 1, 0, 1. When
// diamond would reach 6, all three settle at 5 and lockLevel holds them there until Start clears
// it.
void GameManager::AdvanceRanks() {
    if (lockLevel) {
        tempRankSilver = tempRankGold = tempRankDiamond = 5;
        return;
    }
    tempRankSilver += 1;
    if (tempRankSilver == 6) {
        tempRankSilver = 1;
        tempRankGold += 1;
    }
    if (tempRankGold == 6) {
        tempRankGold = 0;
        tempRankDiamond += 1;
    }
    if (tempRankDiamond == 6) {
        tempRankSilver = tempRankGold = tempRankDiamond = 5;
        lockLevel = true;
    }
}

// ---- turret slots --------------------------------------------------------------------------

void GameManager::ShowTurretSlots() {
    Show(turretLimitCountText, std::to_string(turretCount) + " / " + std::to_string(turretLimit));
}

void GameManager::ShowWaveCount() {
    Show(WaveText, std::to_string(currentWave) + " / " + std::to_string(waves.size()));
}

void GameManager::ShowLevelCounters() {
    ShowTurretSlots();
    // A survival round shows its number alone.
    if (gameType == GameType::Operation) ShowWaveCount();
}

// The three slot methods change a number and its label together. None of them compares turretCount
// with turretLimit, so that check belongs to the caller.
void GameManager::TurretCount() {
    turretCount += 1;
    ShowTurretSlots();
}

void GameManager::LoseTurretCount() {
    turretCount -= 1;
    ShowTurretSlots();
}

void GameManager::AddNewTurretLimit() {
    turretLimit += 1;
    ShowTurretSlots();
}

// ---- experience ----------------------------------------------------------------------------

void GameManager::ShowExperiencePercent(float experience) {
    // Level 0 has an empty bar (the first kill levels up): nothing to divide by.
    const float percent = nextLevelXP > 0.0f ? experience * 100.0f / nextLevelXP : 0.0f;
    Show(currentXPText, "% " + engine::TextFormat::Fixed(percent, 2, 2));
}

void GameManager::XPSystem() {
    currentPlayerLevel = PlayerPrefs::GetInt("CoreXP", 0);
    currentPlayerXP = PlayerPrefs::GetFloat("CoreCurrentXP", 0.0f);
    // From here on the members hold real values, which allows OnDisable to write them back.
    experienceLoaded_ = true;
    nextLevelXP = levelAndXp.GetMaxXP(currentPlayerLevel);
    SetBar(slider, nextLevelXP);
    if (slider) slider->SetValue(currentPlayerXP);
    ShowExperiencePercent(currentPlayerXP);
    Show(currentLevelText, std::to_string(currentPlayerLevel));
    if (currentPlayerLevel == 50) Show(currentXPText, "Max");
}

void GameManager::GetXP(int xpValue) {
    // At the top level experience is no longer added and nothing is stored.
    if (currentPlayerLevel >= 50) {
        SetBar(slider, 0.0f);
        Show(currentXPText, "Max");
        return;
    }
    currentPlayerXP += static_cast<float>(xpValue);
    // Meeting the requirement exactly is not enough. A call gives at most one level and the
    // surplus is dropped: with 95 of 100, a gain of 20 leads to the next level with 0 experience.
    if (currentPlayerXP > nextLevelXP) {
        PlayerPrefs::SetInt("CoreXP", currentPlayerLevel + 1);
        currentPlayerLevel = PlayerPrefs::GetInt("CoreXP", 0);
        PlayerPrefs::SetFloat("CoreCurrentXP", 0.0f);
        currentPlayerXP = PlayerPrefs::GetFloat("CoreCurrentXP", 0.0f);
        if (slider) slider->SetValue(0.0f);
        // Must follow the level change, since the new level sets the new requirement that the
        // percentage and the bar below use.
        nextLevelXP = levelAndXp.GetMaxXP(currentPlayerLevel);
        ShowExperiencePercent(0.0f);
        if (currentPlayerLevel == 50) Show(currentXPText, "Max");
        const int points = PlayerPrefs::GetInt("CoreSkillPoint", 0);
        // The limit is tested before the grant: a player holding 64 points still gets the full
        // award and may end above 64, while one holding 65 gets none.
        if (points <= 64) PlayerPrefs::SetInt("CoreSkillPoint", points + levelAndXp.GetSkillPoint(currentPlayerLevel));
        Show(nextLevelText, std::to_string(currentPlayerLevel));
        Show(earnSkillPointText, std::to_string(levelAndXp.GetSkillPoint(currentPlayerLevel)));
        if (EXPUIAnimator) EXPUIAnimator->SetTrigger("isLevelUp");
        if (online::FindOnlineServices()) AnalyticsEvents::FirebaseEvents(FirebaseEventType::LevelUp, currentPlayerLevel);
    }
    SetBar(slider, nextLevelXP);
    StartCoroutine(XPAnimation(currentPlayerXP));
    Show(currentLevelText, std::to_string(currentPlayerLevel));
}

// Fills the bar by one unit a frame after a 1.2 second delay. The target is passed by value, so
// several kills in quick succession run side by side and each routine stops at its own target. The
// slider is tested again on every frame because it may be gone after a wait.
engine::Routine GameManager::XPAnimation(float currentXP) {
    Show(nextLevelText, std::to_string(currentPlayerLevel));
    co_await engine::WaitForSeconds(1.2f);
    while (slider && slider->value() < currentXP) {
        slider->SetValue(slider->value() + 1.0f);
        ShowExperiencePercent(slider->value());
        co_await engine::NextFrame();
    }
}

// ---- end of the session --------------------------------------------------------------------

int GameManager::SurvivalMapNumber() {
    const std::string name = engine::SceneManager::GetActiveScene().name;
    // The scene name has to match exactly: "Level_Survival_03" gives 3, and any other scene gives
    // 0.
    for (int map = 1; map <= 5; ++map)
        if (name == "Level_Survival_0" + std::to_string(map)) return map;
    return 0;
}

void GameManager::EndGame() {
    // The flag is true while the end is still to be handled and is cleared by the first call, so
    // the repeated calls from EventUpdate do nothing more.
    if (!isGameOver) return;
    isGameOver = false;
    GameIsOver = true;
    if (gameOverUI) gameOverUI->SetActive(true);
    // Stored before SaveDataToCloud at the end, which reads the level back from PlayerPrefs.
    PlayerPrefs::SetFloat("CoreCurrentXP", currentPlayerXP);
    PlayerPrefs::SetInt("CoreXP", currentPlayerLevel);
    if (gameType == GameType::Survival) {
        UIManager* hud = UIManager::Instance.Get();
        if (hud) hud->SetPointToGameOver();
        const int map = SurvivalMapNumber();
        // Only the online services know the best online round: without them no new best is shown.
        if (firebaseManager && playerDataBaseScore < currentWave) {
            if (hud) hud->EnableHighScore(currentWave);
            if (map != 0)
                WriteToCloud(DatabaseType::LeaderBoard, RoundField(map), std::to_string(currentWave));
        }
        // The best-round box shows the stored best as it was before this game's update below.
        if (hud) hud->SetCurrentScoreArea();
        if (PlayerPrefs::GetInt("CurrentPlayerScore", 0) < currentWave) PlayerPrefs::SetInt("CurrentPlayerScore", currentWave);
        // Only the furthest map reached opens the next one. Round 20 on map 2 with 2 stored makes
        // it 3; replaying map 1 with 3 stored changes nothing, so progress is never set back and
        // the achievement is not requested again.
        if (currentWave >= 20 && map != 0 && PlayerPrefs::GetInt("levelReachedSurvival", 1) == map) {
            PlayerPrefs::SetInt("levelReachedSurvival", map + 1);
            WriteToCloud(DatabaseType::Users, DatabaseSubType::PlayerUnlockLevelSurvival,
                         std::to_string(PlayerPrefs::GetInt("levelReachedSurvival", 1)));
            UnlockSurvivalAchievement(map);
        }
    }
    SaveDataToCloud();
}

void GameManager::WinLevel() {
    // Works like the flag in EndGame: the first call clears it and later ones return.
    if (!isGameWin) return;
    isGameWin = false;
    GameIsOver = true;
    if (winLevelUI) winLevelUI->SetActive(true);
    // The experience sent comes from the member, and GetXP stored the level when it was gained, so
    // nothing has to be written to PlayerPrefs first.
    SaveDataToCloud();
    if (currentMapID != 0) {
        if (PlayGamesManager* bridge = PlayGamesManager::Instance.Get()) bridge->UnlockAchievementMaps(currentMapID);
    }
}

void GameManager::UnlockSurvivalAchievement(int map) {
    // Survival maps 4 and 5 have no achievement.
    static constexpr ArchievementType kMaps[] = {ArchievementType::CompleteSurvivalLevel1,
                                                 ArchievementType::CompleteSurvivalLevel2,
                                                 ArchievementType::CompleteSurvivalLevel3};
    // Keeps map - 1 within the three entries of the table.
    if (map < 1 || map > 3) return;
    if (PlayGamesManager* bridge = PlayGamesManager::Instance.Get()) bridge->UnlockAchievement(kMaps[map - 1]);
}

void GameManager::SaveDataToCloud() {
    if (!firebaseManager) return;
    // Skill points are read from the store because GetXP adds them there and keeps no copy in a
    // member.
    WriteToCloud(DatabaseType::Users, DatabaseSubType::PlayerCurrentSkillPoint,
                 std::to_string(PlayerPrefs::GetInt("CoreSkillPoint", 0)));
    // Fractions go to the shared record with a point, whatever this device's language.
    WriteToCloud(DatabaseType::Users, DatabaseSubType::PlayerCurrentXP,
                 RecordText::FormatFloat(currentPlayerXP));
    WriteToCloud(DatabaseType::Users, DatabaseSubType::PlayerLevel,
                 std::to_string(PlayerPrefs::GetInt("CoreXP", 0)));
}

void GameManager::WriteToCloud(DatabaseType dataBaseType, DatabaseSubType databaseSubType, const std::string& value) {
    // Every cloud write of the session passes through here, and without an online manager it is
    // silently dropped.
    if (FirebaseManager* online = firebaseManager.Get()) online->SetDataToDataBase(dataBaseType, databaseSubType, value);
}

// ---- game clock ----------------------------------------------------------------------------

void GameManager::StartSetTime() {
    engine::Time::SetTimeScale(1.0f);
    // The chosen speed applies at once; the routine started next sets it again now and once more
    // after its wait.
    engine::Time::SetTimeScale(tempTimeScale);
    StartCoroutine(SetTime());
}

engine::Routine GameManager::SetTime() {
    engine::Time::SetTimeScale(1.0f);
    engine::Time::SetTimeScale(tempTimeScale);
    co_await engine::WaitForSeconds(0.3f);
    // tempTimeScale is read afresh after the wait, so a speed chosen in the meantime is the one
    // applied.
    engine::Time::SetTimeScale(tempTimeScale);
}

}  // namespace Core
