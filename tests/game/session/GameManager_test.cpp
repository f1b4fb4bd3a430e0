// The session manager: countdown, the rhythm of waves, wave spawning, ranks, slots, money,
// experience and the end of a session.
#include <gtest/gtest.h>

#include <array>

#include "engine/core/Scene.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/combat/ShelterController.h"
#include "game/session/GameOver.h"
#include "game/session/PauseMenu.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/CaseName.h"

namespace {

using Core::GameManager;
using Core::GameType;
using engine::PlayerPrefs;
using sessiontest::SessionTest;
using sessiontest::spawns;

// Tests attach just the labels they read; the manager has to run with the remaining text fields
// unset.
engine::Text* MakeLabel(const char* name) { return engine::GameObject::Create(name)->AddComponent<engine::Text>(); }

// Follows one countdown across its end: it is held at exactly 0 for a frame, and the wave begins
// on a later one, when the countdown is set to timeBetweenWaves.
TEST_F(SessionTest, TheCountdownStopsAtZeroAndShowsTwoDigits) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    manager->TimerText = MakeLabel("Timer");
    Frame();  // start: countdown 5
    // The first frame both starts the manager and takes one step of 1/30 s: 5 - 0.0333 = 4.9667,
    // shown as "04.97".
    ASSERT_FLOAT_EQ(manager->countdown, 5.0f - 1.0f / 30.0f);
    EXPECT_EQ(manager->TimerText->text, "04.97");
    // Less than one frame step, so the subtraction would go below zero. The exact comparison with
    // 0 after the frame proves that the value is clamped.
    manager->countdown = 0.01f;
    Frame();
    EXPECT_EQ(manager->countdown, 0.0f);
    EXPECT_EQ(manager->TimerText->text, "00.00");
    EXPECT_TRUE(spawns.empty()) << "the wave starts on the frame after the countdown ends";
    Frame(2);
    EXPECT_EQ(manager->countdown, manager->timeBetweenWaves);
    // Counts the whole wave from its beginning. At two zombies a second most of the five have not
    // been spawned yet.
    EXPECT_EQ(GameManager::EnemiesAlive, 5);
}

TEST_F(SessionTest, OperationWavesWaitForTheStartButtonThenCountDown) {
    // Two waves, so that clearing the first one does not end the session in victory.
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10), MakeWave(2, 0, 10)});
    manager->timeBetweenWaves = 3.0f;
    engine->RunFor(10.0);
    EXPECT_EQ(GameManager::EnemiesAlive, 0) << "no wave without the start-wave button";
    EXPECT_FLOAT_EQ(manager->countdown, 5.0f);

    manager->isGameStart = true;
    // 4.9 s and a further 0.2 s bracket the initial 5 s countdown: no wave before it ends, both
    // zombies counted just after.
    engine->RunFor(4.9);
    EXPECT_EQ(GameManager::EnemiesAlive, 0);
    engine->RunFor(0.2);
    EXPECT_EQ(GameManager::EnemiesAlive, 2);
    EXPECT_FALSE(manager->isGameStart) << "a running wave lowers the button flag";
    EXPECT_FLOAT_EQ(manager->countdown, 3.0f);

    // Lets both zombies appear before they are killed. At ten a second they are 0.1 s apart, and
    // ten frames last a third of a second.
    Frame(10);
    KillAll();
    // The running wave lowered the flag, so it has to be raised again or the second countdown
    // would not move.
    manager->isGameStart = true;
    // Again a bracket, this time around 3 s: from the second wave on the wait is timeBetweenWaves
    // and no longer the initial 5 s.
    engine->RunFor(2.9);
    EXPECT_EQ(manager->waveNumber, 1);
    EXPECT_EQ(GameManager::EnemiesAlive, 0);
    engine->RunFor(0.2);
    EXPECT_EQ(GameManager::EnemiesAlive, 2) << "the second wave counts down timeBetweenWaves";
}

struct WaveCase {
    int count, bigCount;
    // One letter for each spawn, N for a normal zombie and B for a big one.
    const char* order;
};

class OperationWaveTest : public SessionTest, public ::testing::WithParamInterface<WaveCase> {};

TEST_P(OperationWaveTest, SpawnsInItsOrder) {
    const WaveCase c = GetParam();
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(c.count, c.bigCount, 2.0f)});
    Frame();
    manager->isGameStart = true;
    // Just past the 5 s countdown. The full total is already expected here, although the spawning
    // has hardly begun.
    engine->RunFor(5.2);
    const int expected = c.bigCount >= 1 ? c.count + c.bigCount : c.count;
    EXPECT_EQ(GameManager::EnemiesAlive, expected);
    // Long enough for the largest case: 34 zombies about half a second apart, with a 20 s pause
    // among them, take roughly 37 s.
    engine->RunFor(60.0);
    EXPECT_EQ(sessiontest::SessionTest::SpawnOrder(), c.order);
    EXPECT_EQ(static_cast<int>(spawns.size()), expected);
}

// The 30 and 4 case reads by index: 0 is big, 1 to 24 are normal, then comes the pause, 25 to 27
// are big and 28 to 33 normal. The rule cases below inspect indices 25 and 28 for that reason.
INSTANTIATE_TEST_SUITE_P(
    Waves, OperationWaveTest,
    ::testing::Values(WaveCase{30, 4, "BNNNNNNNNNNNNNNNNNNNNNNNNBBBNNNNNN"}, WaveCase{10, 1, "NNNNNNNNNNB"},
                      WaveCase{7, 0, "NNNNNNN"}, WaveCase{3, 6, "BBNNNBBBB"}),
    [](const auto& info) { return testsupport::CaseName("Zombies", info.param.count, "Big", info.param.bigCount); });

// What each zombie gets when it is spawned: its spawn point in turn, and the strength of its wave
// or round. Speeds are pinned (the random range has one value) so they can be read exactly.
struct SpawnRuleCase {
    const char* name;
    GameType type;
    int count, bigCount, spawnPoints;
    // Survival: the round before the first one played, and the strength bonuses already gained.
    int roundBefore;
    // Copied to tempHealth and increaseEnemyValue. The first is added to a zombie's health as a
    // flat amount, the second to its kill value.
    float extraHealth, killBonus;
    // The spawn points of the first spawns, in order ("" to skip).
    const char* points;
    // The spawn looked at, and what it must have.
    std::size_t inspected;
    char kind;
    float maxHealth, startSpeed, killValue;
};

void PrintTo(const SpawnRuleCase& c, std::ostream* out) { *out << c.name; }

class SpawnRuleTest : public SessionTest, public ::testing::WithParamInterface<SpawnRuleCase> {};

// One body serves both session types: fix the speeds, set the bonuses, let a single wave or round
// spawn, then compare the recorded spawns with the case.
TEST_P(SpawnRuleTest, EachZombieGetsItsPointAndStrength) {
    const SpawnRuleCase c = GetParam();
    Wave wave = MakeWave(c.count, c.bigCount, 2.0f);
    wave.EnemySpeedMin = wave.EnemySpeedMax = 1.0f;
    GameManager* manager = MakeSession(c.type, {wave}, c.spawnPoints);
    Frame();
    // Written after the manager's first frame, so that nothing set at its start can replace them,
    // and well before the countdown ends and the first zombie is spawned.
    manager->minSpeed = manager->maxSpeed = 1.0f;
    // The counter advances when a round begins, so 9 stored here makes the round that spawns round
    // 10.
    if (c.type == GameType::Survival) manager->currentWave = c.roundBefore;
    manager->tempHealth = c.extraHealth;
    manager->increaseEnemyValue = c.killBonus;
    manager->isGameStart = true;
    engine->RunFor(70.0);  // nobody is killed: one wave or round spawns, no more

    // Guards the lookup of the inspected spawn further down.
    ASSERT_GT(spawns.size(), c.inspected);
    std::string points;
    // Writes each spawn point as one digit. "12012" means points 1, 2, 0, 1, 2: with three points
    // the turn begins at the second and wraps after the last.
    for (std::size_t i = 0; i < std::string(c.points).size(); ++i) points += static_cast<char>('0' + spawns[i].point);
    EXPECT_EQ(points, c.points);
    const sessiontest::Spawn& s = spawns[c.inspected];
    EXPECT_EQ(s.kind, c.kind);
    // In round 10 with 20 extra health a normal zombie has 100 + 100 x 5 % x 10 + 20 = 170, a big
    // one 400 + 200 + 20 = 620. After the pause of a campaign wave a big one has 400 + 28 + 10 =
    // 438.
    EXPECT_FLOAT_EQ(s.maxHealth, c.maxHealth);
    // Speeds are pinned to 1.0, so the 1.1 expected after the pause is the increase alone.
    EXPECT_FLOAT_EQ(s.startSpeed, c.startSpeed);
    EXPECT_FLOAT_EQ(s.killValue, c.killValue);
}

// Normal zombies: 100 health, kill value 50; big ones: 400 health. In a campaign wave the health
// grows 7 % per wave started (1 here), in Survival 5 % per round, each plus the extra health.
INSTANTIATE_TEST_SUITE_P(
    Rules, SpawnRuleTest,
    ::testing::Values(
        SpawnRuleCase{"CampaignPointsTurnFromTheSecond", GameType::Operation, 5, 0, 3, 0, 0, 0, "12012", 0, 'N',
                      107.0f, 1.0f, 50.0f},
        SpawnRuleCase{"OnePointServesEverySpawn", GameType::Operation, 3, 0, 1, 0, 0, 0, "000", 0, 'N', 107.0f, 1.0f,
                      50.0f},
        SpawnRuleCase{"BigZombiesBeforeThePauseHaveTheWavesSpeed", GameType::Operation, 30, 4, 2, 0, 0, 0, "", 0, 'B',
                      428.0f, 1.0f, 50.0f},
        SpawnRuleCase{"BigZombiesAfterThePauseAreStrongerAndFaster", GameType::Operation, 30, 4, 2, 0, 0, 0, "", 25,
                      'B', 438.0f, 1.1f, 50.0f},
        SpawnRuleCase{"NormalZombiesAfterThePauseAreFasterToo", GameType::Operation, 30, 4, 2, 0, 0, 0, "", 28, 'N',
                      117.0f, 1.1f, 50.0f},
        SpawnRuleCase{"SurvivalFirstRound", GameType::Survival, 5, 1, 3, 0, 0, 0, "12012", 0, 'N', 105.0f, 1.0f,
                      50.0f},
        SpawnRuleCase{"SurvivalRoundTenWithExtraHealth", GameType::Survival, 5, 1, 2, 9, 20, 0, "", 0, 'N', 170.0f,
                      1.0f, 50.0f},
        SpawnRuleCase{"SurvivalBigZombieOfRoundTen", GameType::Survival, 5, 1, 2, 9, 20, 0, "", 1, 'B', 620.0f, 1.0f,
                      50.0f},
        SpawnRuleCase{"SurvivalKillValueBonus", GameType::Survival, 5, 1, 2, 0, 0, 3, "", 0, 'N', 105.0f, 1.0f,
                      53.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Follows the spawn times and strengths of one long wave across its pause. The twenty-fourth
// normal zombie is spawn 24, because a big one came first as spawn 0.
TEST_F(SessionTest, ALongWavePausesAfterItsTwentyFourthZombieAndStrengthensTheRest) {
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(30, 4, 2.0f)});
    Frame();
    manager->isGameStart = true;
    engine->RunFor(70.0);
    ASSERT_EQ(spawns.size(), 34u);
    // The wait of half a second can run over by one frame of 1/30 s, and the tolerance below
    // allows just that.
    const double step = 0.5 + 1.0 / 30.0;
    for (std::size_t i = 1; i <= 24; ++i) EXPECT_NEAR(spawns[i].time - spawns[i - 1].time, 0.5, step - 0.5) << i;
    // The 20 s come on top of the usual half second between two spawns.
    EXPECT_NEAR(spawns[25].time - spawns[24].time, 20.5, 0.05) << "a 20 s pause after the 24th";
    // Rounds is 1 during the first wave: MaxHealth + (tempHealth + MaxHealth * 7 / 100 * 1).
    EXPECT_FLOAT_EQ(spawns[0].maxHealth, 400.0f + 28.0f);
    // Spawn 25 is the first after the pause and has 10 more health than spawn 0, with the same 28
    // from the wave. Spawn 30, a normal zombie, gets the same flat 10 on its smaller base.
    EXPECT_FLOAT_EQ(spawns[25].maxHealth, 400.0f + 10.0f + 28.0f);
    EXPECT_FLOAT_EQ(spawns[30].maxHealth, 100.0f + 10.0f + 7.0f);
    EXPECT_EQ(manager->tempHealth, 0.0f) << "reset when the wave has spawned";
    EXPECT_EQ(manager->waveNumber, 1);
    // Already one ahead: a single wave has been started, yet currentWave reads 2 while waveNumber
    // reads 1.
    EXPECT_EQ(manager->currentWave, 2);
}

TEST_F(SessionTest, OperationSpeedsNeverPassTheCap) {
    Wave fast = MakeWave(24, 0, 10.0f);
    // Both ends of the wave's range lie far above the cap, so an uncapped speed would be at least
    // 5. Each zombie draws its own speed, hence the check against a range and not one value.
    fast.EnemySpeedMin = 5.0f;
    fast.EnemySpeedMax = 9.0f;
    GameManager* manager = MakeSession(GameType::Operation, {fast});
    Frame();
    manager->isGameStart = true;
    engine->RunFor(40.0);
    ASSERT_EQ(spawns.size(), 24u);
    for (const auto& s : spawns) {
        EXPECT_GE(s.startSpeed, 1.2f);
        EXPECT_LE(s.startSpeed, 1.6f);
    }
}

// Plays 50 rounds by killing each one as soon as it is complete, and notes the zombie counts of a
// round on the frame its number appears.
TEST_F(SessionTest, SurvivalRoundsEscalate) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 1)});
    manager->timeBetweenWaves = 1.0f;  // longer than the routine's last wait, so rounds never overlap
    struct RoundFacts {
        int normal = 0, big = 0;
    };
    std::map<int, RoundFacts> rounds;
    int lastRound = 0;
    // The frame limit ends the loop if the rounds stop advancing; the check on lastRound then
    // reports it.
    for (int frame = 0; frame < 40000 && manager->currentWave < 51; ++frame) {
        // Steps of 0.1 s instead of 1/30 s keep the fifty rounds down to fewer frames.
        engine->Frame(0.1f);
        if (manager->currentWave != lastRound) {
            lastRound = manager->currentWave;
            rounds[lastRound] = {manager->startCount, manager->startCountBig};
            if (lastRound == 2) {
                // Both messages are expected once by the time round 2 begins, so the strength and
                // the number of zombies have each grown a single time. The text is matched as it
                // stands, accents included.
                EXPECT_EQ(log.Count(engine::LogLevel::Info, "Statlar arttı."), 1);
                EXPECT_EQ(log.Count(engine::LogLevel::Info, "Zombi sayısı arttı."), 1);
            }
        }
        // EnemiesAlive counts the whole round from its start, so the two numbers agree only when
        // the last zombie has been spawned. Killing earlier would leave some still to come.
        if (manager->currentWave >= 1 && GameManager::EnemiesAlive > 0 &&
            static_cast<int>(LivingZombies().size()) == GameManager::EnemiesAlive)
            KillAll();
    }
    // Fatal, because reading a round that was never recorded would quietly add it to the map with
    // zeros.
    ASSERT_GE(lastRound, 50);
    EXPECT_EQ(rounds[1].normal, 5);
    EXPECT_EQ(rounds[2].normal, 6);
    EXPECT_EQ(rounds[4].big, 0);
    EXPECT_EQ(rounds[5].big, 1);
    EXPECT_EQ(rounds[50].normal, 25);
    EXPECT_EQ(rounds[50].big, 10);
    EXPECT_EQ(manager->minSpeed, 1.5f);
}

// The badges count like digits. Silver runs from 1 to 5 and then carries into gold, and a sixth
// gold becomes a diamond. Wave 6 is 1 silver and 1 gold; wave 31 is 1 silver, 0 gold and 1
// diamond. By wave 180 there have been 35 carries, 5 x 6 + 5, which gives 5, 5, 5, and from there
// nothing moves.
TEST_F(SessionTest, RankBadgesClimbAndLockAtTheTop) {
    GameManager* manager = MakeSession(GameType::Operation, {});
    struct Rank {
        int wave, silver, gold, diamond;
    };
    // The ranks of the zombies of wave n: progression has run n - 1 times.
    const Rank cases[] = {{1, 1, 0, 0}, {5, 5, 0, 0}, {6, 1, 1, 0}, {31, 1, 0, 1}, {180, 5, 5, 5}, {181, 5, 5, 5}, {400, 5, 5, 5}};
    // Carried from one case to the next, so the cases have to be listed in ascending order.
    // Getting from wave 1 to wave 5 takes four calls.
    int wave = 1;
    for (const Rank& c : cases) {
        for (; wave < c.wave; ++wave) manager->AdvanceRanks();
        EXPECT_EQ(manager->tempRankSilver, c.silver) << "wave " << c.wave;
        EXPECT_EQ(manager->tempRankGold, c.gold) << "wave " << c.wave;
        EXPECT_EQ(manager->tempRankDiamond, c.diamond) << "wave " << c.wave;
    }
    EXPECT_TRUE(manager->lockLevel);
}

TEST_F(SessionTest, TurretSlotsAndMoneyAreShown) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    manager->turretLimitCountText = MakeLabel("Slots");
    manager->MoneyText = MakeLabel("Money");
    Frame();
    EXPECT_EQ(manager->turretLimitCountText->text, "0 / 3");
    // The slot text follows each call at once, without a frame in between, unlike the money label
    // below.
    for (int i = 0; i < 3; ++i) manager->TurretCount();
    EXPECT_EQ(manager->turretLimitCountText->text, "3 / 3");
    manager->AddNewTurretLimit();
    EXPECT_EQ(manager->turretLimitCountText->text, "3 / 4");
    manager->LoseTurretCount();
    EXPECT_EQ(manager->turretLimitCountText->text, "2 / 4");

    EXPECT_EQ(manager->MoneyText->text, "300");
    // Changed directly in PlayerStats, so the label can only catch up through the manager's next
    // frame.
    PlayerStats::Money += 12.5f;
    Frame();
    // Decimals appear only when there are some: 300 is shown bare, 312.5 with one digit.
    EXPECT_EQ(manager->MoneyText->text, "312.5");
}

struct XpCase {
    const char* name;
    int level;
    float experience;
    int skillPoints;
    // The experience of a single GetXP call.
    int gain;
    int expectedLevel;
    // What is left in the bar afterwards. A level-up leaves 0 and drops the surplus: 990 + 50 =
    // 1040 passes 1000, and the extra 40 is not carried into level 2.
    float expectedExperience;
    // Normally one more point for a level. Reaching level 36 gives two, from 3 to 5; a player
    // holding 64 still gets one, and a player holding 65 gets none.
    int expectedPoints;
    float expectedBarMax;
};

class ExperienceTest : public SessionTest, public ::testing::WithParamInterface<XpCase> {};

TEST_P(ExperienceTest, KillsFillTheBarAndLevelUp) {
    const XpCase c = GetParam();
    // The player's progress has to be stored before the first frame, when the manager takes it
    // over.
    PlayerPrefs::SetInt("CoreXP", c.level);
    PlayerPrefs::SetFloat("CoreCurrentXP", c.experience);
    PlayerPrefs::SetInt("CoreSkillPoint", c.skillPoints);
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    manager->slider = engine::GameObject::Create("Bar")->AddComponent<engine::Slider>();
    manager->currentXPText = MakeLabel("Percent");
    Frame();
    manager->GetXP(c.gain);
    EXPECT_EQ(manager->currentPlayerLevel, c.expectedLevel);
    EXPECT_EQ(manager->currentPlayerXP, c.expectedExperience);
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", 0), c.expectedPoints);
    // The bar has to take the threshold of the new level at once: 2462 after leaving level 1, and
    // 0 at the top level.
    EXPECT_EQ(manager->slider->maxValue(), c.expectedBarMax);
    if (c.expectedLevel == 50) {
        EXPECT_EQ(manager->currentXPText->text, "Max");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExperienceTest,
    ::testing::Values(XpCase{"ExactlyFullDoesNotLevel", 1, 990, 1, 10, 1, 1000, 1, 1000},
                      XpCase{"SurplusIsLost", 1, 990, 1, 50, 2, 0, 2, 2462},
                      XpCase{"Level36GivesTwo", 35, 200000, 3, 1, 36, 0, 5, std::floor(1000.0f * std::pow(36.0f, 1.3f))},
                      XpCase{"NoPointsPast64", 10, 1e6f, 65, 1, 11, 0, 65, std::floor(1000.0f * std::pow(11.0f, 1.3f))},
                      XpCase{"SixtyFourStillGrows", 10, 1e6f, 64, 1, 11, 0, 65, std::floor(1000.0f * std::pow(11.0f, 1.3f))},
                      XpCase{"TopLevelTakesNothing", 50, 0, 7, 500, 50, 0, 7, 0},
                      XpCase{"LevelZeroLevelsOnFirstKill", 0, 0, 0, 1, 1, 0, 1, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// Kills one after another: a level is left only when the experience passes its threshold, so
// reaching it exactly waits for the next kill, and each new level counts from 0 again.
struct KillRunCase {
    const char* name;
    int level;
    float experience;
    // Each entry is one GetXP call, so {10, 1} is two kills and not a gain of 11.
    std::vector<int> kills;
    int expectedLevel;
    float expectedExperience;
};

void PrintTo(const KillRunCase& c, std::ostream* out) { *out << c.name; }

class KillRunTest : public SessionTest, public ::testing::WithParamInterface<KillRunCase> {};

// The run {50, 2462, 1} from 990 goes like this: 1040 passes 1000, giving level 2 with 0; 2462
// equals the next threshold and waits; one more passes it, giving level 3 with 0.
TEST_P(KillRunTest, LevelsUpOnlyPastTheThreshold) {
    const KillRunCase c = GetParam();
    PlayerPrefs::SetInt("CoreXP", c.level);
    PlayerPrefs::SetFloat("CoreCurrentXP", c.experience);
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    Frame();
    for (int gain : c.kills) manager->GetXP(gain);
    EXPECT_EQ(manager->currentPlayerLevel, c.expectedLevel);
    EXPECT_EQ(manager->currentPlayerXP, c.expectedExperience);
    // The stored level has to agree with the one in memory right after the kills, before the
    // session ends.
    EXPECT_EQ(PlayerPrefs::GetInt("CoreXP", 0), c.expectedLevel);
}

// Level 1 is left past 1000 experience, level 2 past 2462.
INSTANTIATE_TEST_SUITE_P(
    Runs, KillRunTest,
    ::testing::Values(KillRunCase{"TheKillAfterReachingTheThresholdLevelsUp", 1, 990, {10, 1}, 2, 0},
                      KillRunCase{"ReachingTheNextThresholdWaitsAgain", 1, 990, {50, 2462}, 2, 2462},
                      KillRunCase{"AndItsNextKillLevelsUp", 1, 990, {50, 2462, 1}, 3, 0},
                      KillRunCase{"KillsAddUpToTheThresholdWithoutLevelling", 1, 0, {400, 400, 200}, 1, 1000}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing is stored, so the level is 0 and its threshold 1000 x 0^1.3 is 0 as well. Dividing 0 by
// 0 would print a NaN instead of "% 00.00".
TEST_F(SessionTest, AFreshPlayerAtLevelZeroSeesAnEmptyBarNotNaN) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    manager->currentXPText = MakeLabel("Percent");
    Frame();
    EXPECT_EQ(manager->currentXPText->text, "% 00.00");
}

TEST_F(SessionTest, TheExperienceBarCatchesUpOnePerFrameAfterAPause) {
    PlayerPrefs::SetInt("CoreXP", 1);
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    manager->slider = engine::GameObject::Create("Bar")->AddComponent<engine::Slider>();
    Frame();
    manager->GetXP(10);
    // The bar has to stand still at 1.15 s and be moving by 1.35 s, so the pause after a gain ends
    // somewhere between the two.
    engine->RunFor(1.15);
    EXPECT_EQ(manager->slider->value(), 0.0f);
    engine->RunFor(0.2);
    EXPECT_GT(manager->slider->value(), 0.0f);
    // More frames than the ten units need at one a frame. Landing on exactly 10 shows that the bar
    // stops at the gained amount.
    Frame(20);
    EXPECT_EQ(manager->slider->value(), 10.0f);
}

TEST_F(SessionTest, DefeatIsHandledOnceAndRecordsTheRound) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    auto* ui = engine::GameObject::Create("GameOverUI");
    manager->gameOverUI = ui;
    auto* core = engine::GameObject::Create("Core");
    // The tag is put on before the run, so that the manager can find this object as the Core.
    core->SetTag("Core");
    ShelterController* shelter = core->AddComponent<ShelterController>();
    // Gives the manager time to pick up the shelter; the assertion below makes sure it did before
    // the damage is dealt.
    engine->RunFor(1.2);
    ASSERT_EQ(manager->CoreControl.Get(), shelter);
    manager->currentWave = 7;
    shelter->TakeDamage(1000);
    Frame();
    EXPECT_TRUE(GameManager::GameIsOver);
    EXPECT_TRUE(ui->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPlayerScore", 0), 7);
    // Clears the recorded round. If the defeat were handled again in the next frames, the 7 would
    // come back.
    PlayerPrefs::SetInt("CurrentPlayerScore", 0);
    Frame(5);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentPlayerScore", 0), 0) << "the Core keeps reporting, the handling ran once";
    EXPECT_TRUE(Enemy::isGameFinish);
}

TEST_F(SessionTest, VictoryAfterTheLastCampaignWaveIsHandledOnce) {
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10)});
    manager->winLevelUI = engine::GameObject::Create("WinUI");
    // Switched off first, so that finding it active later proves the victory turned it on.
    manager->winLevelUI->SetActive(false);
    Frame();
    manager->isGameStart = true;
    // Covers the 5 s countdown and both spawns, which are a tenth of a second apart.
    engine->RunFor(6.0);
    KillAll();
    Frame();
    EXPECT_TRUE(GameManager::GameIsOver);
    EXPECT_TRUE(manager->isWaveEnd);
    EXPECT_TRUE(manager->winLevelUI->activeSelf());
    // Hidden by hand while the victory still holds; a second handling would show it again within
    // the three frames.
    manager->winLevelUI->SetActive(false);
    Frame(3);
    EXPECT_FALSE(manager->winLevelUI->activeSelf()) << "shown once";
}

struct UnlockCase {
    // stored and expected are the highest map open before and after the run.
    int map, round, stored, expected;
};

class SurvivalUnlockTest : public SessionTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(SurvivalUnlockTest, ALongRunOpensTheNextMap) {
    const UnlockCase c = GetParam();
    std::map<int, engine::SceneDefinition> list;
    // Survival scenes begin at build index 4, so map 2 is scene 5, named "Level_Survival_02". The
    // scene has to be active before the manager is made, since the test gives the map's number in
    // no other way.
    list[4 + c.map - 1] = {"Level_Survival_0" + std::to_string(c.map), [] {}};
    engine::SceneManager::SetBuildList(std::move(list));
    ASSERT_TRUE(engine->LoadSceneNow(4 + c.map - 1));
    PlayerPrefs::SetInt("levelReachedSurvival", c.stored);
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    Frame();
    manager->currentWave = c.round;
    // Ends the session directly, without a defeat, so the round set above is the one that counts.
    manager->EndGame();
    EXPECT_EQ(PlayerPrefs::GetInt("levelReachedSurvival", 1), c.expected);
}

// Round 20 is enough and 19 is not: on map 2 with 2 stored they give 3 and 2. With 3 already
// stored, even round 25 leaves it at 3, so replaying an older map opens nothing further.
INSTANTIATE_TEST_SUITE_P(Cases, SurvivalUnlockTest,
                         ::testing::Values(UnlockCase{2, 20, 2, 3}, UnlockCase{2, 19, 2, 2}, UnlockCase{2, 25, 3, 3},
                                           UnlockCase{1, 20, 1, 2}, UnlockCase{5, 30, 5, 6}),
                         [](const auto& info) {
                             return testsupport::CaseName("Map", info.param.map, "Round", info.param.round, "Stored",
                                                          info.param.stored);
                         });

TEST_F(SessionTest, TheBestRoundOnlyGrows) {
    // From a best of 15, round 12 must leave it alone and round 18 must replace it.
    for (const auto& [round, expected] : {std::pair{12, 15}, std::pair{18, 18}}) {
        PlayerPrefs::SetInt("CurrentPlayerScore", 15);
        GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
        Frame();
        manager->currentWave = round;
        manager->EndGame();
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentPlayerScore", 0), expected) << round;
        // Removed at once, because a manager made while another is still present is treated as a
        // stray and taken away.
        engine::Object::DestroyImmediate(&manager->gameObject());
    }
}

// Takes the chosen speed of 1.9 through three ways of stopping the clock: Toogle, PauseTime and a
// time scale of 0 set from outside. Each has to come back to 1.9 and not to normal speed.
TEST_F(SessionTest, FastSpeedSurvivesAPauseAndAResume) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    auto* buttons = engine::GameObject::Create("Buttons")->AddComponent<GameOver>();
    auto* pause = engine::GameObject::Create("Pause")->AddComponent<PauseMenu>();
    pause->PauseUI = engine::GameObject::Create("PausePanel");
    Frame();
    buttons->GameFast(true);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.9f);
    pause->Toogle();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const float countdown = manager->countdown;
    Frame(10);
    EXPECT_EQ(manager->countdown, countdown) << "a paused countdown does not run";
    pause->Toogle();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.9f);
    pause->PauseTime();
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    pause->PauseTime();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.9f);
    // Stops the clock without the pause menu, so StartSetTime has to restore the speed from what
    // the manager itself remembers.
    engine::Time::SetTimeScale(0.0f);
    manager->StartSetTime();
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.9f);
}

}  // namespace

namespace {

TEST_F(SessionTest, SurvivalClearsSwitchedOffZombiesAtEachRound) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 1)});
    // The object under which the manager keeps its zombies; its children are counted at the end.
    engine::GameObject* box = engine::GameObject::Find("EnemyBox#100");
    std::size_t spawned = 0;
    while (manager->currentWave < 8) {
        engine->Frame(0.1f);
        // Waits until the round has spawned completely, so that KillAll clears it in one go and
        // the next round can begin.
        if (GameManager::EnemiesAlive > 0 && static_cast<int>(LivingZombies().size()) == GameManager::EnemiesAlive) {
            spawned += LivingZombies().size();
            KillAll();
        }
    }
    std::size_t switchedOff = 0;
    // Adds 1 for each child that is switched off, as a bool converts to 0 or 1.
    for (engine::Transform* child : box->transform().children()) switchedOff += !child->gameObject().activeSelf();
    // Gives the limits below their meaning: over 40 zombies were made, so fewer than 20 children
    // can remain only if earlier ones were removed.
    EXPECT_GT(spawned, 40u);
    EXPECT_LT(box->transform().childCount(), 20u) << "only the last rounds' zombies remain";
    EXPECT_LE(switchedOff, 7u) << "switched-off zombies of earlier rounds are gone";
}

}  // namespace

namespace {

// A second session manager waits for its removal at the end of the frame; until then it must leave
// the running session alone, even an Operation one without waves, which would win at once.
TEST_F(SessionTest, ASecondSessionManagerLeavesTheRunningSessionAlone) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    auto* buttons = engine::GameObject::Create("Buttons")->AddComponent<GameOver>();
    // Half a second past the countdown, so the first round has begun before the stray manager
    // appears.
    engine->RunFor(5.5);
    ASSERT_EQ(GameManager::EnemiesAlive, 5) << "the first round is running";
    buttons->GameFast(true);

    engine::GameObject* stray = engine::GameObject::Create("SecondGameManager");
    // A Ref tests false once its object has been destroyed, which a plain pointer could not show.
    const engine::Ref<GameManager> second = stray->AddComponent<GameManager>();
    Frame(2);
    EXPECT_FALSE(second) << "removed at the end of its first frame";
    EXPECT_EQ(GameManager::Instance.Get(), manager);
    EXPECT_EQ(GameManager::EnemiesAlive, 5);
    EXPECT_FALSE(GameManager::GameIsOver) << "no victory from the stray manager";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.9f) << "the game clock keeps the chosen speed";
    // Besides the clock itself, the speed remembered for the next resume has to be untouched.
    EXPECT_FLOAT_EQ(manager->tempTimeScale, 1.9f);
}

TEST_F(SessionTest, LeavingTheSceneStoresTheExperienceGained) {
    std::map<int, engine::SceneDefinition> list;
    list[1] = {"MainMenu", [] {}};
    list[4] = {"Level_Survival_01", [] {}};
    engine::SceneManager::SetBuildList(std::move(list));
    ASSERT_TRUE(engine->LoadSceneNow(4));
    PlayerPrefs::SetInt("CoreXP", 3);
    PlayerPrefs::SetFloat("CoreCurrentXP", 100.0f);
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    Frame();
    // Level 3 needs over 4000 XP, so 140 does not level up and nothing but the gain itself is
    // waiting to be stored.
    manager->GetXP(40);
    EXPECT_EQ(PlayerPrefs::GetFloat("CoreCurrentXP", 0.0f), 100.0f) << "plain gains wait for the end";

    // Replacing the scene takes the manager away, and that is when 100 + 40 = 140 is written.
    ASSERT_TRUE(engine->LoadSceneNow(1));
    EXPECT_EQ(PlayerPrefs::GetFloat("CoreCurrentXP", 0.0f), 140.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("CoreXP", 0), 3);
}

}  // namespace

// ---- the camera's intro and the road blocks ---------------------------------------------------

namespace {

using Walls = std::array<bool, 4>;
constexpr Walls kNoWall{false, false, false, false};

// A road manager with four block locations 10 apart along z and a wall for each in its pool.
RoadManager* MakeRoadManager() {
    // Static because the road manager keeps a pointer to it after this function has returned.
    static const engine::Template wall("Wall", [](engine::GameObject&) {});
    engine::GameObject* holder = engine::GameObject::Create("RoadManager");
    holder->SetActive(false);  // the pool is made when it wakes, one wall per location
    auto* roads = holder->AddComponent<RoadManager>();
    roads->otoWallPrefab = &wall;
    roads->otoWallLocation = &engine::GameObject::Create("Walls")->transform();
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* marker = engine::GameObject::Create("BlockNode" + std::to_string(i + 1));
        // Places the markers at z = 0, 10, 20 and 30, the spacing that Standing divides by to get
        // an index back.
        marker->transform().SetPosition({0.0f, 0.0f, 10.0f * static_cast<float>(i)});
        roads->Nodes.emplace_back(&marker->transform());
    }
    // Waking has to come last: the locations must be listed by then, since the pool is sized by
    // them.
    holder->SetActive(true);
    return roads;
}

// Which block locations have a wall standing on them.
Walls Standing(const RoadManager& roads) {
    Walls standing = kNoWall;
    for (const auto& wall : roads.blockBox) {
        // Pooled walls that are not in use are switched off and do not count as standing.
        if (!wall || !wall->activeSelf()) continue;
        // Rounded to the nearest location, so a tiny error in the position does not shift the
        // index: z = 20 gives 2.
        const long location = std::lround(wall->transform().position().z / 10.0f);
        // A wall that stands at none of the four locations is ignored and cannot write outside the
        // array.
        if (location >= 0 && location < 4) standing[static_cast<std::size_t>(location)] = true;
    }
    return standing;
}

TEST_F(SessionTest, TheWaveCountdownWaitsForTheCameraIntro) {
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(1, 0, 10)});
    manager->MoneyText = MakeLabel("Money");
    const CameraController* camera = MakeCamera(true);
    Frame();
    manager->isGameStart = true;  // the start-wave button alone would let the countdown run
    // Changed while the intro runs, so the label can show 250 only if the manager keeps refreshing
    // it during that time.
    PlayerStats::Money = 250.0f;
    // Ends with the intro, or after 600 frames, about 20 s, so that an intro that never finishes
    // fails the assertion below instead of hanging the test.
    for (int frame = 0; camera->isfirstRun && frame < 20 * 30; ++frame) {
        ASSERT_FLOAT_EQ(manager->countdown, 5.0f) << "frame " << frame << " of the intro";
        Frame();
    }
    ASSERT_FALSE(camera->isfirstRun) << "the intro ends";
    EXPECT_EQ(manager->MoneyText->text, "250") << "the counters are refreshed during the intro";
    Frame(2);
    EXPECT_LT(manager->countdown, 5.0f) << "the countdown runs once the intro has ended";
}

TEST_F(SessionTest, ASessionStartsWithEveryRoadOpen) {
    for (const GameType type : {GameType::Operation, GameType::Survival}) {
        SCOPED_TRACE(type == GameType::Operation ? "Operation" : "Survival");
        // Run by hand because GoogleTest calls the pair once for a whole test, while both session
        // types here need a fresh engine.
        TearDown();
        SetUp();
        MakeSession(type, {MakeWave(5, 1, 2)});
        RoadManager* roads = MakeRoadManager();
        // All four roads are closed before the first frame, so the session's start has something
        // to open.
        roads->SetBlock(1, 1, 1, 1);
        Frame();
        EXPECT_EQ(Standing(*roads), kNoWall);
    }
}

// Checks both when the walls move and where to: once on entering a pause, to the pattern that
// belongs to the level and the coming wave.
TEST_F(SessionTest, TheWallsMoveOnceInEachPauseBetweenWaves) {
    engine::GameObject::Create("LevelDataStorage")->AddComponent<LevelDataStorage>()->SetLevel(6);
    // Four waves for three rounds of the loop, so that the last pause checked is still followed by
    // a wave and not by victory.
    GameManager* manager = MakeSession(GameType::Operation, std::vector<Wave>(4, MakeWave(1, 0, 10)));
    RoadManager* roads = MakeRoadManager();
    Frame();
    EXPECT_EQ(Standing(*roads), (Walls{true, true, false, true})) << "level 6 before its first wave";
    // Opens the roads by hand. If the manager moved the walls again during the same pause, the
    // level's pattern would return within the 30 frames.
    roads->SetBlock(0, 0, 0, 0);
    Frame(30);
    EXPECT_EQ(Standing(*roads), kNoWall) << "the walls are moved once in a pause";
    for (int wave = 1; wave <= 3; ++wave) {
        manager->isGameStart = true;
        engine->RunFor(6.0);  // the countdown and the wave's one zombie
        ASSERT_EQ(manager->currentWave, wave + 1);
        KillAll();
        Frame();
        // Of the pauses played here, the one before wave 4 closes roads, and differently from the
        // opening pattern; those before waves 2 and 3 leave them open.
        const Walls expected = wave + 1 == 4 ? Walls{false, true, true, true} : kNoWall;
        EXPECT_EQ(Standing(*roads), expected) << "in the pause before wave " << wave + 1;
    }
}

}  // namespace
