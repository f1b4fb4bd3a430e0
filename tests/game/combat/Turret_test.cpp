// A turret: which zombie it picks and keeps, how often it searches, what the player's skills do
// to it, how its ammunition box serves shots, how its head turns, the slow pulse, the range
// circle and the laser beam's frames.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "content/combat/TurretTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioListener.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/core/Time.h"
#include "game/combat/ShelterController.h"
#include "engine/render/LineRenderer.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/support/AllocationCounter.h"
#include "tests/game/combat/CombatFixture.h"

namespace {

using engine::Vector3;
using Type = Turret::TurretType;

// Places zombies around a turret, lets the engine run for a chosen time and reads the turret's
// state and the zombies' health. Targets are looked for every half second, so many tests run 0.6 s
// first to get past one update. Where a single step matters, a test calls EventFixedUpdate itself,
// which moves the turret on while the rest of the scene stands still. Skill levels, prefabs and
// other settings are put in place before the first frame, because the turret takes them up when it
// starts.
class TurretTest : public combattest::CombatTest {};

struct ChoiceCase {
    const char* name;
    float turretHeight;
    std::vector<Vector3> zombies;  // in creation order
    int expected;                  // index into zombies, or -1 for no target
};

// Ties go to the zombie found first, since only a strictly smaller distance replaces the choice.
// The height limit includes its edge: from height 2 a zombie at 0.5 is exactly 1.5 below and
// qualifies, while one at 0.4 is 1.6 below and is skipped although it is nearer.
TEST_F(TurretTest, PicksTheNearestQualifyingZombie) {
    const ChoiceCase cases[] = {
        {"equal distance keeps the first found", 0.0f, {{3, 0, 0}, {-3, 0, 0}, {0, 0, 3}}, 0},
        {"a strictly nearer later one replaces it", 0.0f, {{5, 0, 0}, {2, 0, 0}, {0, 0, 4}}, 1},
        {"more than 1.5 below is never chosen, even nearest", 2.0f, {{1, 0.4f, 0}, {5, 0.5f, 0}}, 1},
        {"no qualifying zombie leaves no target", 2.0f, {{1, 0.0f, 0}}, -1},
        {"beyond range is not found", 0.0f, {{16, 0, 0}}, -1},
    };
    for (const ChoiceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        std::vector<Enemy*> zombies;
        for (const Vector3& at : c.zombies) zombies.push_back(MakeZombie(at));
        Turret* turret = MakeTurret(Type::Laser, {0, c.turretHeight, 0});
        engine->RunFor(0.6);
        // Both references must agree: target is the transform of the zombie in targetEnemy, and
        // without a choice both are empty.
        if (c.expected < 0) {
            EXPECT_FALSE(turret->target);
            EXPECT_FALSE(turret->targetEnemy);
        } else {
            EXPECT_EQ(turret->targetEnemy.Get(), zombies[c.expected]);
            EXPECT_EQ(turret->target.Get(), &zombies[c.expected]->transform());
        }
    }
}

struct HoldCase {
    const char* name;
    std::function<void(Enemy&)> change;  // what happens to the held zombie
    bool keepsIt;
};

// The second zombie appears only after the first is held, and stands at 2 units against 8. It
// would win any new search, so the turret keeping the first shows that no search replaces a valid
// target.
TEST_F(TurretTest, KeepsItsTargetWhileInRangeAndAlive) {
    const HoldCase cases[] = {
        {"a nearer zombie does not take over", [](Enemy&) {}, true},
        {"the held zombie dies", [](Enemy& held) { held.TakeDamage(2e4f, "Fire"); }, false},
        {"the held zombie leaves the range",
         [](Enemy& held) { held.transform().SetPosition({40, 0, 0}); }, false},
    };
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Enemy* held = MakeZombie({8, 0, 0});
        Turret* turret = MakeTurret(Type::Slow);
        engine->RunFor(0.6);
        ASSERT_EQ(turret->targetEnemy.Get(), held);
        Enemy* nearer = MakeZombie({2, 0, 0});
        c.change(*held);
        // Long enough for two more target updates, so one can drop the old target and another can
        // find the new one.
        engine->RunFor(1.1);
        EXPECT_EQ(turret->targetEnemy.Get(), c.keepsIt ? held : nearer);
    }
}

TEST_F(TurretTest, SearchCooldownCountsOneStepPerAttempt) {
    struct Case {
        float findNewTargetTime;
        double seconds;
        bool hasTarget;
    };
    // Target updates come every half second; with 0.05 only every third attempt (0.06 > 0.05)
    // scans.
    const Case cases[] = {{0.0f, 0.6, true}, {0.05f, 1.3, false}, {0.05f, 1.7, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.findNewTargetTime << " after " << c.seconds << " s");
        Fresh();
        MakeZombie({4, 0, 0});
        Turret* turret = MakeTurret(Type::Slow);
        turret->findNewTargetTime = c.findNewTargetTime;
        // Attempts fall at about 0.5, 1.0 and 1.5 s, so 1.3 s covers two of them (0.04, not over
        // 0.05) and 1.7 s covers three. If the counter followed elapsed time, a target would
        // already be found at 1.3 s.
        engine->RunFor(c.seconds);
        EXPECT_EQ(static_cast<bool>(turret->target), c.hasTarget);
    }
}

struct SkillCase {
    const char* key;
    int level;
    Type type;
    std::function<float(const Turret&)> read;
    float expected;
};

// Levels are percentages and may be negative: 20 raises a range of 15 to 18. PassiveDamage is the
// level itself, applied later by the projectile.
TEST_F(TurretTest, SkillLevelsRaiseTheTurretOfTheirType) {
    auto fireRate = [](const Turret& t) { return t.fireRate; };
    auto range = [](const Turret& t) { return t.range; };
    // The two LTDamage rows fix the rounding of the whole-number damage. 30 raised by 15 percent
    // is 34.5 and gives 34; lowered by 15 percent it is 25.5 and gives 26. Halves go to the even
    // neighbour, so truncating or rounding halves up would fail one of the rows.
    const SkillCase cases[] = {
        {"MGTRateOfFire", 50, Type::MachineGun, fireRate, 1.5f},
        {"MGTRange", 20, Type::MachineGun, range, 18.0f},
        {"MGTDamage", 20, Type::MachineGun, [](const Turret& t) { return float(t.PassiveDamage); }, 20.0f},
        {"LTDamage", 15, Type::Laser, [](const Turret& t) { return float(t.damageOverTime); }, 34.0f},
        {"LTDamage", -15, Type::Laser, [](const Turret& t) { return float(t.damageOverTime); }, 26.0f},
        {"LTRange", 10, Type::Laser, range, 16.5f},
        {"QGTRateOfFire", 100, Type::QuadGun, fireRate, 2.0f},
        {"RTRange", 50, Type::Rocket, range, 22.5f},
        {"STDamage", 50, Type::Slow, [](const Turret& t) { return t.SlowTurretSlowAmount; }, 0.15f},
        {"LTRange", 50, Type::MachineGun, range, 15.0f},  // another type's key does not apply
    };
    for (const SkillCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.key << " " << c.level);
        Fresh();
        // Must be stored before the turret's first frame, which is when the levels are applied.
        engine::PlayerPrefs::SetInt(c.key, c.level);
        Turret* turret = MakeTurret(c.type);
        Frame();
        EXPECT_FLOAT_EQ(c.read(*turret), c.expected);
    }
}

TEST_F(TurretTest, RateOfFireSkillShortensTheTimeBetweenShots) {
    // Each shot lands on the next frame and takes one health point: shots at about 0.52 s and then
    // every 1 s (level 0) or every 1 / 1.5 s (level 50).
    struct Case {
        int level;
        float shotsBy3_4s;
    };
    for (const Case& c : {Case{0, 3.0f}, Case{50, 5.0f}}) {
        SCOPED_TRACE(c.level);
        Fresh();
        engine::PlayerPrefs::SetInt("MGTRateOfFire", c.level);
        Enemy* zombie = MakeZombie({5, 0, 0});
        MakeTurret(Type::MachineGun);
        // At level 0 the shots come at about 0.52, 1.52 and 2.52 s. At level 50 they come at about
        // 0.52, 1.19, 1.85, 2.52 and 3.19 s. The next ones would come at 3.52 and 3.85 s, so 3.4 s
        // lies clear of both.
        engine->RunFor(3.4);
        EXPECT_FLOAT_EQ(zombie->MaxHealth - zombie->currentHealth, c.shotsBy3_4s);
    }
}

// The box starts with four projectiles and is used in index order, so ammoBox[i] is shot i in the
// muzzle check at the end. The tolerance of 0.01 there allows for the tiny drift at speed 0.001.
TEST_F(TurretTest, AShotWithTheWholeBoxInFlightOnlyGrowsTheBox) {
    combattest::projectileSpeed = 0.001f;  // every projectile stays in flight
    MakeZombie({0, 0, 10});  // straight ahead: the head need not turn
    Turret* turret = MakeTurret(Type::MachineGun);
    turret->fireRate = 0.001f;         // no shot but the ones this test asks for
    turret->fireEffectTime = 10.0f;    // every flash stays showing
    engine->RunFor(0.6);        // the target is found and the first shot fired
    ASSERT_TRUE(turret->target);
    ASSERT_EQ(turret->ammoBox.size(), 4u);
    EXPECT_EQ(ActiveCount(turret->ammoBox), 1);

    // Clearing the countdown makes the next step due to fire. Stepping the turret alone keeps
    // earlier projectiles in flight and their flashes showing between shots.
    auto shoot = [&] {
        turret->fireCountdown = 0.0f;
        turret->EventFixedUpdate();
    };
    shoot();
    shoot();
    shoot();
    EXPECT_EQ(ActiveCount(turret->ammoBox), 4);
    EXPECT_EQ(turret->ammoBox.size(), 4u);

    // The step that finds the box full only adds a projectile; the shot itself is lost, and a
    // later step has to fire it.
    shoot();  // the fifth: nothing free, nothing fired, one more made
    EXPECT_EQ(ActiveCount(turret->ammoBox), 4);
    EXPECT_EQ(turret->ammoBox.size(), 5u);
    EXPECT_EQ(turret->ammoBoxEffect.size(), 5u) << "the flashes were all showing too";

    shoot();  // the sixth takes the new one
    EXPECT_EQ(ActiveCount(turret->ammoBox), 5);
    EXPECT_EQ(turret->ammoBox.size(), 5u);

    // Muzzles alternate: the first three shots left from 0, 1, 0.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(engine::Distance(turret->ammoBox[i]->transform().position(), turret->firePoint[i % 2]->position()),
                    0.0f, 0.01f)
            << "shot " << i;
}

TEST_F(TurretTest, TheLaserBurnsItsTargetEveryStepAndDropsTheBeamWithoutOne) {
    Enemy* zombie = MakeZombie({5, 0, 0});
    Turret* turret = MakeTurret(Type::Laser);
    turret->selectedElement = Turret::Elements::Electricity;
    auto* beam = turret->gameObject().AddComponent<engine::LineRenderer>();
    // Switched off first, so finding it on later shows that the turret did it.
    beam->SetEnabled(false);
    engine->RunFor(0.6);
    ASSERT_TRUE(turret->target);
    EXPECT_TRUE(beam->enabled());
    const float before = zombie->currentHealth;
    engine->RunFor(1.0);
    // One step of 0.02 s burns 30 * 0.02 = 0.6 health, so 0.7 allows one step more or less but not
    // two.
    EXPECT_NEAR(before - zombie->currentHealth, 30.0f, 0.7f) << "30 per second, one step at most off";
    // The beam ends one unit above the zombie's position, not at its feet.
    EXPECT_EQ(beam->GetPosition(2), zombie->transform().position() + Vector3(0, 1, 0));

    // Far outside the range of 15; the next target update, within 0.6 s, lets go of the zombie and
    // the beam goes off with it.
    zombie->transform().SetPosition({40, 0, 0});
    engine->RunFor(0.6);
    EXPECT_FALSE(turret->target);
    EXPECT_FALSE(beam->enabled());
}

// In an unfinished game the same second would bring a target at about 0.5 s and then roughly 15
// points of burning.
TEST_F(TurretTest, NothingHappensOnceTheGameIsFinished) {
    Enemy* zombie = MakeZombie({5, 0, 0});
    Turret* turret = MakeTurret(Type::Laser);
    Turret::isGameFinish = true;
    engine->RunFor(1.0);
    EXPECT_FALSE(turret->target);
    EXPECT_EQ(zombie->currentHealth, zombie->MaxHealth);
}

// The flag is static and outlives the turrets and the Core, so starting a session has to clear it;
// otherwise the turrets of the next game would stand idle.
TEST_F(TurretTest, TheCoresFallStopsTurretsAndANewSessionFreesThem) {
    auto* shelter = engine::GameObject::Create("Core")->AddComponent<ShelterController>();
    shelter->Die();
    EXPECT_TRUE(Turret::isGameFinish);
    MakeSession(Core::GameType::Survival, {});
    Frame();
    EXPECT_FALSE(Turret::isGameFinish);
}

// Everything is removed before the first frame, so the turret starts without it. It still picks a
// target, and each problem is logged once although steps keep running for a whole second.
TEST_F(TurretTest, MissingMuzzlesAndAmmunitionAreReportedNotFatal) {
    Enemy* zombie = MakeZombie({5, 0, 0});
    Turret* turret = MakeTurret(Type::MachineGun);
    turret->firePoint.clear();
    turret->bulletPrefab = nullptr;
    turret->segments = 0;
    engine->RunFor(1.0);
    EXPECT_TRUE(turret->target);
    EXPECT_TRUE(turret->ammoBox.empty());
    EXPECT_EQ(zombie->currentHealth, zombie->MaxHealth);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Turret 'Turret': no bulletPrefab is set; it cannot fire projectiles."),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Turret 'Turret': fire point 0 is missing; it fires from its centre."),
              1);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        "Turret 'Turret': segments 0 is below 1; the range circle uses 25."),
              1);
}

TEST_F(TurretTest, EveryTemplateStageDealsWithANormalZombie) {
    // Projectile and laser turrets kill a 100-health zombie within five seconds of seeing it; the
    // slow turret slows it.
    for (int t = 0; t < 5; ++t) {
        for (int stage = 0; stage < content::kTurretStages; ++stage) {
            const auto type = static_cast<Type>(t);
            SCOPED_TRACE(testing::Message() << Turret::NameOf(type) << " stage " << stage);
            Fresh();
            engine::GameObject::Create("Listener")->AddComponent<engine::AudioListener>();
            Enemy* zombie = MakeZombie({0, 0, 5}, 100.0f);
            engine::GameObject* built = engine::Instantiate(content::TurretTemplate(type, stage));
            ASSERT_NE(built, nullptr);
            // Half a second until the first target update plus the five seconds allowed for the
            // kill.
            engine->RunFor(5.5);
            if (type == Type::Slow) {
                EXPECT_GT(zombie->slowAmount, 0.0f);
                EXPECT_FALSE(zombie->isDead);
            } else {
                EXPECT_TRUE(zombie->isDead);
            }
            // A template that causes even one warning or error fails here, whatever it does to the
            // zombie.
            for (const auto& line : log.Lines()) EXPECT_EQ(line.level, engine::LogLevel::Info) << line.message;
        }
    }
}

// The first three seconds may allocate while the boxes and pools fill; the next three must not.
// The zombie has a million health so that it outlives both and keeps being hit.
TEST_F(TurretTest, ShotsAndHitsAllocateNothingOnceThePoolsAreFilled) {
    // Single-target projectiles, the laser and the slow pulse: every shot comes from the turret's
    // box and every hit's status and number from pools. (The rocket's explosion is a new object
    // each time.)
    for (const Type type : {Type::MachineGun, Type::QuadGun, Type::Laser, Type::Slow}) {
        SCOPED_TRACE(Turret::NameOf(type));
        Fresh();
        Enemy* zombie = MakeZombie({0, 0, 5}, 1e6f);
        engine::Instantiate(content::TurretTemplate(type, 2));
        engine->RunFor(3.0);  // the first shots fill the pools
        const float healthBefore = zombie->currentHealth;
        // Counting starts here, after the health has been read, so only the engine run below is
        // measured.
        testsupport::AllocationScope scope;
        engine->RunFor(3.0);
        EXPECT_EQ(scope.Count(), 0u);
        if (type == Type::Slow) {
            // The slow turret is judged by the ice status, since its work does not show as lost
            // health.
            EXPECT_GT(zombie->iceEffect, 0.0f);
        } else {
            EXPECT_LT(zombie->currentHealth, healthBefore) << "it kept hitting";
        }
    }
}

// Addresses are compared because the templates are shared objects: an invalid request returns the
// very same one as the valid request it falls back to. A laser has no projectile of its own and
// gets the machine gun's.
TEST_F(TurretTest, AStageOutsideTheThreeIsReportedAndTheNearestGiven) {
    EXPECT_EQ(&content::TurretTemplate(Type::Rocket, 7), &content::TurretTemplate(Type::Rocket, 2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Turret templates: stage 7 is not 0 to 2; stage 2 is given."));
    EXPECT_EQ(&content::ProjectileTemplate(Type::Laser, 0), &content::ProjectileTemplate(Type::MachineGun, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the Laser turret fires no projectile"));
}

// The pulse reaches every tagged zombie in range, not just the held target: the one behind at 8
// units is slowed along with the nearer one ahead.
TEST_F(TurretTest, TheSlowPulseSlowsEveryZombieInRangeEveryHalfSecondAndDropsItsFlagWithNoneToSlow) {
    Enemy* ahead = MakeZombie({0, 0, 5});
    Enemy* behind = MakeZombie({0, 0, -8});
    Enemy* far = MakeZombie({0, 0, 20});  // beyond the range of 15
    Turret* turret = MakeTurret(Type::Slow);
    auto* animator = turret->gameObject().AddComponent<engine::Animator>();
    animator->AddParameter("isAttack", engine::AnimatorParameterType::Bool);

    // A pulse sets the ice status afresh: note the times it rises.
    std::vector<double> pulses;
    float lastIce = ahead->iceEffect;
    // 90 frames of 1/30 s are three seconds, enough for more than the three pulses required. The
    // ice status falls between pulses, so a rise from one frame to the next marks a pulse.
    for (int frame = 0; frame < 90; ++frame) {
        Frame();
        if (ahead->iceEffect > lastIce) pulses.push_back(engine::Time::timeAsDouble());
        lastIce = ahead->iceEffect;
    }
    ASSERT_GE(pulses.size(), 3u);
    for (std::size_t i = 1; i < pulses.size(); ++i)
        EXPECT_NEAR(pulses[i] - pulses[i - 1], 0.52, 0.04) << "every half second, counted in 0.02 s steps";
    for (Enemy* slowed : {ahead, behind}) {
        EXPECT_FLOAT_EQ(slowed->slowAmount, turret->SlowTurretSlowAmount);
        EXPECT_GT(slowed->iceEffect, 0.0f);
    }
    EXPECT_LE(far->iceEffect, 0.0f) << "out of range, never slowed";
    EXPECT_EQ(far->slowAmount, 0.0f);
    EXPECT_TRUE(animator->GetBool("isAttack"));

    // The target stays held, but no collider in range is tagged "Enemy" any more.
    for (Enemy* zombie : {ahead, behind, far}) zombie->gameObject().SetTag("Untagged");
    engine->RunFor(0.6);
    // Holding a target does not depend on its tag, so the flag drops because the pulse found
    // nobody, not because the target was lost.
    ASSERT_EQ(turret->targetEnemy.Get(), ahead);
    EXPECT_FALSE(animator->GetBool("isAttack"));
}

// The yaw in degrees after one normalised linear blend from facing +z towards facing +x by t.
float BlendedYaw(float t) {
    // A quaternion stores half the angle, so the 90 degree turn from +z to +x uses 45 degrees
    // here.
    const float half = engine::Mathf::PI / 4.0f;
    // Blends the y and w parts separately and takes the angle from their ratio, so normalising
    // would change nothing. For t = 1/6, y is 0.118 and w is 0.951, which gives about 14.1
    // degrees; a blend at constant angular speed would give 15.
    return 2.0f * std::atan2(t * std::sin(half), (1.0f - t) + t * std::cos(half)) * engine::Mathf::Rad2Deg;
}

struct TurnCase {
    const char* name;
    bool zombieAhead;  // a zombie to aim at, or none (the head turns to its rest direction)
    double before;     // seconds run before the measured step
    float factor;      // blend factor of that step per second of it; 0: the head holds still
};

// gtest finds this overload by argument type and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const TurnCase& c, std::ostream* out) { *out << c.name; }

class TurnTest : public combattest::CombatTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnTest, TheHeadTurnsByItsBlendFactorInOneStep) {
    const TurnCase& c = GetParam();
    if (c.zombieAhead) MakeZombie({5, 0, 0});
    Turret* turret = MakeTurret(Type::Slow);
    turret->frontSite = &engine::GameObject::Create("Rest")->transform();
    // The rest point lies in the same direction as the zombie, so aiming and idling both turn
    // towards +x and share one expected formula.
    turret->frontSite->SetPosition({5, 0, 0});
    engine->RunFor(c.before);
    ASSERT_EQ(static_cast<bool>(turret->target), c.zombieAhead);
    // The run before may already have turned the head; starting again from +z makes the measured
    // step independent of it.
    turret->partToRotate->SetRotation(engine::kIdentityRotation);
    // Called outside the engine's own loop, so the step length is whatever deltaTime() returns
    // here, and the expected blend reads the same value. At 1/30 s, aiming uses t = 5/30 and
    // resting t = 1/30.
    turret->EventFixedUpdate();
    const float t = c.factor * engine::Time::deltaTime();
    EXPECT_NEAR(engine::EulerAngles(turret->partToRotate->rotation()).y, BlendedYaw(t), 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Turret, TurnTest,
                         ::testing::Values(TurnCase{"AimsAtFiveTimesTheStep", true, 0.6, 5.0f},
                                           TurnCase{"IdleUnderFourSecondsHoldsStill", false, 3.9, 0.0f},
                                           TurnCase{"IdleOverFourSecondsTurnsToRestAtTheStep", false, 4.1, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// With the range raised to 18 the radius is 6.6 * 18 = 118.8. Four segments need five points, the
// last repeating the first to close the circle, which starts at -z and passes -x, +z and +x. The
// points are local, so the circle follows its object.
TEST_F(TurretTest, TheRangeCircleIsDrawnAtSixPointSixTimesTheRange) {
    engine::PlayerPrefs::SetInt("STRange", 20);  // the circle follows the raised range: 18
    Turret* turret = MakeTurret(Type::Slow);
    turret->line = engine::GameObject::Create("Circle", &turret->transform())->AddComponent<engine::LineRenderer>();
    turret->segments = 4;
    Frame();
    ASSERT_EQ(turret->line->positionCount(), 5);
    const float r = 6.6f * 18.0f;
    const Vector3 expected[5] = {{0, 1, -r}, {-r, 1, 0}, {0, 1, r}, {r, 1, 0}, {0, 1, -r}};
    for (int i = 0; i < 5; ++i) {
        const Vector3 point = turret->line->GetPosition(i);
        EXPECT_NEAR(point.x, expected[i].x, 1e-3f) << "point " << i;
        EXPECT_EQ(point.y, 1.0f) << "point " << i;
        EXPECT_NEAR(point.z, expected[i].z, 1e-3f) << "point " << i;
    }
    EXPECT_FALSE(turret->line->useWorldSpace);
}

TEST_F(TurretTest, TheBeamShowsItsNextFrameEachTimeAFrameLengthHasPassed) {
    MakeZombie({0, 0, 5});
    Turret* turret = MakeTurret(Type::Laser);
    auto* beam = turret->gameObject().AddComponent<engine::LineRenderer>();
    for (int i = 0; i < 3; ++i)
        turret->electricTextures.push_back(std::make_shared<engine::Texture2D>(2, 2, "Frame" + std::to_string(i)));
    turret->fps = 20.0f;  // a frame lasts 0.05 s: every second step of 1/30 s moves on
    engine->RunFor(0.6);
    ASSERT_TRUE(turret->target);
    // The beam has already been running since the target was found, so its timer and frame are set
    // back to a known start.
    turret->fpsCaunter = 0.0f;
    turret->animationStep = 0;
    // The timer starts again from zero at each change and does not carry the rest over. Steps of
    // 0.033 s give 0.033 (stay) and 0.067 (move on), then the same again, so the frame changes on
    // every second call and wraps from 2 to 0 on the sixth.
    const int expected[] = {0, 1, 1, 2, 2, 0, 0, 1};
    for (int call = 0; call < 8; ++call) {
        turret->EventFixedUpdate();
        ASSERT_EQ(turret->animationStep, expected[call]) << "after step " << call + 1;
        // The first call changes no frame, so the beam may still show the texture from the run
        // before the reset; from the second call on it must match.
        if (call > 0) {
            EXPECT_EQ(beam->material().GetTexture("_MainTex"), turret->electricTextures[expected[call]]);
        }
    }
}

}  // namespace
