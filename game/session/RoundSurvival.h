// The rounds counter of an end panel: counts up to the waves started in this session.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class RoundSurvival : public engine::Component {
public:
    engine::Ref<engine::Text> roundsText;

    engine::Routine AnimateText();

protected:
    void OnEnable() override { StartCoroutine(AnimateText()); }
};
