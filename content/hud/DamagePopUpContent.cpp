// The damage numbers' look and the "GameAssets" resource that carries their template. (Apart
// from the banner's file: the engine's 3D text and canvas text each declare their own anchors.)
#include "content/hud/HudContent.h"

#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/hud/DamagePopUp.h"
#include "game/hud/GameAssets.h"

namespace content {
namespace {

void BuildDamagePopUp(engine::GameObject& root) {
    auto* text = root.AddComponent<engine::TextMesh>();
    text->anchor = engine::TextAnchor::MiddleCenter;
    text->alignment = engine::TextAlignment::Center;
    text->fontSize = 20;
    // A number starts at scale 0.04 and grows to about 0.3: at this size it peaks near 3 units tall,
    // which reads as about 20 pixels from the survival camera a hundred units away.
    text->characterSize = 5.0f;
    root.AddComponent<DamagePopUp>();
}

void BuildGameAssets(engine::GameObject& root) {
    root.AddComponent<GameAssets>()->damagePopUp = &DamagePopUpTemplate();
}

}  // namespace

const engine::Template& DamagePopUpTemplate() {
    static const engine::Template popUp("DamagePopUp", BuildDamagePopUp);
    return popUp;
}

const engine::Template& GameAssetsResource() {
    static const engine::Template resource("GameAssets", BuildGameAssets);
    return resource;
}

void PlaceDamagePopUps() {
    GameAssets::Resource = &GameAssetsResource();
    engine::GameObject* box = engine::GameObject::Create("DamagePopUpBox");
    // The scene's own number shows nothing; starting, it fills the pool and reads the setting.
    engine::Instantiate(DamagePopUpTemplate(), &box->transform());
}

}  // namespace content
