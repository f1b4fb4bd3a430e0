// The zombies' bodies: a torso with its head, two arms and two legs, each its own object so the
// walk can swing the limbs about the shoulders and hips, all under one "Model" object standing on
// the feet, which tips over when the zombie dies.
#pragma once

#include <string>

#include "engine/render/Color.h"

namespace engine {
class Transform;
}

namespace content {

struct ZombieLook {
    std::string name;  // prefix of the meshes: "Zombie", "BigZombie"
    float height;      // world units, feet to crown
    float bulk;        // body width against a normal zombie's (1)
    engine::Color skin;
    engine::Color shirt;
    engine::Color trousers;
};

struct ZombieRig {
    engine::Transform* model = nullptr;
    engine::Transform* leftArm = nullptr;
    engine::Transform* rightArm = nullptr;
    engine::Transform* leftLeg = nullptr;
    engine::Transform* rightLeg = nullptr;
};

// Builds the body under `root`, facing +Z. Its pieces are looks only: no colliders.
ZombieRig BuildZombieModel(engine::Transform& root, const ZombieLook& look);

}  // namespace content
