// Scenes: a build list maps a build index to a scene's name and the builder that creates its
// objects. Loading a scene unloads the active one (objects kept across loads excepted), builds
// the next, and its components start on the next frame.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// A loaded (or once loaded) scene, by value. Compare handles, not names: a reloaded scene is a
// new scene with the same name.
struct Scene {
    int handle = 0;
    std::string name;
    int buildIndex = -1;

    bool IsValid() const { return handle != 0; }
    bool isLoaded() const;
    // Top-level objects of the scene, in creation order.
    std::vector<GameObject*> GetRootGameObjects() const;
    friend bool operator==(const Scene& a, const Scene& b) { return a.handle == b.handle; }
};

struct SceneDefinition {
    std::string name;
    // Creates the scene's objects; their components awake when it returns.
    std::function<void()> build;
};

// Progress of a background scene load. The load advances over a few frames up to 0.9, then,
// if activation is allowed, replaces the scene and reaches 1.
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    static void SetBuildList(std::map<int, SceneDefinition> buildList);
    static int sceneCountInBuildSettings();
    static bool IsInBuildList(int buildIndex);
    static Scene GetActiveScene();
    // The scene of objects kept across loads.
    static Scene GetPersistentScene();
    // Replaces the active scene at the end of this frame. An index not in the build list is
    // refused with an error and changes nothing.
    static void LoadScene(int buildIndex);
    // Starts a background load; null (with an error logged) for an index not in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
};

}  // namespace engine
