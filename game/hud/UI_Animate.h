// A small widget behaviour: a breathing scale pulse (growing to maxLimit, shrinking back to
// minLimit) and a list of pages that a next button cycles through.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class UI_Animate : public engine::Component {
public:
    engine::Ref<engine::Transform> localTransform;
    // Scale change per 1/20 s while breathing.
    engine::Vector3 scaleChange{0.01f, 0.005f, 0.0f};
    float maxLimit = 1.2f;
    float minLimit = 1.0f;
    bool firstLock = true;   // growing
    bool secontLock = false;  // shrinking
    // The page on show.
    std::int32_t next = 0;
    std::vector<engine::Ref<engine::GameObject>> CombinationList;

    // Shows the next page, back to the first after the last.
    void Next();
    // The per-frame breathing step.
    void EventUpdate();

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowOnly(std::int32_t page);
};
