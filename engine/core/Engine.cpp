// The engine's frame, object lifecycle and scene changes.
#include "engine/core/Engine.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine {

// Drives the game frame by frame and carries objects from creation through their lifecycle hooks
// to deletion. Frame runs the phases in a fixed order and leaves requested destroys, quitting and
// requested scene loads to its end, when the update calls are over. Hooks are game code that may
// create, destroy or deactivate objects, so loops go by index or over snapshots and handles.
// Destroying an object only empties its place in objects_, and CompactObjects closes the gaps
// later. Scene builds hold back Awake until the outermost build ends.
Engine* Engine::current_ = nullptr;

namespace {

// Lifecycle hooks are game code: an error escaping one is logged and the engine carries on.
template <class Hook>
void Guarded(const char* what, const std::string& objectName, Hook hook) {
    // Since errors stop here, callers set their lifecycle flags before the hook runs: a hook that
    // throws still counts as delivered and is not tried again.
    try {
        hook();
    } catch (const std::exception& error) {
        Log::Error(std::string(what) + " of '" + objectName + "' failed: " + error.what());
    } catch (...) {
        Log::Error(std::string(what) + " of '" + objectName + "' failed with an unknown error.");
    }
}

}  // namespace

Engine::Engine(EngineOptions options) {
    // Thrown before current_ is touched, so a second engine that fails to start leaves the running
    // one in place.
    if (current_) throw std::logic_error("Only one engine may run at a time.");
    current_ = this;
    Application::Reset();
    MainThreadQueue::Clear();
    Random::InitState(options.seed);
    Screen::Reset();
    clock_.SetFixedDeltaTime(options.fixedDeltaTime);
    // Handles count up from 1: the persistent scene gets 1, the untitled one 2, and the first
    // loaded scene 3. Objects made before any load belong to scene 2 and go when that first scene
    // replaces it, unless they are kept across loads.
    persistentScene_ = SceneRecord{nextSceneHandle_++, "DontDestroyOnLoad", -1};
    activeScene_ = SceneRecord{nextSceneHandle_++, "Untitled", -1};
}

Engine::~Engine() {
    // Roots first in creation order; each takes its subtree with it.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i];
        if (object && !object->transform().parent()) DestroyGameObject(*object);
    }
    routines_.Clear();
    CompactObjects();
    // The system list holds plain pointers, some of them to services, so it is emptied before the
    // services are freed. current_ is cleared last because hooks and destructors may still ask for
    // the current engine.
    systems_.clear();
    services_.clear();
    // Services go last and in reverse order of creation: later ones may use earlier ones.
    while (!serviceStorage_.empty()) serviceStorage_.pop_back();
    MainThreadQueue::Clear();
    current_ = nullptr;
}

Engine& Engine::Current() {
    if (!current_) throw std::logic_error("No engine is running.");
    return *current_;
}

Engine* Engine::TryCurrent() { return current_; }

// ---- frame -------------------------------------------------------------------------------

void Engine::Frame(float unscaledDeltaSeconds) {
    clock_.BeginFrame(unscaledDeltaSeconds);
    routines_.BeginFrame(clock_.frameCount());
    MainThreadQueue::Drain();
    CallSystems(&EngineSystem::OnFrameStart);
    // Starts are flushed here so that a component enabled earlier gets Start before its first
    // update, and again after the fixed steps for those enabled during them.
    RunPendingStarts();
    RunFixedSteps();
    RunPendingStarts();
    CallReceivers([](FrameCallReceiver& r) { r.OnEngineUpdate(); });
    routines_.ResumeDue(clock_);
    CallSystems(&EngineSystem::OnAfterUpdate);
    CallReceivers([](FrameCallReceiver& r) { r.OnEngineLateUpdate(); });
    // Destroys wait until the late updates are over, so an object whose destruction was requested
    // during this frame's updates still exists for the rest of them. Quitting comes before the
    // scene load, so its hooks reach the objects of the outgoing scene.
    ProcessDestroys();
    ProcessQuit();
    ProcessSceneLoad();
    CallSystems(&EngineSystem::OnFrameEnd);
    CompactObjects();
}

void Engine::RunFrames(int frames, float unscaledDeltaSeconds) {
    for (int i = 0; i < frames && !Application::isQuitting(); ++i) Frame(unscaledDeltaSeconds);
}

void Engine::RunFor(double gameSeconds, float unscaledDeltaSeconds) {
    const double end = clock_.frameTime() + gameSeconds;
    // Without time passing (time scale 0) the run would never end: count frames as well.
    const double frameLimit = gameSeconds / std::max(1e-6f, unscaledDeltaSeconds) * 64.0 + 16.0;
    for (double frames = 0; clock_.frameTime() < end - 1e-9 && frames < frameLimit && !Application::isQuitting();
         ++frames) {
        Frame(unscaledDeltaSeconds);
    }
}

void Engine::RunFixedSteps() {
    while (clock_.NextFixedStep()) {
        clock_.SetInFixedStep(true);
        // Flushed in each step, so a component enabled in one fixed step has had Start before the
        // next step's calls.
        RunPendingStarts();
        CallReceivers([](FrameCallReceiver& r) { r.OnEngineFixedUpdate(); });
        CallSystems(&EngineSystem::OnFixedStep);
        clock_.SetInFixedStep(false);
    }
}

void Engine::CallSystems(void (EngineSystem::*phase)()) {
    // A system made during the pass (a service first used by a click handler) joins next pass.
    systemSnapshot_.assign(systems_.begin(), systems_.end());
    for (EngineSystem* system : systemSnapshot_) (system->*phase)();
}

template <class Call>
void Engine::CallReceivers(Call call) {
    if (receivers_.empty()) return;
    // The pass walks a copy because a receiver may add or remove receivers while it runs; one
    // added now is first called in the next pass.
    receiverSnapshot_.assign(receivers_.begin(), receivers_.end());
    for (FrameCallReceiver* receiver : receiverSnapshot_) {
        // A receiver removed by an earlier one in this pass is skipped.
        if (std::find(receivers_.begin(), receivers_.end(), receiver) == receivers_.end()) continue;
        try {
            call(*receiver);
        } catch (const std::exception& error) {
            Log::Error(std::string("Frame call failed: ") + error.what());
        }
    }
}

void Engine::AddSystem(EngineSystem* system) {
    // Null and already registered systems are ignored, so adding one twice does not make it run
    // twice in a phase.
    if (!system || std::find(systems_.begin(), systems_.end(), system) != systems_.end()) return;
    // Keep the list sorted by order; equal orders keep their registration order.
    auto place = std::upper_bound(systems_.begin(), systems_.end(), system,
                                  [](const EngineSystem* a, const EngineSystem* b) { return a->order() < b->order(); });
    systems_.insert(place, system);
}

void Engine::RemoveSystem(EngineSystem* system) { std::erase(systems_, system); }

void Engine::AddFrameReceiver(FrameCallReceiver* receiver) {
    if (receiver && std::find(receivers_.begin(), receivers_.end(), receiver) == receivers_.end())
        receivers_.push_back(receiver);
}

void Engine::RemoveFrameReceiver(FrameCallReceiver* receiver) { std::erase(receivers_, receiver); }

// ---- objects -----------------------------------------------------------------------------

GameObject* Engine::NewGameObject(std::string name, Transform* parent) {
    // A child joins its parent's scene, which may be the persistent one; without a parent the
    // object joins the active scene.
    const int scene = parent ? parent->gameObject().sceneHandle() : activeScene_.handle;
    auto* object = new GameObject(std::move(name), scene, nextSerial_++);
    // The slot is the object's index in objects_ and lets DestroyGameObject empty that place
    // without a search. It must be kept right whenever objects move, as CompactObjects does.
    object->slot_ = objects_.size();
    objects_.push_back(object);
    objectsByName_.Add(object->name_, object);
    objectsByTag_.Add(object->tag_, object);
    ++liveObjects_;
    object->transform_ = static_cast<Transform*>(object->Attach(std::make_unique<Transform>()));
    if (parent) object->transform_->SetParent(parent, false);
    return object;
}

void Engine::RequestDestroy(Object* object, float delaySeconds) {
    // Without a delay the due time is -1, which is already past at the next ProcessDestroys. A
    // delay of 0.5 requested at frame time 10 gives 10.5, and the object goes in the first frame
    // whose time reaches that.
    const double due = delaySeconds > 0.0f ? clock_.frameTime() + delaySeconds : -1.0;
    pendingDestroy_.push_back(PendingDestroy{Ref<Object>(object), due});
}

void Engine::DestroyNow(Object* object) {
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyGameObject(*gameObject);
    } else if (auto* transform = dynamic_cast<Transform*>(object)) {
        Log::Error("Can't destroy the Transform of '" + transform->name() + "'; destroy its game object instead.");
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyComponent(*component);
    }
}

namespace {

void CollectTreePostOrder(GameObject& object, std::vector<GameObject*>& postOrder) {
    for (Transform* child : object.transform().children()) CollectTreePostOrder(child->gameObject(), postOrder);
    postOrder.push_back(&object);
}

}  // namespace

void Engine::DestroyGameObject(GameObject& root) {
    if (root.destroying_) return;
    // Children first: disable the whole tree, then the destroy calls, then free it.
    std::vector<GameObject*> tree;
    CollectTreePostOrder(root, tree);
    std::vector<Ref<GameObject>> handles(tree.begin(), tree.end());
    // The whole tree is marked before any hook runs, so a hook that destroys a member of it
    // returns at once from DestroyGameObject, and ActivateComponent does not see a half-disabled
    // tree as ready for new calls.
    for (GameObject* object : tree) object->destroying_ = true;
    for (const Ref<GameObject>& handle : handles) {
        GameObject* object = handle.Get();
        if (!object) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            routines_.StopAllOwnedBy(c);
            DeactivateComponent(c);
        }
        object->activeInHierarchy_ = false;
    }
    // OnDestroy starts only after the whole tree has had its OnDisable calls, and no memory is
    // freed until both passes are over, so these hooks can still reach other objects of the tree.
    // Routines are stopped again because the hooks may have started some.
    for (const Ref<GameObject>& handle : handles) {
        GameObject* object = handle.Get();
        if (!object) continue;
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& c = *object->components_[i];
            c.destroying_ = true;
            routines_.StopAllOwnedBy(c);
            if (c.awoken_) Guarded("OnDestroy", object->name(), [&] { c.OnDestroy(); });
        }
    }
    if (!root.transform_->parent() || !root.transform_->parent()->gameObject().destroying_)
        root.transform_->DetachFromParent();
    for (const Ref<GameObject>& handle : handles) {
        GameObject* object = handle.Get();
        if (!object) continue;
        objects_[object->slot_] = nullptr;
        objectsByName_.Remove(object->name_, object);
        objectsByTag_.Remove(object->tag_, object);
        // The first hole after a compaction sets firstHole_ whatever its old value; later ones can
        // only lower it. Destroying slots 7, 3 and 5 leaves it at 3.
        if (holes_ == 0 || object->slot_ < firstHole_) firstHole_ = object->slot_;
        ++holes_;
        --liveObjects_;
        delete object;
    }
}

void Engine::DestroyComponent(Component& component) {
    if (component.destroying_) return;
    component.destroying_ = true;
    routines_.StopAllOwnedBy(component);
    DeactivateComponent(component);
    GameObject& owner = component.gameObject();
    if (component.awoken_) Guarded("OnDestroy", owner.name(), [&] { component.OnDestroy(); });
    auto& list = owner.components_;
    // The list owns the component, so erasing the entry frees it. It is searched for only now
    // because the hooks above may have changed the list.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) list.erase(it);
}

void Engine::KeepAcrossLoads(Object* object) {
    GameObject* gameObject = dynamic_cast<GameObject*>(object);
    if (!gameObject) {
        if (auto* component = dynamic_cast<Component*>(object)) gameObject = &component->gameObject();
    }
    if (!gameObject) return;
    // The whole tree under the root moves to the persistent scene, not just the object asked for,
    // because UnloadScene picks top-level objects by handle and takes their children along.
    Transform& root = gameObject->transform().root();
    if (&root != &gameObject->transform())
        Log::Warning("Only a top-level object can be kept across scene loads; '" + root.name() +
                     "', the top of '" + gameObject->name() + "', is kept instead.");
    std::vector<GameObject*> tree;
    CollectTreePostOrder(root.gameObject(), tree);  
    for (GameObject* member : tree) member->sceneHandle_ = persistentScene_.handle;
}

void Engine::CompactObjects() {
    if (holes_ == 0) return;
    // Only the objects after the first hole move: the frame's shots and effects are the newest
    // objects, and compacting from the start would touch all of a horde's tens of thousands.
    std::size_t write = firstHole_;
    for (std::size_t read = firstHole_; read < objects_.size(); ++read) {
        if (GameObject* object = objects_[read]) {
            object->slot_ = write;
            objects_[write++] = object;
        }
    }
    objects_.resize(write);
    holes_ = 0;
}

void Engine::ProcessDestroys() {
    const double now = clock_.frameTime();
    // Destroy calls may ask for more destroys; those due now are carried out in this pass.
    for (std::size_t i = 0; i < pendingDestroy_.size(); ++i) {
        if (pendingDestroy_[i].due > now) continue;
        Object* object = pendingDestroy_[i].object.Get();
        // An empty handle marks the entry as done, and erase_if below drops it. The entry is
        // reached by index each time because DestroyNow may append requests and move the vector.
        pendingDestroy_[i].object.Reset();
        if (object) DestroyNow(object);
    }
    std::erase_if(pendingDestroy_, [](const PendingDestroy& p) { return !p.object; });
}

// ---- lifecycle ---------------------------------------------------------------------------

void Engine::BeginConstruction() { constructionMarkers_.push_back(pendingAwake_.size()); }

void Engine::EndConstruction() {
    const std::size_t marker = constructionMarkers_.back();
    constructionMarkers_.pop_back();
    // The inner build's entries stay queued, and the outer range covers them since its marker is
    // lower. With markers 0 and 4, ending the inner build wakes nothing and ending the outer one
    // starts from 0.
    if (InConstruction()) return;  // an outer build is still going: it wakes everything at its end
    const std::size_t end = pendingAwake_.size();
    for (std::size_t i = marker; i < end; ++i) {
        Component* component = pendingAwake_[i].Get();
        if (!component || component->destroying_) continue;
        // Cleared before activating, or ActivateComponent would return at once. On an inactive
        // object this just lifts the hold, and Awake comes when RefreshActiveState activates it.
        component->awakePending_ = false;
        if (component->gameObject().activeInHierarchy()) ActivateComponent(*component);
    }
    pendingAwake_.resize(marker);
}

void Engine::OnComponentAttached(Component& component) {
    if (InConstruction()) {
        component.awakePending_ = true;
        pendingAwake_.emplace_back(&component);
    } else if (component.gameObject().activeInHierarchy()) {
        ActivateComponent(component);
    }
}

void Engine::ActivateComponent(Component& component) {
    GameObject& owner = component.gameObject();
    if (component.awakePending_ || component.destroying_ || !owner.activeInHierarchy()) return;
    if (!component.awoken_) {
        component.awoken_ = true;
        Guarded("Awake", owner.name(), [&] { component.Awake(); });
    }
    // Checked again because Awake may have deactivated the object. Awake may also have switched
    // the component off, in which case OnEnable is skipped below.
    if (component.destroying_ || !owner.activeInHierarchy()) return;
    if (component.enabled_ && !component.enableDelivered_) {
        component.enableDelivered_ = true;
        Guarded("OnEnable", owner.name(), [&] { component.OnEnable(); });
        // Queued at every enable until Start has run, because RunPendingStarts drops a component
        // that is disabled when its turn comes. Duplicates do no harm: started_ lets only the
        // first through.
        if (!component.started_) pendingStart_.emplace_back(&component);
    }
}

void Engine::DeactivateComponent(Component& component) {
    // Pairs each OnDisable with an earlier OnEnable. enabled_ stays as it is, so a component
    // disabled through its object is enabled again with it.
    if (!component.enableDelivered_) return;
    component.enableDelivered_ = false;
    Guarded("OnDisable", component.gameObject().name(), [&] { component.OnDisable(); });
}

void Engine::RefreshActiveState(GameObject& object) {
    if (object.destroying_) return;
    const Transform* parent = object.transform().parent();
    // An object is active only if its own switch is on and its parent is active in the hierarchy.
    // Parents are updated before the recursion reaches their children, which read the parent's new
    // value here.
    const bool active = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (active == object.activeInHierarchy_) return;  // nothing below changes either
    object.activeInHierarchy_ = active;
    const Ref<GameObject> handle(&object);
    for (std::size_t i = 0; handle && i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (active) {
            ActivateComponent(c);
        } else {
            routines_.StopAllOwnedBy(c);
            DeactivateComponent(c);
        }
    }
    for (std::size_t i = 0; handle && i < object.transform().children().size(); ++i)
        RefreshActiveState(object.transform().children()[i]->gameObject());
}

void Engine::RunPendingStarts() {
    if (pendingStart_.empty()) return;
    // Starts may enable more components; they wait for the next flush.
    startBatch_.swap(pendingStart_);
    for (const Ref<Component>& handle : startBatch_) {
        Component* c = handle.Get();
        if (!c || c->started_ || c->destroying_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        Guarded("Start", c->name(), [&] { c->Start(); });
    }
    startBatch_.clear();
}

// ---- quitting and scenes -----------------------------------------------------------------

void Engine::ProcessQuit() {
    // Once MarkQuitting has run this returns at once, so the quit hooks are sent a single time
    // however often Quit is called. Inactive objects are included if their components were ever
    // awoken.
    if (!Application::quitRequested() || Application::isQuitting()) return;
    Application::MarkQuitting();
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i];
        if (!object || object->destroying_) continue;
        for (std::size_t j = 0; j < object->components_.size(); ++j) {
            Component& c = *object->components_[j];
            if (c.awoken_) Guarded("OnApplicationQuit", object->name(), [&] { c.OnApplicationQuit(); });
        }
    }
    Log::Info("Application quit.");
}

bool Engine::LoadSceneNow(int buildIndex) {
    if (!buildList_.contains(buildIndex)) {
        Log::Error("Scene with build index " + std::to_string(buildIndex) + " is not in the build list.");
        return false;
    }
    ActivateScene(buildIndex);
    return true;
}

void Engine::ProcessSceneLoad() {
    if (asyncLoad_) {
        AsyncOperation& load = *asyncLoad_;
        // From 0, progress goes 0.3, 0.6, 0.9 over three frames, so activation comes in the fourth
        // at the earliest. It then holds at 0.9 until allowSceneActivation is set, and a pending
        // plain load waits behind it.
        if (load.progress_ < 0.9f) {
            load.progress_ = std::min(0.9f, load.progress_ + 0.3f);
        } else if (load.allowSceneActivation) {
            const int index = asyncLoadIndex_;
            // Moved out first, so that a load requested while the scene is being built gets its
            // own place and is not cleared with this one. Done is reported only after the scene
            // has been built and woken.
            auto finished = std::move(asyncLoad_);
            ActivateScene(index);
            finished->progress_ = 1.0f;
            finished->done_ = true;
        }
        return;
    }
    if (pendingLoad_) {
        const int index = *pendingLoad_;
        pendingLoad_.reset();
        ActivateScene(index);
    }
}

void Engine::UnloadScene(int handle) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* object = objects_[i];
        if (object && object->sceneHandle_ == handle && !object->transform().parent()) DestroyGameObject(*object);
    }
}

void Engine::ActivateScene(int buildIndex) {
    const SceneDefinition& definition = buildList_.at(buildIndex);
    // Kept objects carry the persistent handle and stay. The new scene gets a fresh handle even
    // when the same build index is loaded again.
    UnloadScene(activeScene_.handle);
    CompactObjects();
    activeScene_ = SceneRecord{nextSceneHandle_++, definition.name, buildIndex};
    // Components attached during the build wait for EndConstruction, so their Awake can find
    // everything the build made. It also runs after a failed build, waking what was made up to the
    // error.
    BeginConstruction();
    if (definition.build) {
        try {
            definition.build();
        } catch (const std::exception& error) {
            Log::Error("Building scene '" + definition.name + "' failed: " + error.what());
        }
    }
    EndConstruction();
    Log::Info("Scene loaded: " + definition.name + " (build index " + std::to_string(buildIndex) + ")");
}

}  // namespace engine
