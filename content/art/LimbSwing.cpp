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

// A turn about the part's own x axis only: the same rotation as Euler(x, 0, 0), without the two
// turns by nothing about the other axes.
engine::Quaternion TurnAboutX(float xDegrees) { return glm::angleAxis(glm::radians(xDegrees), engine::vec3::right); }

void Turn(const engine::Ref<engine::Transform>& part, const engine::Quaternion& rotation) {
    if (engine::Transform* transform = part.Get()) transform->SetLocalRotation(rotation);
}

// Turns a pair of parts by opposite angles. A turn by -a is the turn by a with its axis part
// negated, so one sine and cosine serve both.
void TurnOpposite(const engine::Ref<engine::Transform>& part, const engine::Ref<engine::Transform>& mirrored,
                  float xDegrees) {
    const engine::Quaternion rotation = TurnAboutX(xDegrees);
    Turn(part, rotation);
    Turn(mirrored, engine::Quaternion(rotation.w, -rotation.x, -rotation.y, -rotation.z));
}

}  // namespace

void LimbSwing::OnEnable() {
    // A zombie brought back into play stands up again.
    phase_ = amplitude_ = legSwing_ = fallen_ = strike_ = 0.0f;
    animator_ = GetComponent<engine::Animator>();
    parameters_ = {};
    bodyFallen_ = -1.0f;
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
    const Parameters& parameters = ParametersOf(*animator);
    const bool dead = parameters.dead >= 0 ? animator->BoolAt(parameters.dead) : animator->GetBool("isDeathBool");
    if (dead) {
        // The legs stop where they are, the arms drop and the body tips over, then lies still.
        if (fallen_ >= kFallDegrees) return;
        fallen_ = std::min(kFallDegrees, fallen_ + kFallDegrees / kFallSeconds * deltaSeconds);
        Apply(0.0f);
        return;
    }
    const float forward = parameters.forward >= 0 ? animator->FloatAt(parameters.forward) : animator->GetFloat("Forward");
    const float speed = std::max(0.0f, forward);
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

void LimbSwing::PrefetchParts() const {
    // A limb's rotation and its change stamp lie in its first two cache lines.
    constexpr std::size_t kPartBytes = 128;
    animator_.Prefetch();
    leftArm.Prefetch(kPartBytes);
    rightArm.Prefetch(kPartBytes);
    leftLeg.Prefetch(kPartBytes);
    rightLeg.Prefetch(kPartBytes);
}

const LimbSwing::Parameters& LimbSwing::ParametersOf(const engine::Animator& animator) {
    // Looked up by name once, and again only when the animator's parameters have changed.
    if (parameters_.controller != animator.controller() || parameters_.count != animator.parameterCount()) {
        parameters_.controller = animator.controller();
        parameters_.count = animator.parameterCount();
        parameters_.dead = animator.ParameterIndex("isDeathBool");
        parameters_.forward = animator.ParameterIndex("Forward");
    }
    return parameters_;
}

void LimbSwing::Apply(float strikeDegrees) {
    strike_ = strikeDegrees;
    TurnOpposite(leftLeg, rightLeg, legSwing_);
    // Arms swing against the legs on their side, less widely, from their forward reach; a
    // falling zombie's reach drops with its fall.
    const float reach = reachDegrees * (1.0f - fallen_ / kFallDegrees);
    const float arm = -reach - strikeDegrees;
    Turn(leftArm, TurnAboutX(arm - legSwing_ * 0.35f));
    Turn(rightArm, TurnAboutX(arm + legSwing_ * 0.35f));
    // The body only turns while it falls; walking, it keeps the rotation it was given.
    if (fallen_ != bodyFallen_) {
        Turn(model, TurnAboutX(-fallen_));
        bodyFallen_ = fallen_;
    }
}

}  // namespace content
