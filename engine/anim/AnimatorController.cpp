// Building and checking the content of an animation state machine.
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

// Collects the parameters, states and transitions of a state machine and refuses or repairs bad
// input as it is added, so that stepping needs no such checks. AddTransition turns names into
// indices, which means that the states and parameters it names must be declared first. The lists
// are only ever appended to, and that keeps the stored indices valid. Each refusal is logged and
// leaves the lists as they were. ToString gives the type names used in the warnings.
std::string_view ToString(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float: return "float";
        case AnimatorParameterType::Int: return "int";
        case AnimatorParameterType::Bool: return "bool";
        case AnimatorParameterType::Trigger: return "trigger";
    }
    return "unknown";
}

namespace {

// The split follows where a value is kept: If and IfNot read a flag, the four comparisons read a
// number. A mismatch let through would compare a field that its parameter's setter does not write.
bool ConditionFits(AnimatorConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
        case AnimatorConditionMode::If:
            return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::IfNot: return type == AnimatorParameterType::Bool;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less:
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual:
            return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    }
    return false;
}

// An empty source name is shown as the any-state name, so that the warning does not print a blank.
std::string Describe(const AnimatorTransition& t) {
    return "AnimatorController: transition '" + (t.from.empty() ? std::string(AnimatorController::kAnyState) : t.from) +
           "' -> '" + t.to + "'";
}

}  // namespace

bool AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    if (name.empty() || FindParameter(name) >= 0) {
        Log::Warning("AnimatorController: parameter '" + name + "' is empty or already declared; ignored.");
        return false;
    }
    // A non-finite default is repaired rather than refused, so transitions added later can still
    // find the parameter.
    if (!std::isfinite(defaultValue)) {
        Log::Warning("AnimatorController: parameter '" + name + "' has a non-finite default; 0 is used.");
        defaultValue = 0.0f;
    }
    parameters_.push_back(AnimatorParameter{std::move(name), type, defaultValue});
    return true;
}

int AnimatorController::AddState(AnimatorState state) {
    // The any-state name is reserved because AddTransition reads it as "from anywhere"; a state
    // called that could not be named as a source.
    if (state.name.empty() || state.name == kAnyState || FindState(state.name) >= 0) {
        Log::Warning("AnimatorController: state '" + state.name + "' is empty, reserved or already declared; ignored.");
        return -1;
    }
    // The negated comparison also catches NaN. Normalized time divides by this length, so a 0 must
    // not get through.
    if (!(state.length > 0.0f) || !std::isfinite(state.length)) {
        Log::Warning("AnimatorController: state '" + state.name + "' has length " + std::to_string(state.length) +
                     "; 1 s is used.");
        state.length = 1.0f;
    }
    // A speed of 0 is allowed and holds the state still.
    if (!(state.speed >= 0.0f) || !std::isfinite(state.speed)) {
        Log::Warning("AnimatorController: state '" + state.name + "' has speed " + std::to_string(state.speed) +
                     "; 1 is used.");
        state.speed = 1.0f;
    }
    states_.push_back(std::move(state));
    // Only the first accepted state finds -1 here, so a later SetDefaultState is not undone by
    // adding more states.
    if (defaultState_ < 0) defaultState_ = 0;
    return static_cast<int>(states_.size()) - 1;
}

bool AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) {
        Log::Warning("AnimatorController: state '" + std::string(name) + "' does not exist; the default state is unchanged.");
        return false;
    }
    defaultState_ = index;
    return true;
}

bool AnimatorController::AddTransition(const AnimatorTransition& transition) {
    const bool fromAny = transition.from.empty() || transition.from == kAnyState;
    // The -1 for any state looks just like a failed lookup, which is why the test below asks
    // fromAny first.
    const int from = fromAny ? -1 : FindState(transition.from);
    const int to = FindState(transition.to);
    if ((!fromAny && from < 0) || to < 0) {
        Log::Warning(Describe(transition) + " names a state that does not exist; ignored.");
        return false;
    }
    if (transition.conditions.empty() && !transition.hasExitTime) {
        Log::Warning(Describe(transition) + " has neither conditions nor an exit time; ignored.");
        return false;
    }
    // Built apart from the list, so a condition refused further down leaves no half-made
    // transition behind.
    Transition resolved{from, to, {}, transition.hasExitTime, transition.exitTime, transition.canTransitionToSelf};
    // The check runs even when hasExitTime is off, so a bad value is logged although it would not
    // be used.
    if (!std::isfinite(resolved.exitTime) || resolved.exitTime < 0.0f) {
        Log::Warning(Describe(transition) + " has exit time " + std::to_string(resolved.exitTime) + "; 1 is used.");
        resolved.exitTime = 1.0f;
    }
    for (const AnimatorCondition& c : transition.conditions) {
        const int parameter = FindParameter(c.parameter);
        if (parameter < 0) {
            Log::Warning(Describe(transition) + ": parameter '" + c.parameter + "' is not declared; ignored.");
            return false;
        }
        if (!ConditionFits(c.mode, parameters_[parameter].type)) {
            Log::Warning(Describe(transition) + ": parameter '" + c.parameter + "' is a " +
                         std::string(ToString(parameters_[parameter].type)) + " and cannot take that condition; ignored.");
            return false;
        }
        resolved.conditions.push_back(Condition{c.mode, parameter, c.threshold});
    }
    transitions_.push_back(std::move(resolved));
    return true;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

// Callable on a const controller because the list of given keys is mutable: animators hold the
// controller as const but share this memory.
bool AnimatorController::MarkWarned(std::string_view key) const {
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return true;
    warned_.emplace_back(key);
    return false;
}

}  // namespace engine
