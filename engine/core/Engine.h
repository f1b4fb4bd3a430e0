// The running engine: owns the objects and scenes, the clock, the routines and the frame.
// One engine runs at a time; game code reaches it through the static faces (Time, SceneManager,
// GameObject::Find, ...). Tests create one per test and drive its clock frame by frame.
#pragma once

#include <cstdint>
#include <map>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/ObjectIndex.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Vector.h"

namespace engine {

class Component;
class GameObject;
class Transform;

struct EngineOptions {
    std::uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;
};

class Engine {
public:
    explicit Engine(EngineOptions options = {});
    // Destroys every object (with their disable and destroy calls) and every routine.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // One whole frame that took `unscaledDeltaSeconds` (see EngineSystem for the order).
    void Frame(float unscaledDeltaSeconds);
    void RunFrames(int frames, float unscaledDeltaSeconds = 1.0f / 30.0f);
    // Runs frames until `gameSeconds` of scaled time have passed (or the application quits).
    void RunFor(double gameSeconds, float unscaledDeltaSeconds = 1.0f / 30.0f);

    // Replaces the active scene now (start-up and tests); false if the index is not listed.
    bool LoadSceneNow(int buildIndex);

    GameClock& clock() { return clock_; }
    RoutineScheduler& routines() { return routines_; }

    // The engine's one instance of a service (physics world, crowd, mixer, ...), made on first
    // use and destroyed with the engine after every object. A service that is an EngineSystem
    // takes part in the frame.
    template <class T>
    T& Service();
    template <class T>
    T* FindService() const;

    void AddSystem(EngineSystem* system);
    void RemoveSystem(EngineSystem* system);
    void AddFrameReceiver(FrameCallReceiver* receiver);
    void RemoveFrameReceiver(FrameCallReceiver* receiver);

    std::size_t liveObjectCount() const { return liveObjects_; }

private:
    friend class Object;
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class SceneManager;
    friend struct Scene;
    friend GameObject* Instantiate(const class Template&, const Vector3&, const Quaternion&, Transform*);

    struct SceneRecord {
        int handle = 0;
        std::string name;
        int buildIndex = -1;
    };
    struct PendingDestroy {
        Ref<Object> object;
        double due;
    };

    // Objects.
    GameObject* NewGameObject(std::string name, Transform* parent);
    void RequestDestroy(Object* object, float delaySeconds);
    void DestroyNow(Object* object);
    void DestroyGameObject(GameObject& root);
    void DestroyComponent(Component& component);
    void KeepAcrossLoads(Object* object);
    void CompactObjects();

    // Lifecycle.
    void BeginConstruction();
    void EndConstruction();
    bool InConstruction() const { return !constructionMarkers_.empty(); }
    void OnComponentAttached(Component& component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void RefreshActiveState(GameObject& object);
    void RunPendingStarts();

    // Frame phases.
    void RunFixedSteps();
    void CallSystems(void (EngineSystem::*phase)());
    template <class Call>
    void CallReceivers(Call call);
    void ProcessDestroys();
    void ProcessQuit();
    void ProcessSceneLoad();

    // Scenes.
    Scene ToScene(const SceneRecord& record) const { return Scene{record.handle, record.name, record.buildIndex}; }
    void ActivateScene(int buildIndex);
    void UnloadScene(int handle);

    static Engine* current_;

    GameClock clock_;
    RoutineScheduler routines_;
    std::vector<GameObject*> objects_;  // creation order; null where destroyed until compacted
    std::size_t liveObjects_ = 0;
    std::size_t holes_ = 0;
    // The lowest place of a hole while there are any: the objects before it keep their places.
    std::size_t firstHole_ = 0;
    std::uint64_t nextSerial_ = 1;
    // The live objects by name and by tag, for the finds.
    ObjectIndex objectsByName_;
    ObjectIndex objectsByTag_;

    std::map<int, SceneDefinition> buildList_;
    SceneRecord activeScene_;
    SceneRecord persistentScene_;
    int nextSceneHandle_ = 1;
    std::optional<int> pendingLoad_;
    std::shared_ptr<AsyncOperation> asyncLoad_;
    int asyncLoadIndex_ = -1;

    std::vector<std::size_t> constructionMarkers_;
    std::vector<Ref<Component>> pendingAwake_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<Ref<Component>> startBatch_;
    std::vector<PendingDestroy> pendingDestroy_;

    std::vector<std::unique_ptr<void, void (*)(void*)>> serviceStorage_;
    std::unordered_map<std::type_index, void*> services_;
    std::vector<EngineSystem*> systems_;
    std::vector<EngineSystem*> systemSnapshot_;
    std::vector<FrameCallReceiver*> receivers_;
    std::vector<FrameCallReceiver*> receiverSnapshot_;
};

template <class T>
T& Engine::Service() {
    if (T* existing = FindService<T>()) return *existing;
    T* created = new T();
    serviceStorage_.emplace_back(created, [](void* p) { delete static_cast<T*>(p); });
    services_[std::type_index(typeid(T))] = created;
    if constexpr (std::is_base_of_v<EngineSystem, T>) AddSystem(created);
    return *created;
}

template <class T>
T* Engine::FindService() const {
    auto found = services_.find(std::type_index(typeid(T)));
    return found == services_.end() ? nullptr : static_cast<T*>(found->second);
}

}  // namespace engine
