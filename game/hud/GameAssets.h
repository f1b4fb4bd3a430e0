// The game's asset holder: it carries the damage pop-up template (and the zombie templates) and
// is loaded on first use from the game's resource named "GameAssets".
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

class GameAssets : public engine::Component {
public:
    static inline engine::Ref<GameAssets> _Instance;
    // The resource "GameAssets": a template whose root carries a GameAssets component. Content
    // registers it; there is no other way to load it.
    static inline const engine::Template* Resource = nullptr;

    std::vector<const engine::Template*> Enemies;
    // One damage pop-up: a 3D text with a DamagePopUp component.
    const engine::Template* damagePopUp = nullptr;

    // The loaded asset holder. On first use (and again after its scene is gone) it builds the
    // resource and keeps its GameAssets component; null, with an error, when the resource is
    // missing or has no GameAssets on it.
    static GameAssets* Instance();
};
