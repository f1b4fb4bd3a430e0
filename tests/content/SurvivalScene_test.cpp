// The survival scene as the content builds it: what the player sees of the Core and hears of the map.
#include <gtest/gtest.h>

#include "content/scenes/BuildList.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/render/Camera.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "game/combat/ShelterController.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using engine::GameObject;
using SurvivalSceneTest = sessiontest::SessionTest;

TEST_F(SurvivalSceneTest, TheCoreHealthBarShowsEachStrike) {
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    ASSERT_TRUE(engine->LoadSceneNow(4));
    Frame();
    GameObject* fill = GameObject::FindWithTag("CoreHealth_Filled");
    GameObject* bar = GameObject::FindWithTag("CoreHealthBar");
    ASSERT_NE(fill, nullptr);
    ASSERT_NE(bar, nullptr);
    ShelterController* core = ShelterController::instance.Get();
    ASSERT_NE(core, nullptr);
    ASSERT_EQ(core->healt_bar.Get(), fill->GetComponent<engine::Image>());
    ASSERT_EQ(core->HealthBarAnimator.Get(), bar->GetComponent<engine::Animator>());
    EXPECT_FLOAT_EQ(core->healt_bar->fillAmount(), 1.0f);

    core->TakeDamage(static_cast<int>(core->maxHealth / 4.0f));
    EXPECT_FLOAT_EQ(core->healt_bar->fillAmount(), 0.75f);
    EXPECT_TRUE(fill->activeInHierarchy()) << "the bar is on the screen";
}

// The ears are on the ground where the camera looks, so the map's sounds are as near as the
// map is, not a hundred units away at the camera.
TEST_F(SurvivalSceneTest, TheMapIsHeardFromWhereTheCameraLooks) {
    engine::SceneManager::SetBuildList(content::MakeBuildList());
    ASSERT_TRUE(engine->LoadSceneNow(4));
    Frame();
    const auto* ears = GameObject::FindObjectOfType<engine::AudioListener>();
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(ears, nullptr);
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 heard = ears->transform().position();
    const engine::Vector3 seen = camera->transform().position();
    EXPECT_NEAR(heard.y, 0.0f, 0.5f) << "on the ground";
    const engine::Vector3 look = engine::Normalized(heard - seen);
    EXPECT_GT(glm::dot(look, camera->transform().forward()), 0.999f) << "straight ahead of the camera";
}

}  // namespace
