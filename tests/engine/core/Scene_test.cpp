// Scenes: the build list, loading in the background with progress, objects kept across loads.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::GameObject;
using engine::SceneManager;

// Loads scenes from a build list and checks what is replaced, what is kept and when Start runs.
// SetUp registers Menu as 1 and Map as 2, then loads Menu, so a test begins with Menu active. The
// list has to be set before that load. Starts are counted in a static shared by the tests, which
// SetUp sets back to zero.
struct Starter : engine::Component {
    static inline int starts = 0;
    void Start() override { ++starts; }
};

class SceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Starter::starts = 0;
        std::map<int, engine::SceneDefinition> list;
        list[1] = {"Menu", [] { GameObject::Create("MenuThing")->AddComponent<Starter>(); }};
        list[2] = {"Map", [] { GameObject::Create("MapThing")->AddComponent<Starter>(); }};
        SceneManager::SetBuildList(std::move(list));
        ASSERT_TRUE(engine->LoadSceneNow(1));
    }
};

TEST_F(SceneTest, AnAsyncLoadReportsProgressThenReplacesTheScene) {
    GameObject* keeper = GameObject::Create("Keeper");
    engine::Object::DontDestroyOnLoad(keeper);
    // Runs the Start of MenuThing. The keeper has no Starter and adds nothing to the count.
    Frame();
    ASSERT_EQ(Starter::starts, 1);

    auto load = SceneManager::LoadSceneAsync(2);
    ASSERT_TRUE(load);
    std::vector<float> progress;
    while (!load->isDone()) {
        Frame();
        // Sampled once a frame, including the frame that completes the load, so the last sample
        // must be 1.
        progress.push_back(load->progress());
    }
    ASSERT_GE(progress.size(), 3u) << "the load takes a few frames";
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Map");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 2);
    EXPECT_EQ(GameObject::Find("MenuThing"), nullptr);
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(Starter::starts, 1) << "the new scene starts on the next frame";
    Frame();
    EXPECT_EQ(Starter::starts, 2);
}

TEST_F(SceneTest, ActivationWaitsWhileNotAllowed) {
    auto load = SceneManager::LoadSceneAsync(2);
    // Set before the first frame, so the load can't activate on its own.
    load->allowSceneActivation = false;
    Frame(10);
    // Ten frames are enough to finish loading; progress then rests at 0.9 until activation is
    // allowed.
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    load->allowSceneActivation = true;
    Frame();
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Map");
}

TEST_F(SceneTest, AReloadIsANewSceneAndAnUnknownIndexChangesNothing) {
    const engine::Scene first = SceneManager::GetActiveScene();
    SceneManager::LoadScene(1);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    // Name and build index are the same as before, yet the two handles differ: equality tells one
    // load of a scene from another.
    EXPECT_FALSE(SceneManager::GetActiveScene() == first);

    SceneManager::LoadScene(9);
    // An unknown index gives a null operation, so callers have to test the result before using it.
    EXPECT_EQ(SceneManager::LoadSceneAsync(9), nullptr);
    Frame();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Menu");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "build index 9 is not in the build list"));
}

}  // namespace
