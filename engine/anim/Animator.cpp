// Parameters, states and transitions of one animation state machine.
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// Runs one playback position over a controller's shared, read-only states and transitions, with
// the parameter values kept per animator. Setters go through one typed lookup by name and only
// store a value; nothing moves until Update adds time and tests the transitions against the stored
// values. Conditions refer to parameters by index, so the controller's parameters must fill the
// front of the local list in the controller's own order. A state index of -1 means that nothing
// plays, and it is tested before the controller's states are read. Enabling registers the animator
// for its per-frame Update; disabling or destroying it ends that.
const std::string kNoState;

}  // namespace

// The old values and position are dropped before the null test, so indices into the former
// controller's lists cannot outlive it.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    parameters_.clear();
    parameterNames_.clear();
    state_ = -1;
    stateTime_ = 0.0;
    if (!controller_) return;
    parameters_.reserve(controller_->parameters().size());
    parameterNames_.reserve(controller_->parameters().size());
    for (const AnimatorParameter& p : controller_->parameters()) {
        const float d = p.defaultValue;
        // One default fills all the forms, and the type decides which of them is read: an Int
        // default of 2.6 gives integer 3, number 0 and flag true. A Trigger with a default other
        // than 0 starts out set.
        parameters_.push_back(Parameter{p.type == AnimatorParameterType::Float ? d : 0.0f,
                                        static_cast<int>(std::lround(d)), p.type, d != 0.0f});
        parameterNames_.push_back(p.name);
    }
    // This is -1 when the controller has no states, and Update then does nothing.
    state_ = controller_->defaultState();
}

bool Animator::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    if (name.empty() || IndexOf(name) >= 0) {
        Log::Warning("Animator on '" + this->name() + "': parameter '" + name + "' is empty or already declared; ignored.");
        return false;
    }
    if (!std::isfinite(defaultValue)) defaultValue = 0.0f;
    // Appending keeps the controller's parameters at the indices that its conditions hold;
    // inserting in front would make Holds read the wrong values.
    parameters_.push_back(Parameter{type == AnimatorParameterType::Float ? defaultValue : 0.0f,
                                    static_cast<int>(std::lround(defaultValue)), type, defaultValue != 0.0f});
    parameterNames_.push_back(std::move(name));
    return true;
}

int Animator::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < parameterNames_.size(); ++i)
        if (parameterNames_[i] == name) return static_cast<int>(i);
    return -1;
}

// With a controller the memory of given warnings is shared by its animators; without one it is
// this animator's own list.
void Animator::WarnOnce(std::string_view key, const std::string& message) const {
    if (controller_) {
        if (controller_->MarkWarned(key)) return;
    } else {
        for (const std::string& given : warned_)
            if (given == key) return;
        warned_.emplace_back(key);
    }
    Log::Warning(message + " (Animator on '" + name() + "')");
}

const Animator::Parameter* Animator::Typed(std::string_view name, AnimatorParameterType type) const {
    const int index = IndexOf(name);
    if (index < 0) {
        WarnOnce(name, "Parameter '" + std::string(name) + "' does not exist.");
        return nullptr;
    }
    const Parameter& p = parameters_[index];
    // A wrong type is reported under the same key as a missing name, so only the first of the two
    // mistakes is logged for a name.
    if (p.type != type) {
        WarnOnce(name, "Parameter '" + std::string(name) + "' is a " + std::string(ToString(p.type)) + ", not a " +
                           std::string(ToString(type)) + ".");
        return nullptr;
    }
    return &p;
}

Animator::Parameter* Animator::Typed(std::string_view name, AnimatorParameterType type) {
    // The cast is sound because this overload is reached only on a non-const Animator, whose
    // parameters are not const either.
    return const_cast<Parameter*>(static_cast<const Animator*>(this)->Typed(name, type));
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Parameter* p = Typed(name, AnimatorParameterType::Float)) p->number = value;
}

float Animator::GetFloat(std::string_view name) const {
    const Parameter* p = Typed(name, AnimatorParameterType::Float);
    return p ? p->number : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (Parameter* p = Typed(name, AnimatorParameterType::Bool)) p->flag = value;
}

bool Animator::GetBool(std::string_view name) const {
    const Parameter* p = Typed(name, AnimatorParameterType::Bool);
    return p && p->flag;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (Parameter* p = Typed(name, AnimatorParameterType::Int)) p->integer = value;
}

int Animator::GetInteger(std::string_view name) const {
    const Parameter* p = Typed(name, AnimatorParameterType::Int);
    return p ? p->integer : 0;
}

void Animator::SetTrigger(std::string_view name) {
    if (Parameter* p = Typed(name, AnimatorParameterType::Trigger)) p->flag = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (Parameter* p = Typed(name, AnimatorParameterType::Trigger)) p->flag = false;
}

bool Animator::GetTrigger(std::string_view name) const {
    const Parameter* p = Typed(name, AnimatorParameterType::Trigger);
    return p && p->flag;
}

// ---- states ------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const int index = controller_ ? controller_->FindState(stateName) : -1;
    if (index < 0) {
        // The prefix keeps a state's key apart from that of a parameter with the same name, so
        // that one warning does not silence the other.
        WarnOnce(std::string("state:") + std::string(stateName),
                 "State '" + std::string(stateName) + "' does not exist.");
        return;
    }
    if (!std::isfinite(normalizedTime) || normalizedTime < 0.0f) normalizedTime = 0.0f;
    state_ = index;
    // Normalized time counts clip lengths: 1.5 in a 2 s clip stores 3 s. Parameters and set
    // triggers are left as they are, so the next Update may leave this state again.
    stateTime_ = static_cast<double>(normalizedTime) * controller_->states()[index].length;
}

const std::string& Animator::currentStateName() const {
    return state_ >= 0 ? controller_->states()[state_].name : kNoState;
}

float Animator::currentStateLength() const { return state_ >= 0 ? controller_->states()[state_].length : 0.0f; }

float Animator::normalizedTime() const {
    // The division needs a length above 0, which AddState guarantees for each state it stores.
    return state_ >= 0 ? static_cast<float>(stateTime_ / currentStateLength()) : 0.0f;
}

float Animator::clipTime() const {
    if (state_ < 0) return 0.0f;
    const AnimatorState& state = controller_->states()[state_];
    const double length = state.length;
    // With 3 s played of a 2 s clip, a looping state gives 1 s and one that does not loop gives 2
    // s.
    return static_cast<float>(state.loop ? std::fmod(stateTime_, length) : std::min(stateTime_, length));
}

void Animator::Update(float deltaSeconds) {
    if (state_ < 0) return;
    float rate = speed;
    // Written as a negated comparison so that NaN is caught as well as negative rates.
    if (!(rate >= 0.0f) || !std::isfinite(rate)) {
        WarnOnce("rate:speed", "Animator speed " + std::to_string(speed) + " is not a rate of 0 or more; it holds still.");
        rate = 0.0f;
    }
    // A step of 0 adds no time, but the transitions below are still tested when Update is called
    // directly.
    if (deltaSeconds > 0.0f) stateTime_ += static_cast<double>(deltaSeconds) * rate * controller_->states()[state_].speed;
    // Any-state transitions go first, then the current state's own, each in the order added.
    for (const auto& t : controller_->transitions())
        if (t.from < 0 && TryTransition(t)) return;
    for (const auto& t : controller_->transitions())
        if (t.from == state_ && TryTransition(t)) return;
}

bool Animator::Holds(const AnimatorController::Condition& c) const {
    const Parameter& p = parameters_[c.parameter];
    // Int values are compared as floats, since the threshold is one. Bool and Trigger parameters
    // use only the flag.
    const float value = p.type == AnimatorParameterType::Int ? static_cast<float>(p.integer) : p.number;
    switch (c.mode) {
        case AnimatorConditionMode::If: return p.flag;
        case AnimatorConditionMode::IfNot: return !p.flag;
        case AnimatorConditionMode::Greater: return value > c.threshold;
        case AnimatorConditionMode::Less: return value < c.threshold;
        case AnimatorConditionMode::Equals: return value == c.threshold;
        case AnimatorConditionMode::NotEqual: return value != c.threshold;
    }
    return false;
}

bool Animator::TryTransition(const AnimatorController::Transition& t) {
    if (t.from < 0 && t.to == state_ && !t.canTransitionToSelf) return false;
    // The time is not wrapped, so an exit time of 2 on a looping state waits for two full loops,
    // and once reached it stays reached.
    if (t.hasExitTime && normalizedTime() < t.exitTime) return false;
    for (const auto& c : t.conditions)
        if (!Holds(c)) return false;
    // Triggers are cleared only after every condition has held; clearing them during the test
    // would lose one to a transition that is then not taken.
    for (const auto& c : t.conditions)
        if (parameters_[c.parameter].type == AnimatorParameterType::Trigger) parameters_[c.parameter].flag = false;
    state_ = t.to;
    // Time played beyond the exit point is not carried over: the new state starts at exactly 0.
    stateTime_ = 0.0;
    return true;
}

// ---- lifecycle ---------------------------------------------------------------------------

void Animator::OnEnable() {
    Engine::Current().Service<AnimationSystem>().Add(this);
    registered_ = true;
}

// Both disabling and destroying come through here, and the flag turns the second call into a
// no-op.
void Animator::Leave() {
    if (!registered_) return;
    registered_ = false;
    // Neither the engine nor the system is taken for granted here, so an animator can also leave
    // when one of them is absent.
    if (Engine* engine = Engine::TryCurrent())
        if (auto* system = engine->FindService<AnimationSystem>()) system->Remove(this);
}

void Animator::OnDisable() { Leave(); }

void Animator::OnDestroy() { Leave(); }

}  // namespace engine
