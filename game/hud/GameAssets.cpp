// Loading the asset holder from its resource.
#include "game/hud/GameAssets.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

// Builds the template only while _Instance is empty, so later calls return the cached component. A
// failed attempt caches nothing, and the next call tries again.
GameAssets* GameAssets::Instance() {
    if (_Instance) return _Instance.Get();
    if (!Resource || !Resource->IsValid()) {
        engine::Log::Error("The resource \"GameAssets\" is missing; damage pop-ups cannot be made.");
        return nullptr;
    }
    engine::GameObject* loaded = engine::Instantiate(*Resource);
    if (!loaded) return nullptr;
    _Instance = loaded->GetComponent<GameAssets>();
    if (!_Instance) {
        engine::Log::Error("The resource \"GameAssets\" has no GameAssets component.");
        // Without this, each repeated attempt would leave another useless copy in the scene.
        engine::Object::Destroy(loaded);
    }
    return _Instance.Get();
}
