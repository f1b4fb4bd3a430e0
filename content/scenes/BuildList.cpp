// The build list.
#include "content/scenes/BuildList.h"

#include "content/Layers.h"
#include "content/scenes/CampaignEndScene.h"
#include "content/scenes/MainMenuScene.h"
#include "content/scenes/OperationScene.h"
#include "content/scenes/SurvivalScene.h"

namespace content {

// Pairs each build index with a scene name and a function; no scene is built here, only when its
// function is called. Layers are registered first. Survival entries bind their map file in a
// lambda, and their indices must stay within kFirstSurvivalScene to kLastSurvivalScene.
std::map<int, engine::SceneDefinition> MakeBuildList() {
    RegisterLayers();
    std::map<int, engine::SceneDefinition> list;
    list[kMainMenuScene] = {"MainMenu", BuildMainMenuScene};
    list[kOperationScene] = {"_scene_Operation", [] { BuildOperationScene(); }};
    list[kCampaignEndScene] = {"GameCompleted", BuildCampaignEndScene};
    list[4] = {"Level_Survival_01", [] { BuildSurvivalScene("survival_map_01.json"); }};
    list[5] = {"Level_Survival_02", [] { BuildSurvivalScene("survival_map_02.json"); }};
    list[6] = {"Level_Survival_03", [] { BuildSurvivalScene("survival_map_03.json"); }};
    return list;
}

}  // namespace content
