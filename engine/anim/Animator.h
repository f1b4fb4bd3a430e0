// The animation state machine on a model: the Core, the zombies, the turrets and the interface
// panels set its parameters (a zombie's walking speed, the trigger of a strike, the bool of a
// panel opening) and the renderer poses the model from its current state and time.
//
// Parameters are declared, never made up: by the controller the animator plays (shared content)
// or by AddParameter on the animator itself. A name that is not declared, or a call of the wrong
// type (SetBool on a float), is reported once per name ("Parameter 'x' does not exist.") and
// changes nothing; reads of it give the type's default (0, false).
//
// A trigger stays set until a transition that tests it is taken, or ResetTrigger. The
// AnimationSystem advances every enabled animator on an active object once per frame, after the
// frame's game calls and destroys and before drawing, in scaled time (an animator stands still at
// time scale 0). A disabled animator keeps its parameters and its state; it only does not move.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace engine {

class Animator final : public Component {
public:
    // Playback rate of every state [Limits: >= 0; a negative rate holds the animator still].
    float speed = 1.0f;

    // Plays the controller from its default state with its parameters at their defaults.
    // Parameters added with AddParameter before this are dropped. Null leaves a parameter-only
    // animator with no states.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Declares a parameter on this animator only (beside the controller's). A name already
    // declared is refused with a warning.
    bool AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0.0f);
    bool HasParameter(std::string_view name) const { return IndexOf(name) >= 0; }
    int parameterCount() const { return static_cast<int>(parameters_.size()); }
    // For code that reads the same parameter every frame: its index, or -1 when not declared.
    // An index holds until the controller is changed or a parameter is added.
    int ParameterIndex(std::string_view name) const { return IndexOf(name); }
    // The value at an index; 0 / false for an index out of range or of another type.
    float FloatAt(int index) const {
        if (index < 0 || index >= parameterCount()) return 0.0f;
        const Parameter& p = parameters_[static_cast<std::size_t>(index)];
        return p.type == AnimatorParameterType::Float ? p.number : 0.0f;
    }
    bool BoolAt(int index) const {
        if (index < 0 || index >= parameterCount()) return false;
        const Parameter& p = parameters_[static_cast<std::size_t>(index)];
        return p.type == AnimatorParameterType::Bool && p.flag;
    }

    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetTrigger(std::string_view name) const;

    // Jumps to a state at a normalized time (0 = its start, 1 = one clip length). An unknown
    // state is logged once and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    // Name of the state playing; empty without a controller or states.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Time in the current state in clip lengths: 0 at its start, 1 after one length, 2.5 after two
    // and a half loops. Not capped for a state that does not loop either, so >= 1 means it ended.
    float normalizedTime() const;
    // Where in its clip the model is posed, in seconds: wraps for a looping state, holds at the
    // end of one that does not.
    float clipTime() const;
    float currentStateLength() const;

    // Advances the state by `deltaSeconds` of game time and takes at most one transition: the
    // first whose conditions hold, any-state transitions first, then those of the current state,
    // each in the order they were added. The AnimationSystem calls this; tests may too.
    void Update(float deltaSeconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AnimationSystem;

    // The values only (the names are kept apart): a step reads every animator's values, so they
    // are packed into as few cache lines as they fit.
    struct Parameter {
        float number;
        int integer;
        AnimatorParameterType type;
        bool flag;
    };

    int IndexOf(std::string_view name) const;
    // The parameter of that name and type, or null after reporting the mistake once.
    Parameter* Typed(std::string_view name, AnimatorParameterType type);
    const Parameter* Typed(std::string_view name, AnimatorParameterType type) const;
    void WarnOnce(std::string_view key, const std::string& message) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    bool TryTransition(const AnimatorController::Transition& transition);
    void Leave();
    // Asks the processor for the parameter values, which the AnimationSystem will step soon.
    void PrefetchParameters() const { __builtin_prefetch(parameters_.data()); }

    // What a step reads comes first.
    std::shared_ptr<const AnimatorController> controller_;
    std::vector<Parameter> parameters_;  // the controller's first, in its order, then local ones
    int state_ = -1;
    double stateTime_ = 0.0;  // seconds of clip played in the current state
    std::vector<std::string> parameterNames_;  // beside parameters_, in the same order
    bool registered_ = false;
    mutable std::vector<std::string> warned_;  // used when there is no controller
};

}  // namespace engine
