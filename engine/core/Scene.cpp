// Scene values and the scene manager.
#include "engine/core/Scene.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Answers questions about scenes and records load requests, with all state kept in the current
// Engine. The load functions build nothing themselves: LoadScene stores a build index, and
// LoadSceneAsync stores a new AsyncOperation with its index, for the engine to act on. Both check
// the build list first, so SetBuildList has to come before them.
bool Scene::isLoaded() const {
    const Engine& engine = Engine::Current();
    return handle != 0 && (handle == engine.activeScene_.handle || handle == engine.persistentScene_.handle);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (GameObject* object : Engine::Current().objects_) {
        // The list can hold null slots and objects already being destroyed; both are left out.
        if (object && !object->destroying_ && object->sceneHandle() == handle && !object->transform().parent())
            roots.push_back(object);
    }
    return roots;
}

void SceneManager::SetBuildList(std::map<int, SceneDefinition> buildList) {
    Engine::Current().buildList_ = std::move(buildList);
}

// Not an upper bound for indices: a list with keys 0 and 5 gives 2, yet 5 is listed.
int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Engine::Current().buildList_.size()); }

bool SceneManager::IsInBuildList(int buildIndex) { return Engine::Current().buildList_.contains(buildIndex); }

Scene SceneManager::GetActiveScene() {
    Engine& engine = Engine::Current();
    return engine.ToScene(engine.activeScene_);
}

Scene SceneManager::GetPersistentScene() {
    Engine& engine = Engine::Current();
    return engine.ToScene(engine.persistentScene_);
}

namespace {
bool CheckListed(int buildIndex) {
    if (SceneManager::IsInBuildList(buildIndex)) return true;
    Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list.");
    return false;
}
}  // namespace

void SceneManager::LoadScene(int buildIndex) {
    // A single slot, so of several requests made before the load the last one wins.
    if (CheckListed(buildIndex)) Engine::Current().pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    if (!CheckListed(buildIndex)) return nullptr;
    Engine& engine = Engine::Current();
    if (engine.asyncLoad_) {
        Log::Warning("A scene is already loading; the load of build index " + std::to_string(buildIndex) +
                     " replaces it.");
    }
    // A caller still holding the previous operation keeps that object, but the engine's pointer
    // now refers to the new one.
    engine.asyncLoad_ = std::make_shared<AsyncOperation>();
    engine.asyncLoadIndex_ = buildIndex;
    return engine.asyncLoad_;
}

}  // namespace engine
