// The combination notifier: when two elemental statuses on a zombie join into a stronger effect,
// a small card shows the two ingredient icons, the result's icon and name, with sparkles tinted
// by element, for 5 seconds. The cards come from a small pool that grows when all are up.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace engine {
class Image;
class ParticleSystem;
}  // namespace engine
class ShowEffect;

class ShowEffectNotification : public engine::Component {
public:
    static inline engine::Ref<ShowEffectNotification> instance;

    // Picture names: [0..3] fire, ice, electricity and blue fire icons; [4..9] the results.
    std::array<std::string, 10> effectImages{};
    // Tints of the sparkles ([0..3]) and of the Ash result icon ([4]).
    std::array<engine::Color, 5> colors{engine::Color::white, engine::Color::white, engine::Color::white,
                                        engine::Color::white, engine::Color::white};
    engine::Ref<engine::Image> FirstEffectImage;
    engine::Ref<engine::Image> SecontEffectImage;
    engine::Ref<engine::Image> FinalEffectImage;
    engine::Ref<engine::ParticleSystem> firstParticleEffect;
    engine::Ref<engine::ParticleSystem> secontParticleEffect;
    engine::Ref<engine::ParticleSystem> finalParticleEffect;
    std::vector<engine::Ref<engine::GameObject>> idleBox;
    // Cards made when the scene starts; a full pool later grows by one.
    int idleCapacity = 3;
    const engine::Template* ShowEffectPrefab = nullptr;
    engine::Ref<ShowEffect> showEffect;

    // Shows a card for `effectName`. Element codes: 1 fire, 2 ice, 3 electricity, 4 blue fire;
    // result codes 1 to 6 (the zombies send 1 for Aqua Bomb, 2 for Lightnin Storm, Plasma and
    // Energy Bomb, 3 for Frost Fire, 6 for Ash). Other codes leave that slot of the card as it
    // was. With every card up, the request shows nothing and one card is added.
    void SetAnimation(std::string_view effectName, int firstElement, int secontElement, int finalEffect);

    // The first card of the pool that is not on show, or null.
    engine::GameObject* GetIdle() const;

protected:
    void Start() override;

private:
    void LoadIdle();
    engine::Routine HideCard(engine::Ref<engine::GameObject> card);
    void SetIngredient(int code, engine::Image* icon, engine::ParticleSystem* sparkles);
    void SetResult(int code);
};
