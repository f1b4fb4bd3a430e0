// Developer controls: win the level, unlock every level, take money.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class AdminControl : public engine::Component {
public:
    static inline engine::Ref<AdminControl> Instance;

    // Wins the running level; only for a signed-in account.
    void NextLevel();
    void UnlockAllLevel();
    void TakeMoney();

protected:
    void Start() override;
};
