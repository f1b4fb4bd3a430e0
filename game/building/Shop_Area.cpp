// Closing the shop panel 1.5 s into the scene and switching its animation on.
#include "game/building/Shop_Area.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"

void Shop_Area::Awake() {
    if (!animator) animator = GetComponent<engine::Animator>();
    if (animator) animator->SetEnabled(false);
}

void Shop_Area::Start() { StartCoroutine(EnableAnimator()); }

engine::Routine Shop_Area::EnableAnimator() {
    co_await engine::WaitForSeconds(1.5f);
    // The animator is switched on first: closing the panel ends this routine.
    if (animator) animator->SetEnabled(true);
    gameObject().SetActive(false);
}
