// Particle systems: emission over time and in bursts, lifetimes, stop/clear/pause, local and world
// simulation space, reading and writing live particles, shapes, gravity, time scale 0, and the
// steady state that allocates nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRunner.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::LogLevel;
using engine::Particle;
using engine::ParticleSystem;
using engine::Vector3;
using Space = ParticleSystem::SimulationSpace;

// Builds particle systems in a test engine, runs them for a known number of frames and checks what
// they then hold. The numbers rest on a step of 1/30 second, so Frame(30) is one second of
// simulation. MakeSystem finishes the settings before a system first plays, Frame advances the
// engine, and Live copies the particles out for inspection. Those copies are snapshots: a change
// to one reaches the system only through SetParticles. Messages go to the fixture's log, which
// several tests read to see what was reported.
class ParticleSystemTest : public testsupport::EngineTest {
protected:
    // A system on a new object, set up by `configure` before it first plays (as a template would).
    // By default it sends still particles from its centre and emits nothing on its own.
    ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure, const char* name = "Effect",
                               engine::Transform* parent = nullptr) {
        // The object is switched off before the component is added, because an active one could
        // start playing with default settings before `configure` has run.
        GameObject* object = GameObject::Create(name, parent);
        object->SetActive(false);
        auto* system = object->AddComponent<ParticleSystem>();
        // This quiet baseline comes before `configure`, so a test states only what it needs and
        // can override any of it. Counts and positions then follow from the test's own settings.
        system->shape.enabled = false;
        system->main.startSpeed = 0.0f;
        system->emission.rateOverTime = 0.0f;
        configure(*system);
        // Activation is the moment a playing-on-awake system starts and its settings are checked,
        // so any warning about them is already in the log when this function returns.
        object->SetActive(true);
        return system;
    }
    // Sizes the buffer by the live count, then trims it to the number GetParticles says it wrote.
    // A system without particles gives an empty vector, so callers that index [0] must know that
    // something is alive.
    static std::vector<Particle> Live(const ParticleSystem& system) {
        std::vector<Particle> particles(static_cast<std::size_t>(system.particleCount()));
        particles.resize(static_cast<std::size_t>(system.GetParticles(particles.data(), system.particleCount())));
        return particles;
    }
    // With the defaults the burst fires once in each cycle of the system. The interval matters
    // only when `cycles` asks for repeats: time 0.1, three cycles and interval 0.2 fire at 0.1,
    // 0.3 and 0.5 seconds.
    static ParticleSystem::Burst Burst(float time, int count, int cycles = 1, float interval = 0.01f) {
        ParticleSystem::Burst burst;
        burst.time = time;
        burst.count = count;
        burst.cycleCount = cycles;
        burst.repeatInterval = interval;
        return burst;
    }
};

// Every count is taken after one second, which is shorter than the default lifetime and the
// default duration, so nothing has died or looped unless a case changes those values.
TEST_F(ParticleSystemTest, EmissionOverOneSecond) {
    struct Case {
        const char* label;
        std::function<void(ParticleSystem&)> configure;
        int expected;
        int tolerance;
    };
    // The order matters: the checks after the run pick cases 6 and 8 by index, so a new case
    // belongs at the end. Steady rates get a tolerance of one because a particle due right at the
    // limit may fall on either side of it; bursts must match exactly.
    const Case cases[] = {
        {"rate 10 per second", [](ParticleSystem& s) { s.emission.rateOverTime = 10; }, 10, 1},
        {"one burst at the start", [](ParticleSystem& s) { s.emission.bursts = {Burst(0, 25)}; }, 25, 0},
        {"a burst repeated three times", [](ParticleSystem& s) { s.emission.bursts = {Burst(0.1f, 5, 3, 0.2f)}; }, 15, 0},
        {"a burst every cycle",
         [](ParticleSystem& s) {
             // Cycles begin at 0, 0.3, 0.6 and 0.9 seconds, so the burst of 2 fires four times
             // within the second and leaves 8.
             s.main.duration = 0.3f;
             s.emission.bursts = {Burst(0, 2)};
         },
         8, 0},
        {"capped at maxParticles",
         [](ParticleSystem& s) {
             // The rate would give about 100 particles in the second, so only the cap can explain
             // a count of 4.
             s.main.maxParticles = 4;
             s.emission.rateOverTime = 100;
         },
         4, 0},
        {"after a start delay",
         [](ParticleSystem& s) {
             // The delay uses up half of the second, and the remaining 0.5 seconds at 10 per
             // second give about 5.
             s.main.startDelay = 0.5f;
             s.emission.rateOverTime = 10;
         },
         5, 1},
        {"one cycle without loop",
         [](ParticleSystem& s) {
             // Emission ends with the single half-second cycle, again giving about 5, while the
             // particles outlive it. That is the state checked after the run: no longer emitting,
             // but still playing.
             s.main.loop = false;
             s.main.duration = 0.5f;
             s.emission.rateOverTime = 10;
         },
         5, 1},
        {"emission switched off",
         [](ParticleSystem& s) {
             // The switch has to silence both sources, so a rate and a burst are set along with
             // it.
             s.emission.enabled = false;
             s.emission.rateOverTime = 10;
             s.emission.bursts = {Burst(0, 5)};
         },
         0, 0},
        {"not playing on awake",
         [](ParticleSystem& s) {
             s.main.playOnAwake = false;
             s.emission.rateOverTime = 10;
         },
         0, 0},
    };
    std::vector<ParticleSystem*> systems;
    // All systems exist before the first frame, so one run of 30 frames serves every case.
    for (const Case& c : cases) systems.push_back(MakeSystem(c.configure, c.label));
    Frame(30);
    for (std::size_t i = 0; i < systems.size(); ++i)
        EXPECT_NEAR(systems[i]->particleCount(), cases[i].expected, cases[i].tolerance) << cases[i].label;
    EXPECT_FALSE(systems[6]->isEmitting());
    EXPECT_TRUE(systems[6]->isPlaying());  // its particles still live
    EXPECT_FALSE(systems[8]->isPlaying());
    EXPECT_TRUE(log.Lines().empty());
}

// A lifetime of 0.5 seconds is 15 steps. The checks fall at ages of 6, 11 and 17 steps: well
// alive, still alive at about 0.37 seconds, and dead at about 0.57.
TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetime) {
    auto* system = MakeSystem([](ParticleSystem& s) {
        s.main.loop = false;
        s.main.duration = 0.1f;
        s.main.startLifetime = 0.5f;
        s.emission.bursts = {Burst(0, 10)};
    });
    Frame(7);  // emitted at the end of the first frame, then aged six frames
    ASSERT_EQ(system->particleCount(), 10);
    EXPECT_NEAR(Live(*system)[0].remainingLifetime, 0.5f - 6.0f / 30.0f, 1e-4f);
    // The starting lifetime stays as drawn while the remaining one counts down, so a particle's
    // age can be worked out from the two.
    EXPECT_EQ(Live(*system)[0].startLifetime, 0.5f);
    Frame(5);
    EXPECT_EQ(system->particleCount(), 10);
    Frame(6);
    EXPECT_EQ(system->particleCount(), 0);
    // Both conditions for the end are met here: the only cycle finished after 0.1 seconds, and the
    // last particle is gone.
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnAndStopAndClearRemovesThem) {
    auto* system = MakeSystem([](ParticleSystem& s) { s.emission.rateOverTime = 20; });
    Frame(15);
    const int before = system->particleCount();
    ASSERT_GT(before, 5);

    system->Stop();
    // An explicit Stop ends isPlaying at once, even with particles alive. A system that merely
    // runs out of its cycle stays playing until they have died.
    EXPECT_FALSE(system->isPlaying());
    EXPECT_FALSE(system->isEmitting());
    Frame(15);
    EXPECT_EQ(system->particleCount(), before);  // no new ones, none old enough to die

    // Playing again adds to the particles left over from before the stop, so the count climbs
    // above the earlier one.
    system->Play();
    Frame(15);
    EXPECT_GT(system->particleCount(), before);

    system->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());

    system->Play();
    Frame(15);
    system->Clear();
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isPlaying());  // clearing does not stop emission
    Frame(15);
    EXPECT_GT(system->particleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseAndTimeScaleZeroFreezeEverythingUnlessUnscaled) {
    // The particles need a speed, since still ones would keep their positions even if the
    // simulation went on.
    const auto moving = [](ParticleSystem& s) {
        s.main.startSpeed = 3.0f;
        s.emission.rateOverTime = 20;
    };
    auto* paused = MakeSystem(moving, "Paused");
    auto* scaled = MakeSystem(moving, "Scaled");
    // This system is the control: it must go on emitting at time scale 0, which shows that the
    // frames really ran while the other two stood still.
    auto* unscaled = MakeSystem([&](ParticleSystem& s) {
        moving(s);
        s.main.useUnscaledTime = true;
    }, "Unscaled");
    Frame(10);
    paused->Pause();
    EXPECT_TRUE(paused->isPaused());
    EXPECT_FALSE(paused->isPlaying());
    const auto pausedBefore = Live(*paused);
    engine::Time::SetTimeScale(0.0f);
    const auto scaledBefore = Live(*scaled);
    const int unscaledBefore = unscaled->particleCount();
    Frame(10);
    // The comparison is exact, not approximate, because a frozen system must not be stepped even
    // by a tiny amount. The sizes are asserted first so that the index is valid in both lists.
    for (const auto& [system, before] : {std::pair{paused, pausedBefore}, std::pair{scaled, scaledBefore}}) {
        const auto after = Live(*system);
        ASSERT_EQ(after.size(), before.size()) << system->name();
        for (std::size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].position, before[i].position) << system->name();
            EXPECT_EQ(after[i].remainingLifetime, before[i].remainingLifetime) << system->name();
        }
    }
    EXPECT_GT(unscaled->particleCount(), unscaledBefore);

    engine::Time::SetTimeScale(1.0f);
    paused->Play();  // resumes, does not restart
    EXPECT_FALSE(paused->isPaused());
    Frame(1);
    // One step at speed 3 moves a particle 0.1 units, enough to show that the simulation runs
    // again.
    EXPECT_NE(Live(*paused)[0].position, pausedBefore[0].position);
    // At 20 per second a single step is worth only two thirds of a particle, so the count may not
    // have grown yet. A restart that dropped the old particles would make it smaller.
    EXPECT_GE(paused->particleCount(), static_cast<int>(pausedBefore.size()));
}

TEST_F(ParticleSystemTest, LocalParticlesMoveWithTheObjectAndWorldParticlesStayBehind) {
    struct Case {
        Space space;
        Vector3 storedAtBirth;   // position as GetParticles gives it, just after emission
        Vector3 velocity;        // as stored
        Vector3 worldAfterMove;  // where the particle is in the world once the object moved
    };
    // The object stands at (5, 0, 0) turned 90 degrees to the right, so its forward is +X.
    const Case cases[] = {
        {Space::Local, {0, 0, 0}, {0, 0, 2}, {20, 0, 0}},
        {Space::World, {5, 0, 0}, {2, 0, 0}, {5, 0, 0}},
    };
    for (const Case& c : cases) {
        // The pose is set inside `configure`, before the system plays, so the burst already leaves
        // from the turned object at (5, 0, 0).
        auto* system = MakeSystem([&](ParticleSystem& s) {
            s.main.simulationSpace = c.space;
            s.main.startSpeed = 2.0f;
            s.emission.bursts = {Burst(0, 1)};
            s.transform().SetPosition({5, 0, 0});
            s.transform().SetEulerAngles({0, 90, 0});
        });
        const char* label = c.space == Space::Local ? "local" : "world";
        // One frame is enough and no more is wanted: the particle is born at its end and has not
        // moved, so it still sits at its birth position.
        Frame(1);
        ASSERT_EQ(system->particleCount(), 1) << label;
        Particle p = Live(*system)[0];
        EXPECT_LT(engine::Distance(p.position, c.storedAtBirth), 1e-4f) << label;
        EXPECT_LT(engine::Distance(p.velocity, c.velocity), 1e-4f) << label;

        // Stop the particle, then move the object.
        p.velocity = Vector3(0.0f);
        system->SetParticles(&p, 1);
        system->transform().SetPosition({20, 0, 0});
        Frame(3);
        p = Live(*system)[0];
        // Local particles are stored relative to the object and must go through its transform;
        // world particles already hold world positions.
        const Vector3 world = c.space == Space::Local ? system->transform().TransformPoint(p.position) : p.position;
        EXPECT_LT(engine::Distance(world, c.worldAfterMove), 1e-4f) << label;
        // The bounds are in world space for both kinds, so around one particle their centre must
        // be that particle's world position.
        EXPECT_LT(engine::Distance(system->bounds().center, c.worldAfterMove), 1e-4f) << label;
    }
}

TEST_F(ParticleSystemTest, LiveParticlesReadAndWrittenBack) {
    auto* system = MakeSystem([](ParticleSystem& s) {
        s.main.maxParticles = 4;
        s.main.startColor = Color::green;
        s.main.startSize = 0.25f;
        s.emission.bursts = {Burst(0, 3)};
    });
    Frame(1);
    Particle buffer[8];
    // GetParticles returns how many it wrote, the smaller of the live count and the buffer size: 3
    // of 8 here, then 2 when only 2 fit. A null buffer gives 0.
    ASSERT_EQ(system->GetParticles(buffer, 8), 3);
    EXPECT_EQ(buffer[0].startColor, Color::green);
    EXPECT_EQ(buffer[0].startSize, 0.25f);
    EXPECT_EQ(system->GetParticles(buffer, 2), 2);
    EXPECT_EQ(system->GetParticles(nullptr, 8), 0);

    // Pull them somewhere, as the XP sparks are pulled to the counter.
    for (int i = 0; i < 3; ++i) {
        buffer[i].position = {static_cast<float>(i), 7, 0};
        buffer[i].startColor = Color::red;
    }
    // SetParticles stores a particle with no life left as it is, so the count stays 3 until the
    // next step removes it.
    buffer[1].remainingLifetime = 0.0f;
    system->SetParticles(buffer, 3);
    auto live = Live(*system);
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(live[2].position, Vector3(2, 7, 0));
    EXPECT_EQ(live[2].startColor, Color::red);
    Frame(1);
    live = Live(*system);
    ASSERT_EQ(live.size(), 2u);  // the one with no life left died at the next step
    // The survivors keep their relative order, with the former third particle now second. Their
    // positions are unchanged because they were emitted with speed 0.
    EXPECT_EQ(live[0].position, Vector3(0, 7, 0));
    EXPECT_EQ(live[1].position, Vector3(2, 7, 0));

    // The given array replaces the whole set and is not merged into it, so passing one particle
    // leaves one.
    system->SetParticles(buffer, 1);
    EXPECT_EQ(system->particleCount(), 1);
    // A null buffer is refused with an error, and the particles already there stay.
    system->SetParticles(nullptr, 2);
    EXPECT_EQ(system->particleCount(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "ParticleSystem on 'Effect': SetParticles got no buffer"));
    // Every entry gets some life so that the cap alone decides the result: 8 are offered and
    // maxParticles keeps 4.
    for (Particle& p : buffer) p.remainingLifetime = 1.0f;
    system->SetParticles(buffer, 8);
    EXPECT_EQ(system->particleCount(), 4);
}

TEST_F(ParticleSystemTest, ShapesPlaceAndAimParticlesWithinThemselves) {
    using Shape = ParticleSystem::ShapeType;
    struct Case {
        const char* label;
        Shape type;
        std::function<bool(const Vector3& position, const Vector3& direction)> fits;
    };
    // A direction at most 30 degrees off +Z has a z part of at least cos 30, about 0.866, so the
    // cone check needs no angle.
    const float cosOf30 = std::cos(30.0f * engine::Mathf::Deg2Rad);
    const Case cases[] = {
        {"sphere", Shape::Sphere,
         [](const Vector3& p, const Vector3& d) {
             // The particle must lie within the radius and fly straight out from the centre; the
             // dot product of the two unit directions is 1 when they agree.
             return engine::Magnitude(p) <= 2.0f + 1e-4f && glm::dot(engine::Normalized(p), d) > 0.999f;
         }},
        {"hemisphere", Shape::Hemisphere,
         [](const Vector3& p, const Vector3& d) { return engine::Magnitude(p) <= 2.0f + 1e-4f && p.z >= 0 && d.z >= 0; }},
        {"cone", Shape::Cone,
         [&](const Vector3& p, const Vector3& d) {
             return p.z == 0.0f && std::hypot(p.x, p.y) <= 2.0f + 1e-4f && d.z >= cosOf30 - 1e-4f;
         }},
        {"box", Shape::Box,
         [](const Vector3& p, const Vector3& d) {
             // The limits are half of each side of the scale, so (2, 4, 6) gives 1, 2 and 3. All
             // box particles fly along forward wherever they start.
             return std::abs(p.x) <= 1 && std::abs(p.y) <= 2 && std::abs(p.z) <= 3 && d == engine::vec3::forward;
         }},
    };
    for (const Case& c : cases) {
        auto* system = MakeSystem([&](ParticleSystem& s) {
            s.shape.enabled = true;
            s.shape.shapeType = c.type;
            // One set of values serves all four shapes. The round ones are held to the radius of 2
            // although a larger scale is set too.
            s.shape.radius = 2.0f;
            s.shape.angle = 30.0f;
            s.shape.scale = {2, 4, 6};
            // At speed 1 the velocity is also the unit direction, which is why it can be passed to
            // `fits` as such.
            s.main.startSpeed = 1.0f;
            s.main.startSize = ParticleSystem::MinMaxFloat(0.5f, 1.5f);
            // A mix of pure red and pure blue has red and blue parts that add up to 1, for example
            // 0.3 and 0.7. Drawing each channel on its own would break that sum.
            s.main.startColor = ParticleSystem::MinMaxColor(Color::red, Color::blue);
            s.emission.bursts = {Burst(0, 200)};
        });
        Frame(1);
        const auto live = Live(*system);
        ASSERT_EQ(live.size(), 200u) << c.label;
        // The starting values lie outside the range 0.5 to 1.5 on the wrong sides, so the first
        // particle replaces both.
        float smallest = 2.0f;
        float largest = 0.0f;
        for (const Particle& p : live) {
            ASSERT_TRUE(c.fits(p.position, p.velocity)) << c.label << " at " << p.position.x << "," << p.position.y
                                                        << "," << p.position.z;
            EXPECT_NEAR(engine::Magnitude(p.velocity), 1.0f, 1e-4f) << c.label;
            EXPECT_TRUE(p.startSize >= 0.5f && p.startSize <= 1.5f) << c.label;
            EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-5f) << c.label;
            smallest = std::min(smallest, p.startSize);
            largest = std::max(largest, p.startSize);
        }
        EXPECT_GT(largest - smallest, 0.5f) << c.label;  // drawn, not constant
    }
}

TEST_F(ParticleSystemTest, GravityPullsDownInTheWorldWhateverTheObjectsTurn) {
    // The turns tip the object's own axes away from the world's. Gravity applied along local down
    // would pass for the first turn and fail for the others.
    for (const Vector3& turn : {Vector3(0, 0, 0), Vector3(90, 0, 0), Vector3(0, 45, 180)}) {
        auto* system = MakeSystem([&](ParticleSystem& s) {
            s.main.gravityModifier = 1.0f;
            s.emission.bursts = {Burst(0, 1)};
            s.transform().SetEulerAngles(turn);
        });
        Frame(31);  // 30 steps after the particle's birth
        // Velocities are stored in the object's space here, so they are turned back into world
        // space first. With start speed 0, one second of gravity is all they hold: kGravity
        // straight down.
        const Vector3 velocity = system->transform().TransformDirection(Live(*system)[0].velocity);
        EXPECT_LT(engine::Distance(velocity, {0, -ParticleSystem::kGravity, 0}), 1e-3f) << turn.x << "," << turn.y;
    }
}

TEST_F(ParticleSystemTest, ChildrenFollowTheirParentAndSwitchingOffClears) {
    auto* parent = MakeSystem([](ParticleSystem& s) { s.emission.rateOverTime = 30; }, "Impact");
    auto* child = MakeSystem([](ParticleSystem& s) { s.emission.rateOverTime = 30; }, "Sparks", &parent->transform());
    Frame(5);
    ASSERT_GT(child->particleCount(), 0);
    // The first argument includes the children, so the child loses its particles and stops as
    // well.
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());
    // With false only the parent starts. The plain Play below must then start the child even
    // though the parent is already playing.
    parent->Play(false);
    EXPECT_TRUE(parent->isPlaying());
    EXPECT_FALSE(child->isPlaying());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());

    // Switched off and on again, a playing-on-awake effect starts afresh (a recoloured effect).
    Frame(5);
    parent->gameObject().SetActive(false);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    // Inactive systems leave the runner altogether; they are not kept there and skipped.
    EXPECT_EQ(engine->Service<engine::ParticleSystemRunner>().systemCount(), 0u);
    // A particle takes its colour at birth, so the new one shows only because the old particles
    // were cleared.
    parent->main.startColor = Color::cyan;
    parent->gameObject().SetActive(true);
    EXPECT_TRUE(parent->isPlaying());
    Frame(5);
    EXPECT_EQ(Live(*parent)[0].startColor, Color::cyan);

    parent->gameObject().SetActive(false);
    // Play on an inactive object is refused with a warning and is not remembered as a request to
    // start later.
    parent->Play();
    EXPECT_FALSE(parent->isPlaying());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "ParticleSystem on 'Impact' can't play while its object is inactive"));
}

TEST_F(ParticleSystemTest, BadSettingsAreReportedAndReplaced) {
    struct Case {
        const char* label;
        std::function<void(ParticleSystem&)> configure;
        const char* message;
        std::function<bool(const ParticleSystem&)> fixed;
    };
    // Each bad value gets its own replacement: counts go to the nearest limit, a duration of 0 to
    // the minimum, a NaN rate and a negative delay to 0, but a negative speed to the normal 1.
    const Case cases[] = {
        {"negative maxParticles", [](ParticleSystem& s) { s.main.maxParticles = -5; }, "maxParticles -5",
         [](const ParticleSystem& s) { return s.main.maxParticles == 0; }},
        {"huge maxParticles", [](ParticleSystem& s) { s.main.maxParticles = 1 << 30; }, "is outside 0..100000",
         [](const ParticleSystem& s) { return s.main.maxParticles == ParticleSystem::kMaxParticlesLimit; }},
        {"no duration", [](ParticleSystem& s) { s.main.duration = 0.0f; }, "duration",
         [](const ParticleSystem& s) { return s.main.duration == ParticleSystem::kMinDuration; }},
        {"broken rate", [](ParticleSystem& s) { s.emission.rateOverTime = std::nanf(""); }, "rateOverTime",
         [](const ParticleSystem& s) { return s.emission.rateOverTime == 0.0f; }},
        {"negative delay", [](ParticleSystem& s) { s.main.startDelay = -1.0f; }, "startDelay",
         [](const ParticleSystem& s) { return s.main.startDelay == 0.0f; }},
        {"negative speed", [](ParticleSystem& s) { s.main.simulationSpeed = -2.0f; }, "simulationSpeed",
         [](const ParticleSystem& s) { return s.main.simulationSpeed == 1.0f; }},
    };
    for (const Case& c : cases) {
        // Clearing the log ties the messages found below to this case and not to an earlier one.
        log.Clear();
        auto* system = MakeSystem(c.configure, c.label);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("ParticleSystem on '") + c.label + "'")) << c.label;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.message)) << c.label;
        EXPECT_TRUE(c.fixed(*system)) << c.label;
    }
    Frame(10);  // and nothing breaks while they run
}

TEST_F(ParticleSystemTest, AFullSystemStepsWithoutAllocating) {
    auto* system = MakeSystem([](ParticleSystem& s) {
        // At 2000 per second about 67 particles are due in each step, so the cap of 200 is soon
        // reached. With lifetimes from 0.2 to 0.6 seconds, particles keep dying and being replaced
        // while allocations are counted.
        s.main.maxParticles = 200;
        s.main.startLifetime = ParticleSystem::MinMaxFloat(0.2f, 0.6f);
        s.main.startSpeed = 2.0f;
        s.main.gravityModifier = 0.5f;
        s.shape.enabled = true;
        s.emission.rateOverTime = 2000;
        s.emission.bursts = {Burst(0, 50, 0, 0.1f)};
    });
    // These frames fill the system first, so that one-time growth of its storage falls outside the
    // measured part.
    Frame(20);
    ASSERT_EQ(system->particleCount(), 200);
    const testsupport::AllocationScope scope;
    // Simulate steps this system directly, so allocations elsewhere in an engine frame don't
    // count. The 100 steps cover over three seconds, several lifetimes of every particle.
    for (int i = 0; i < 100; ++i) system->Simulate(1.0f / 30.0f);
    EXPECT_EQ(scope.Count(), 0u);
    // Guards against a hollow pass, since a system that had stopped emitting would allocate
    // nothing either.
    EXPECT_GT(system->particleCount(), 100);
}

}  // namespace
