// The walk, the strike and the fall of a zombie's body.
#include "content/art/LimbSwing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "content/art/LimbPoseSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace content {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// How fast the swing widens or narrows to the walking speed's, degrees per second.
constexpr float kAmplitudeEase = 90.0f;
// How far the arms rise in a strike.
constexpr float kStrikeDegrees = 40.0f;

float MoveTowards(float current, float target, float maxStep) {
    if (std::abs(target - current) <= maxStep) return target;
    return current + (target > current ? maxStep : -maxStep);
}

void Turn(const engine::Ref<engine::Transform>& part, float xDegrees) {
    if (engine::Transform* transform = part.Get()) transform->SetLocalRotation(engine::Euler(xDegrees, 0.0f, 0.0f));
}

}  // namespace

void LimbSwing::OnEnable() {
    // A zombie brought back into play stands up again.
    phase_ = amplitude_ = legSwing_ = fallen_ = strike_ = 0.0f;
    animator_ = GetComponent<engine::Animator>();
    Apply(0.0f);
    engine::Engine::Current().Service<LimbPoseSystem>().Add(this);
    registered_ = true;
}

void LimbSwing::Leave() {
    if (!registered_) return;
    registered_ = false;
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        if (auto* system = engine->FindService<LimbPoseSystem>()) system->Remove(this);
}

void LimbSwing::OnDisable() { Leave(); }

void LimbSwing::OnDestroy() { Leave(); }

void LimbSwing::Pose(float deltaSeconds) {
    if (!animator_) animator_ = GetComponent<engine::Animator>();
    engine::Animator* animator = animator_.Get();
    if (!animator) return;
    if (animator->GetBool("isDeathBool")) {
        // The legs stop where they are, the arms drop and the body tips over, then lies still.
        if (fallen_ >= kFallDegrees) return;
        fallen_ = std::min(kFallDegrees, fallen_ + kFallDegrees / kFallSeconds * deltaSeconds);
        Apply(0.0f);
        return;
    }
    const float speed = std::max(0.0f, animator->GetFloat("Forward"));
    const float target = std::min(maxSwingDegrees, swingPerSpeed * speed);
    float strike = 0.0f;
    if (animator->IsInState("Attack"))
        strike = kStrikeDegrees * std::sin(std::numbers::pi_v<float> * std::clamp(animator->normalizedTime(), 0.0f, 1.0f));
    // A zombie standing at rest keeps its pose: nothing to move.
    if (amplitude_ == 0.0f && target == 0.0f && strike == 0.0f && strike_ == 0.0f) return;
    amplitude_ = MoveTowards(amplitude_, target, kAmplitudeEase * deltaSeconds);
    if (strideLength > 0.0f) phase_ = std::fmod(phase_ + kTwoPi * speed / strideLength * deltaSeconds, kTwoPi);
    legSwing_ = amplitude_ * std::sin(phase_);
    Apply(strike);
}

void LimbSwing::Apply(float strikeDegrees) {
    strike_ = strikeDegrees;
    Turn(leftLeg, legSwing_);
    Turn(rightLeg, -legSwing_);
    // Arms swing against the legs on their side, less widely, from their forward reach; a
    // falling zombie's reach drops with its fall.
    const float reach = reachDegrees * (1.0f - fallen_ / kFallDegrees);
    const float arm = -reach - strikeDegrees;
    Turn(leftArm, arm - legSwing_ * 0.35f);
    Turn(rightArm, arm + legSwing_ * 0.35f);
    if (engine::Transform* body = model.Get()) body->SetLocalRotation(engine::Euler(-fallen_, 0.0f, 0.0f));
}

}  // namespace content
