// The zombies' bodies: their walk follows the walking speed, they stand still, and they fall.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "content/art/LimbSwing.h"
#include "content/combat/ZombieTemplates.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "game/combat/Enemy.h"
#include "tests/support/CaseName.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;

// Drives the zombies' limbs through the animator's parameters and reads the result from LimbSwing
// and from the model's transforms. The same tests run for both kinds of zombie, each on an
// instance whose Enemy component is disabled, so "Forward" and "isDeathBool" keep the values the
// test gives them. Frames must run between setting a parameter and reading a pose, because the
// pose follows the parameters over time.
struct ZombieCase {
    const char* name;
    // A function and not a template, so that the template is asked for inside a running test and
    // not while the static table is being filled.
    const engine::Template& (*make)();
};

void PrintTo(const ZombieCase& zombie, std::ostream* out) { *out << zombie.name; }

const ZombieCase kZombies[] = {{"Normal", content::NormalZombie}, {"Big", content::BigZombie}};

class ZombieArtTest : public testsupport::EngineTest, public ::testing::WithParamInterface<ZombieCase> {
protected:
    // A zombie whose walking speed the test sets itself: its game logic is switched off.
    GameObject* Zombie() {
        GameObject* zombie = engine::Instantiate(GetParam().make());
        zombie->GetComponent<Enemy>()->SetEnabled(false);
        return zombie;
    }

    // Reads the turn from the leg's own transform, not from the number LimbSwing reports, so it
    // shows what is really posed.
    static float LegAngle(GameObject* zombie) {
        return engine::EulerAngles(zombie->transform().Find("Model")->Find("LeftLeg")->localRotation()).x;
    }

    // Degrees the left leg turns per second, summed over two seconds of walking at `speed`.
    float SwingRate(float speed) {
        GameObject* zombie = Zombie();
        auto* animator = zombie->GetComponent<engine::Animator>();
        animator->SetFloat("Forward", speed);
        Frame(30);  // the swing widens to the speed's first
        float turned = 0.0f;
        float last = zombie->GetComponent<content::LimbSwing>()->legSwingDegrees();
        for (int frame = 0; frame < 60; ++frame) {
            Frame();
            const float now = zombie->GetComponent<content::LimbSwing>()->legSwingDegrees();
            // Adds the size of each step, so that swinging back does not cancel swinging out: from
            // 0 to 20 degrees and back counts as 40.
            turned += std::abs(now - last);
            last = now;
        }
        return turned / 2.0f;
    }
};

TEST_P(ZombieArtTest, ItsLimbsSwingFasterWhenItWalksFaster) {
    // Each call makes its own zombie with its own animator, so the slow walk leaves no pose or
    // phase behind for the fast one.
    const float slow = SwingRate(1.0f);
    const float fast = SwingRate(2.5f);
    EXPECT_GT(slow, 10.0f) << "a walking zombie swings its legs";
    EXPECT_GT(fast, slow * 1.5f);
}

TEST_P(ZombieArtTest, ItsLimbsStayStillWhileItStands) {
    GameObject* zombie = Zombie();
    zombie->GetComponent<engine::Animator>()->SetFloat("Forward", 0.0f);
    Frame();
    // Taken after one frame, so the standing pose has been applied before it becomes the value to
    // compare with.
    const float before = LegAngle(zombie);
    Frame(30);
    EXPECT_FLOAT_EQ(LegAngle(zombie), before);
    EXPECT_FLOAT_EQ(zombie->GetComponent<content::LimbSwing>()->legSwingDegrees(), 0.0f);
}

// Mid-stride the legs swing by opposite angles and the arms against them, each about its own x
// axis only, and a walking body stays upright.
TEST_P(ZombieArtTest, MidStrideTheLegsMirrorEachOtherAndTheBodyStaysUpright) {
    GameObject* zombie = Zombie();
    zombie->GetComponent<engine::Animator>()->SetFloat("Forward", 2.0f);
    Frame(17);
    const auto* swing = zombie->GetComponent<content::LimbSwing>();
    const float leg = swing->legSwingDegrees();
    // Near the middle of a swing the angle is close to zero and both legs would match whatever
    // their signs, so the checks below need a clear angle.
    ASSERT_GT(std::abs(leg), 1.0f) << "mid-stride";
    engine::Transform* model = zombie->transform().Find("Model");
    const auto expectTurn = [&](const char* part, float degrees) {
        const engine::Quaternion expected = engine::Euler(degrees, 0.0f, 0.0f);
        const engine::Quaternion actual = model->Find(part)->localRotation();
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1
        // for a match; its size is what counts.
        EXPECT_NEAR(std::abs(glm::dot(expected, actual)), 1.0f, 1e-6f) << part << " turned to " << degrees;
    };
    expectTurn("LeftLeg", leg);
    expectTurn("RightLeg", -leg);
    // The arms are held at a fixed reach and swing by 0.35 of the leg's angle. With a reach of 80
    // and a leg at 20, the left arm is at -87 and the right at -73.
    const float arm = -swing->reachDegrees;
    expectTurn("LeftArm", arm - leg * 0.35f);
    expectTurn("RightArm", arm + leg * 0.35f);
    EXPECT_NEAR(std::abs(glm::dot(model->localRotation(), engine::kIdentityRotation)), 1.0f, 1e-6f);
}

TEST_P(ZombieArtTest, ADyingZombieFallsOverAndItsCollidingObjectStaysUpright) {
    GameObject* zombie = Zombie();
    auto* animator = zombie->GetComponent<engine::Animator>();
    animator->SetFloat("Forward", 1.5f);
    Frame(10);
    animator->SetBool("isDeathBool", true);
    Frame(45);
    // An upright body has an up vector with y = 1 and a flat one has y = 0; 0.05 allows about 3
    // degrees off flat.
    const engine::Vector3 bodyUp = zombie->transform().Find("Model")->up();
    EXPECT_LT(std::abs(bodyUp.y), 0.05f) << "the body lies on the ground";
    // Only the "Model" child tips over; the root must keep its up vector.
    EXPECT_NEAR(zombie->transform().up().y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(zombie->GetComponent<content::LimbSwing>()->fallenDegrees(), content::LimbSwing::kFallDegrees);
}

INSTANTIATE_TEST_SUITE_P(Zombies, ZombieArtTest, ::testing::ValuesIn(kZombies),
                         [](const auto& info) { return testsupport::CaseName(info.param.name); });

}  // namespace
