// The build list. Scenes that have no content yet are empty stages with their final names.
#include "content/scenes/BuildList.h"

#include <string>

#include "content/Layers.h"
#include "content/scenes/CampaignEndScene.h"
#include "content/scenes/OperationScene.h"
#include "content/scenes/SurvivalScene.h"
#include "engine/core/GameObject.h"

namespace content {
namespace {

engine::SceneDefinition EmptyStage(std::string name) {
    return engine::SceneDefinition{std::move(name), [] { engine::GameObject::Create("Main Camera")->SetTag("MainCamera"); }};
}

}  // namespace

std::map<int, engine::SceneDefinition> MakeBuildList() {
    RegisterLayers();
    std::map<int, engine::SceneDefinition> list;
    list[kMainMenuScene] = EmptyStage("MainMenu");
    list[kOperationScene] = {"_scene_Operation", [] { BuildOperationScene(); }};
    list[kCampaignEndScene] = {"GameCompleted", BuildCampaignEndScene};
    list[4] = {"Level_Survival_01", [] { BuildSurvivalScene("survival_map_01.json"); }};
    list[5] = {"Level_Survival_02", [] { BuildSurvivalScene("survival_map_02.json"); }};
    list[6] = {"Level_Survival_03", [] { BuildSurvivalScene("survival_map_03.json"); }};
    return list;
}

}  // namespace content
