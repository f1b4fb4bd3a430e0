// A billboard: turns health bars and labels to face the game camera after every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class LookAtCamera : public engine::Component {
public:
    void EventLateUpdate();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Ref<engine::Transform> cameraTransform;
};
