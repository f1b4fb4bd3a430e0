// A combination card: the widgets that show two element icons joining into a stronger effect,
// the result's icon and name, and their sparkles. The card animates itself when it comes up.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Image;
class ParticleSystem;
class Text;
}  // namespace engine

class ShowEffect : public engine::Component {
public:
    engine::Ref<engine::Text> effectNameText;
    engine::Ref<engine::Image> FirstEffectImage;
    engine::Ref<engine::Image> SecontEffectImage;
    engine::Ref<engine::Image> FinalEffectImage;
    engine::Ref<engine::ParticleSystem> firstParticleEffect;
    engine::Ref<engine::ParticleSystem> secontParticleEffect;
    engine::Ref<engine::ParticleSystem> finalParticleEffect;
    engine::Ref<engine::Animator> animator;
};
