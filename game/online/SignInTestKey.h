// The developer key of the main menu: I opens and closes the sign-in test panel.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}  // namespace engine

class SignInTestKey : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel;

protected:
    void OnEnable() override { StartCoroutine(WatchKey()); }

private:
    engine::Routine WatchKey();
};
