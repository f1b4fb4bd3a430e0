// The XP flyer's pools, the launch of an effect towards the XP bar and its return to the pool.
#include "game/hud/AnimateXPandMoney.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/combat/ParticleToTarget.h"

namespace {

// Seconds of game time an XP effect flies before it goes back to the pool.
constexpr float kFlightSeconds = 2.0f;
// How many effects each pool gains when every XP effect is flying.
constexpr int kGrowth = 1;

engine::GameObject* FirstInactive(const std::vector<engine::Ref<engine::GameObject>>& pool) {
    for (const engine::Ref<engine::GameObject>& effect : pool)
        if (effect && !effect->activeSelf()) return effect.Get();
    return nullptr;
}

}  // namespace

void AnimateXPandMoney::Start() {
    if (instance) return;
    instance = this;
    EffectBox.clear();
    EffectBoxMoney.clear();
    LoadEffect();
}

void AnimateXPandMoney::LoadEffect() {
    Fill(effectPrefabs, EffectBox, "XP");
    Fill(effectPrefabsMoney, EffectBoxMoney, "money");
}

void AnimateXPandMoney::Fill(const engine::Template* prefab, std::vector<engine::Ref<engine::GameObject>>& pool,
                             const char* kind) {
    if (!prefab || !prefab->IsValid()) {
        if (!reportedMissingTemplate_) {
            engine::Log::Error(std::string("The XP flyer has no ") + kind +
                               " effect template; kills send no sparks of that kind.");
            reportedMissingTemplate_ = true;
        }
        return;
    }
    for (int i = 0; i < effectCapacity; ++i) {
        engine::GameObject* effect = engine::Instantiate(*prefab, effectLocation.Get());
        if (!effect) return;
        effect->SetActive(false);
        pool.emplace_back(effect);
    }
}

engine::GameObject* AnimateXPandMoney::GetEffectFromEffectBox() const { return FirstInactive(EffectBox); }

engine::GameObject* AnimateXPandMoney::GetEffectFromEffectBoxMoney() const { return FirstInactive(EffectBoxMoney); }

void AnimateXPandMoney::SetAnimateXP(const engine::Vector3& location) {
    engine::GameObject* effect = GetEffectFromEffectBox();
    if (!effect) {
        effectCapacity = kGrowth;
        LoadEffect();
        return;
    }
    effect->transform().SetPosition(location);
    effect->SetActive(true);
    if (auto* mover = effect->GetComponent<ParticleToTarget>()) mover->Target = targetPosition[1];
    StartCoroutine(AnimateXPClose(effect));
}

engine::Routine AnimateXPandMoney::AnimateXPClose(engine::Ref<engine::GameObject> effect) {
    co_await engine::WaitForSeconds(kFlightSeconds);
    if (effect) effect->SetActive(false);
}
