// Registering the level selection holder.
#include "game/map/LevelDataStorage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

void LevelDataStorage::Awake() {
    // A later holder returns before DontDestroyOnLoad, so it is not carried over to the next
    // scene.
    if (Instance) return;
    Instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
}
