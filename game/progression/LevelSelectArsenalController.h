// Sits on the arsenal panel of the level select screen: closing the panel pushes the player's
// record, with the skills just bought, to the cloud.
#pragma once

#include "engine/core/Component.h"

class LevelSelectArsenalController : public engine::Component {
protected:
    void OnDisable() override;
};
