// The content of an animation state machine: its parameters with their defaults, its states
// (a clip length and a loop flag each) and the transitions between them. A zombie template
// builds one and every zombie shares it; each Animator keeps its own parameter values and state.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType : std::uint8_t { Float, Int, Bool, Trigger };

// Text form of a type ("float", "int", "bool", "trigger").
std::string_view ToString(AnimatorParameterType type);

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // Float: the value; Int: rounded to the nearest whole number; Bool and Trigger: set when not 0.
    float defaultValue = 0.0f;
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater, Less: a float or int
// compared with the threshold. Equals, NotEqual: an int (or float) against the threshold.
enum class AnimatorConditionMode : std::uint8_t { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    // Length of the state's clip in seconds [Limits: > 0; anything else becomes 1 s, logged].
    float length = 1.0f;
    bool loop = false;
    // Playback rate of this state, times the animator's speed [Limits: >= 0].
    float speed = 1.0f;
};

struct AnimatorTransition {
    // The state it leaves; empty (or kAnyState) means any state.
    std::string from;
    std::string to;
    // All must hold. Triggers among them are consumed when the transition is taken.
    std::vector<AnimatorCondition> conditions;
    // When set, the transition waits until the state's normalized time reaches exitTime.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // An any-state transition into the state already playing restarts it only when this is set.
    bool canTransitionToSelf = false;
};

class AnimatorController {
public:
    static constexpr std::string_view kAnyState = "Any State";

    // Declares a parameter. A name already declared is refused with a warning.
    bool AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    // Adds a state; the first state added is the one an animator starts in. Returns its index, or
    // -1 when the name is empty or taken (logged). A bad length or speed is logged and replaced.
    int AddState(AnimatorState state);
    int AddState(std::string name, float lengthSeconds, bool loop = false) {
        return AddState(AnimatorState{std::move(name), lengthSeconds, loop, 1.0f});
    }
    // Makes a declared state the starting one; an unknown name is logged and changes nothing.
    bool SetDefaultState(std::string_view name);
    // Adds a transition between declared states whose conditions name declared parameters of a
    // fitting type. Anything else refuses the whole transition with a warning saying why. A
    // transition with neither conditions nor exit time would fire at once, forever: refused too.
    bool AddTransition(const AnimatorTransition& transition);

    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;

    // Resolved forms, for the Animator.
    struct Condition {
        AnimatorConditionMode mode;
        int parameter;  // index into parameters()
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        bool canTransitionToSelf;
    };

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<Transition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }

    // Whether a warning about `key` was already given for this controller; marks it given.
    // Lets every animator sharing the controller report a content mistake once, not per zombie.
    bool MarkWarned(std::string_view key) const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<Transition> transitions_;  // any-state ones keep their place among the others
    int defaultState_ = -1;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
