// The session's money and the number of campaign waves started, shared by the whole scene.
#pragma once

#include "engine/core/Component.h"

class PlayerStats : public engine::Component {
public:
    static inline float Money = 0.0f;
    static inline int Rounds = 0;
    int startMoney = 300;

protected:
    void Start() override;
};
