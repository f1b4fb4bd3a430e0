// The session manager: the one coordinator of a game scene. It starts the session, refreshes the
// money, wave and enemy counters every frame, counts down between waves and starts each wave's
// spawning routine, holds the turret slots and the player's experience, and ends the session in
// victory or defeat.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "game/online/DatabaseSubType.h"
#include "game/online/DatabaseType.h"
#include "game/session/LevelAndXP.h"
#include "game/session/Wave.h"

namespace engine {
class Animator;
class Slider;
class Text;
}  // namespace engine

class CameraController;
class FirebaseManager;
class LoadAnimControl;
class Level_Info;
class RoadManager;
class ShelterController;

namespace Core {

enum class GameType : int { Operation = 0, Survival = 1 };

class GameManager : public engine::Component {
public:
    static inline engine::Ref<GameManager> Instance;
    GameType gameType = GameType::Operation;
    static inline GameType gameTypeStatic = GameType::Operation;
    int currentMapID = 0;
    engine::Ref<engine::GameObject> gameOverUI;
    engine::Ref<engine::GameObject> winLevelUI;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::Text> WaveText;
    engine::Ref<engine::Text> MoneyText;
    engine::Ref<engine::Text> text_MonsterLeft;
    engine::Ref<engine::Text> turretLimitCountText;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> nextLevelText;
    engine::Ref<engine::Text> currentXPText;
    engine::Ref<engine::Text> currentLevelText;
    engine::Ref<engine::Text> earnSkillPointText;
    static inline bool GameIsOver = false;
    bool isGameOver = true;
    bool isGameWin = true;
    bool isGameStart = false;
    bool oneTimeOperation = true;
    LevelAndXP levelAndXp;
    engine::Ref<Level_Info> levelInfo;
    // The scene's loading screen.
    engine::Ref<LoadAnimControl> loadAnimControl;
    // The road blocks and the camera, taken when the session starts; a scene may have neither.
    engine::Ref<RoadManager> roadManager;
    engine::Ref<CameraController> cameraController;
    // The online services manager, taken when the session starts; a session may have none.
    engine::Ref<FirebaseManager> firebaseManager;
    std::vector<Wave> waves;
    std::vector<engine::Ref<engine::GameObject>> spawnPointObject;
    std::vector<engine::Ref<engine::Transform>> spawnPoint;
    engine::Ref<engine::GameObject> Core;
    engine::Ref<ShelterController> CoreControl;
    int turretLimit = 3;
    int turretCount = 0;
    int currentPlayerLevel = 0;
    float currentPlayerXP = 0.0f;
    float nextLevelXP = 0.0f;
    engine::Ref<engine::GameObject> EXPUI;
    engine::Ref<engine::Animator> EXPUIAnimator;
    engine::Ref<engine::Transform> EnemyBoxLocation;
    float timeBetweenWaves = 1.0f;
    float countdown = 1.0f;
    int waveNumber = 0;
    static inline int EnemiesAlive = 0;
    bool isWaveEnd = false;
    int currentWave = 1;
    int tempRankSilver = 1;
    int tempRankGold = 0;
    int tempRankDiamond = 0;
    float minSpeed = 1.0f;
    float maxSpeed = 1.5f;
    float tempHealth = 0.0f;
    float tempSpeed = 0.0f;
    bool lockLevel = false;
    float tempTimeScale = 1.0f;
    bool setOneTime = true;
    int spawnTurn = 0;
    int startCount = 0;
    int startCountBig = 0;
    int tempCountBig = 0;
    int levelCountToIncreaseEnemy = 0;
    float increaseEnemyValue = 0.0f;
    int playerDataBaseScore = 1;
    int adCount = 2;

    // Session flow.
    engine::Routine InitializeComponent();
    void EventUpdate();
    engine::Routine SpawnWave();
    void SpawnEnemy(const engine::Template* enemy, float EnemySpeedMin, float EnemySpeedMax, bool bigEnemy,
                    const engine::Template* BigEnemy, int bigCount);
    void FinishTutorial() { countdown = 5.0f; }
    // Raises the rank badges that zombies created from now on get.
    void AdvanceRanks();
    // Asks for an interstitial break on survival rounds 20, 40, 80, ... while online.
    void SetInterstillarAdToSurvivalMode();

    // Turret slots.
    void TurretCount();
    void LoseTurretCount();
    void AddNewTurretLimit();
    // Shows the turret slots and, in the campaign, the wave count again: the level catalogue
    // hands the level's waves and slots over after the session has written them.
    void ShowLevelCounters();

    // Experience.
    void XPSystem();
    void GetXP(int xpValue);
    engine::Routine XPAnimation(float currentXP);

    // End of the session.
    void EndGame();
    void WinLevel();
    void SaveDataToCloud();

    // Game clock.
    void StartSetTime();
    // The speed the player chose (normal or fast), which pauses and shops give back; 1 without a
    // session.
    static float ChosenTimeScale() { return Instance ? Instance->tempTimeScale : 1.0f; }
    engine::Routine SetTime();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Whether this manager holds the scene's registration. A second one only waits for its
    // removal at the end of the frame and must not touch the running session meanwhile.
    bool IsTheSession() const { return Instance.Get() == this; }
    // The camera's intro flight is running; the waves wait for it.
    bool IntroRunning() const;
    void ShowWaveCount();
    void ShowTurretSlots();
    void ShowExperiencePercent(float experience);
    engine::Routine SpawnOperationWave();
    engine::Routine SpawnSurvivalRound();
    // The wave record the routine plays; none (with an error) if the records changed under it.
    Wave* WaveAt(std::size_t index);
    // Survival map number 1 to 5 from the scene's name, or 0 elsewhere.
    static int SurvivalMapNumber();
    // The long-run achievement of survival map `map` (maps 1 to 3 have one).
    static void UnlockSurvivalAchievement(int map);
    // The online record writes of a session's end; skipped without the manager.
    void WriteToCloud(DatabaseType dataBaseType, DatabaseSubType databaseSubType, const std::string& value);

    bool experienceLoaded_ = false;
};

}  // namespace Core
