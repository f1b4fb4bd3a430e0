// Poses a zombie's body from its animator: the legs swing about the hips and the reaching arms
// about the shoulders, faster and wider the faster the zombie walks ("Forward", its walking
// speed), still while it stands; the arms strike while the "Attack" state plays; and once
// "isDeathBool" is set the arms drop, the body tips over backwards and lies still. Only looks
// move: the zombie's own object, its collider and its agent are never touched.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace content {

class LimbSwing final : public engine::Component {
public:
    // The body's pieces (see ZombieModel).
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::Transform> leftArm;
    engine::Ref<engine::Transform> rightArm;
    engine::Ref<engine::Transform> leftLeg;
    engine::Ref<engine::Transform> rightLeg;

    // World units walked per full step cycle (two steps).
    float strideLength = 1.2f;
    // Leg swing per unit of walking speed, in degrees, up to maxSwingDegrees.
    float swingPerSpeed = 14.0f;
    float maxSwingDegrees = 35.0f;
    // How far forward the arms reach at rest, in degrees from hanging down.
    float reachDegrees = 75.0f;

    static constexpr float kFallDegrees = 90.0f;
    static constexpr float kFallSeconds = 0.7f;

    // Moves the pose on by `deltaSeconds`; the LimbPoseSystem calls this once a frame, after the
    // animators.
    void Pose(float deltaSeconds);
    // Asks the processor for the animator and the body's pieces that Pose reads, a few zombies
    // before this one's turn.
    void PrefetchParts() const;

    // The legs' swing now (degrees, signed) and how far the body has tipped over (degrees).
    float legSwingDegrees() const { return legSwing_; }
    float fallenDegrees() const { return fallen_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // Where the animator keeps the parameters read every frame.
    struct Parameters {
        const void* controller = nullptr;
        int count = -1;
        int dead = -1;
        int forward = -1;
    };

    void Leave();
    const Parameters& ParametersOf(const engine::Animator& animator);
    void Apply(float strikeDegrees);

    engine::Ref<engine::Animator> animator_;
    float phase_ = 0.0f;      // radians through the step cycle
    float amplitude_ = 0.0f;  // degrees, eased towards the walking speed's
    float legSwing_ = 0.0f;
    float fallen_ = 0.0f;
    float strike_ = 0.0f;  // degrees the arms were raised in a strike at the last pose
    float bodyFallen_ = -1.0f;  // the fall the body was last turned to; -1 before the first turn
    Parameters parameters_;
    bool registered_ = false;
};

}  // namespace content
