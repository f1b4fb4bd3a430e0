// Optional base for components that want their overridden UpdateMe / FixedUpdateMe /
// LateUpdateMe put on the dispatcher's lists automatically while they are enabled.
//
//   class Spinner : public OverridableBehaviourOf<Spinner> {
//   public:
//       void UpdateMe() override { ... }   // joins the per-frame list; the other two do not
//   };
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/core/Component.h"

namespace UpdateManagerLibrary {

class OverridableBehaviour : public engine::Component {
public:
    enum Method : std::uint8_t { kUpdateMe = 1, kFixedUpdateMe = 2, kLateUpdateMe = 4 };

    bool addOnEnable = true;
    bool removeOnDisable = true;

    virtual void UpdateMe() {}
    virtual void FixedUpdateMe() {}
    virtual void LateUpdateMe() {}

    // Whether the behaviour's own type (or a type between it and this base) declares the method.
    bool Overrides(Method method) const { return (overrides_ & method) != 0; }

protected:
    explicit OverridableBehaviour(std::uint8_t overrides) : overrides_(overrides) {}
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint8_t overrides_;
};

// Finds, when the type is compiled, which of the three methods Derived declares: a method that
// Derived (or a class between) declares has a member pointer type of that class, not of the base.
template <class Derived>
class OverridableBehaviourOf : public OverridableBehaviour {
public:
    static constexpr std::uint8_t DeclaredOverrides() {
        return (std::is_same_v<decltype(&Derived::UpdateMe), void (OverridableBehaviour::*)()> ? 0 : kUpdateMe) |
               (std::is_same_v<decltype(&Derived::FixedUpdateMe), void (OverridableBehaviour::*)()> ? 0
                                                                                                     : kFixedUpdateMe) |
               (std::is_same_v<decltype(&Derived::LateUpdateMe), void (OverridableBehaviour::*)()> ? 0
                                                                                                    : kLateUpdateMe);
    }

protected:
    OverridableBehaviourOf() : OverridableBehaviour(DeclaredOverrides()) {}
};

}  // namespace UpdateManagerLibrary
