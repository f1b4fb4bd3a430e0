// How a component hears trigger contacts: the zombie learns it has reached the Core. A component
// that derives from this (beside Component) is told on each fixed step when its object's collider
// and another collider, at least one of them a trigger, start or stop touching. Every such pair
// counts, moving or not (there are no rigid bodies): a trigger pad resting on the ground touches
// the ground. Only enabled components hear. In a step, ended contacts are told before new ones,
// pairs in creation order of their colliders, and of a pair the earlier-created side first.
#pragma once

namespace engine {

class Collider;

class TriggerReceiver {
public:
    virtual ~TriggerReceiver() = default;
    // `other` is the collider on the other object. Called once when the two begin to touch; again
    // only after they have separated (or one was switched off) and touch anew.
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    // Called when the two stop touching while both are still switched on. Switching a collider
    // off ends its contacts without this call.
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

}  // namespace engine
