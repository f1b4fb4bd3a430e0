// The money pop's layout, colours and open and close, and the XP flyer's spark effects.
#include "content/hud/MoneyXpContent.h"

#include <algorithm>
#include <memory>

#include "content/ui/PanelBuilder.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/ParticleToTarget.h"
#include "game/hud/AnimateMoney.h"
#include "game/hud/AnimateXPandMoney.h"
#include "game/session/UpdateManager.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;
using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

constexpr Color kGainBackground{0.12f, 0.55f, 0.22f, 0.90f};
constexpr Color kSpendBackground{0.70f, 0.14f, 0.12f, 0.90f};
constexpr Color kXPSparks{0.35f, 0.75f, 1.00f};
constexpr Color kMoneySparks{1.00f, 0.82f, 0.25f};
// Seconds of game time the box takes to grow in or shrink away.
constexpr float kOpenCloseSeconds = 0.2f;

// Grows the money pop in while its animator says open and shrinks it away when it says closed,
// so an idle box takes no room on the screen.
class MoneyPopLook : public engine::Component {
public:
    engine::Ref<engine::Animator> animator;

    void EventUpdate() {
        if (!animator) return;
        const bool open = animator->GetBool("isAnimate") && !animator->GetBool("isClose");
        const float target = open ? 1.0f : 0.0f;
        const float step = engine::Time::deltaTime() / kOpenCloseSeconds;
        const float now = transform().localScale().x;
        const float next = now < target ? std::min(target, now + step) : std::max(target, now - step);
        transform().SetLocalScale(engine::Vector3(next));
    }

protected:
    void OnEnable() override { UpdateManager::SubscribeToUpdate(MakeCallback<&MoneyPopLook::EventUpdate>(this)); }
    void OnDisable() override {
        UpdateManager::UnsubscribeFromUpdate(MakeCallback<&MoneyPopLook::EventUpdate>(this));
    }
};

std::shared_ptr<const engine::AnimatorController> MoneyPopAnimations() {
    static const auto controller = OpenCloseAnimations("isAnimate", "isClose", kOpenCloseSeconds);
    return controller;
}

// A short burst of sparks that a ParticleToTarget pulls onto its target over their lifetime.
void BuildSparks(GameObject& root, const Color& colour) {
    auto* sparks = root.AddComponent<engine::ParticleSystem>();
    sparks->main.duration = 0.5f;
    sparks->main.loop = false;
    sparks->main.startLifetime = engine::ParticleSystem::MinMaxFloat(1.2f, 1.8f);
    sparks->main.startSpeed = engine::ParticleSystem::MinMaxFloat(20.0f, 60.0f);
    sparks->main.startSize = engine::ParticleSystem::MinMaxFloat(6.0f, 12.0f);
    sparks->main.startColor = engine::ParticleSystem::MinMaxColor(colour, Color::white);
    sparks->main.maxParticles = 24;
    sparks->emission.rateOverTime = 0.0f;
    sparks->emission.bursts = {engine::ParticleSystem::Burst{0.0f, 16, 1, 0.01f}};
    sparks->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    sparks->shape.radius = 8.0f;
    root.AddComponent<ParticleToTarget>()->system = sparks;
}

}  // namespace

const engine::Template& XPEffectTemplate() {
    static const engine::Template effect("XPEffect", [](GameObject& root) { BuildSparks(root, kXPSparks); });
    return effect;
}

const engine::Template& MoneyEffectTemplate() {
    static const engine::Template effect("MoneyEffect", [](GameObject& root) { BuildSparks(root, kMoneySparks); });
    return effect;
}

void PlaceMoneyPop(GameObject& hudCanvas) {
    // Beside the money counter, where it covers no other counter.
    GameObject& box = InfoPanel("AnimateMoney", hudCanvas, {0.0f, 1.0f}, {420.0f, -45.0f}, {170.0f, 44.0f},
                                kGainBackground);
    auto* background = box.GetComponent<engine::Image>();
    auto* animator = box.AddComponent<engine::Animator>();
    animator->SetController(MoneyPopAnimations());
    box.AddComponent<MoneyPopLook>()->animator = animator;
    box.transform().SetLocalScale(engine::Vector3(0.0f));  // closed until money moves

    engine::Text* text = Label("MoneyText", box, {0.0f, 0.0f}, {160.0f, 40.0f}, 24);

    auto* pop = box.AddComponent<AnimateMoney>();
    pop->animateMoney = animator;
    pop->MoneyText = text;
    pop->bg_image = background;
    pop->colors = {kGainBackground, kSpendBackground};
}

void PlaceXPFlyer(GameObject& hudCanvas, engine::Transform* xpBarTarget) {
    GameObject& holder = Child("AnimateXPandMoney", hudCanvas);
    GameObject& pool = Child("EffectLocation", holder);
    auto* flyer = holder.AddComponent<AnimateXPandMoney>();
    flyer->effectPrefabs = &XPEffectTemplate();
    flyer->effectPrefabsMoney = &MoneyEffectTemplate();
    flyer->effectLocation = &pool.transform();
    flyer->targetPosition[1] = xpBarTarget;
}

}  // namespace content
