// Every object that makes a sound is given the game's generated sound of the right name.
#include <gtest/gtest.h>

#include <string>

#include "content/Layers.h"
#include "content/combat/TurretTemplates.h"
#include "content/combat/ZombieTemplates.h"
#include "content/map/MapBuilder.h"
#include "content/map/RoadMapData.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/combat/Enemy.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// Makes the objects that sound in the game and compares the names of the clips they carry with the
// expected ones. Each row of kCases holds a function that builds its object and returns what it
// would play as text: one name for an AudioSource, or a list for a zombie. A missing object,
// source or clip becomes text in brackets, so a failed comparison says which link is absent.
std::string ClipOf(const GameObject* object) {
    if (!object) return "(no object)";
    const auto* source = object->GetComponent<engine::AudioSource>();
    if (!source) return "(no sound source)";
    return source->clip ? source->clip->name() : "(no clip)";
}

// The function shares its name with the class, yet Turret:: still finds the class, because lookup
// before :: passes over functions.
std::string Turret(Turret::TurretType type) { return ClipOf(engine::Instantiate(content::TurretTemplate(type, 0))); }

std::string ZombieClips(const engine::Template& zombie) {
    const auto* enemy = engine::Instantiate(zombie)->GetComponent<Enemy>();
    std::string names;
    // Joins the names with single spaces in list order, so both a wrong clip and a changed order
    // fail. An empty list gives an empty string.
    for (const auto& clip : enemy->audioClips) names += (names.empty() ? "" : " ") + (clip ? clip->name() : "(none)");
    return names;
}

// A small map with one pad, for the Core's and the pad's sounds.
const GameObject* Placed(const char* tag) {
    content::RoadMapData map;
    map.name = "Sounds";
    map.groundSize = {40, 40};
    // The road runs from the spawn point round one bend to the Core. The pad at (0, 5) lies 10
    // units from both stretches, clear of the road.
    map.roads = {{{-10, 0, 10}, {-10, 0, -5}, {10, 0, -5}}};
    map.spawnPoints = {{-10, 0, 10}};
    map.core = {10, 0, -5};
    map.buildNodes = {{0, 0, 5}};
    content::PlaceRoadMap(map, 60.0f);
    return GameObject::FindWithTag(tag);
}

struct WiringCase {
    const char* what;
    // Called inside the test body, when the fixture has been set up; the captureless lambdas in
    // the table convert to this plain pointer.
    std::string (*heard)();
    const char* expected;
};

const WiringCase kCases[] = {
    {"MachineGun", [] { return Turret(Turret::TurretType::MachineGun); }, "MachineGunShot"},
    {"Laser", [] { return Turret(Turret::TurretType::Laser); }, "LaserHum"},
    {"QuadGun", [] { return Turret(Turret::TurretType::QuadGun); }, "QuadGunShot"},
    {"Rocket", [] { return Turret(Turret::TurretType::Rocket); }, "RocketLaunch"},
    {"Slow", [] { return Turret(Turret::TurretType::Slow); }, "SlowPulse"},
    {"RocketBlast", [] { return ClipOf(engine::Instantiate(content::RocketExplosion())); }, "RocketExplosion"},
    {"NormalZombie", [] { return ZombieClips(content::NormalZombie()); },
     "ZombieDeath1 ZombieDeath2 ZombieGroan1 ZombieGroan2"},
    {"BigZombie", [] { return ZombieClips(content::BigZombie()); },
     "BigZombieDeath1 BigZombieDeath2 BigZombieGroan1 BigZombieGroan2"},
    {"Core", [] { return ClipOf(Placed("Core")); }, "CoreHit"},
    {"Pad", [] { return ClipOf(Placed("Node")); }, "PurchaseRefused"},
};

class SoundWiringTest : public testsupport::EngineTest, public ::testing::WithParamInterface<WiringCase> {
protected:
    void SetUp() override {
        // The base set-up goes first, so the layers are registered after it and before any case
        // builds a turret, a zombie or the map.
        EngineTest::SetUp();
        content::RegisterLayers();
    }
};

TEST_P(SoundWiringTest, HearsItsOwnSound) { EXPECT_EQ(GetParam().heard(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(Makers, SoundWiringTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testsupport::CaseName(info.param.what); });

}  // namespace
