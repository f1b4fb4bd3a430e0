// The damage numbers' pool, their look by damage size and their rise and fade.
#include "game/hud/DamagePopUp.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/TextMesh.h"
#include "game/hud/GameAssets.h"
#include "game/session/UpdateManager.h"

using UpdateManagerLibrary::MakeCallback;
using UpdateManagerLibrary::UpdateManager;

namespace {

// Damage numbers come from a shared static pool, where a switched-off object counts as free.
// Create takes the first free one, Setup gives it size, velocity and text, and switching it on
// subscribes it to the fixed update. EventFixedUpdate then moves and scales it until its timer
// runs out and switches it off, which unsubscribes it and frees it for reuse. The first component
// to start in a scene fills the pool.
constexpr int kSceneCapacity = 20;
constexpr int kGrowth = 2;
constexpr int kFontSize = 20;
constexpr int kBigHitFontGrowth = 10;
constexpr float kStartScale = 0.04f;
constexpr float kEffectStartScale = 0.1f;
constexpr float kSpeed = 5.0f;
constexpr float kSlowDown = 8.0f;
constexpr float kGrowPerSecond = 0.5f;
constexpr float kFadePerSecond = 2.0f;

// Big hits stand out: from this much damage the number starts at this scale.
struct BigHit {
    float damage;
    float scale;
};
// Ordered from the largest damage down, because Setup stops at the first entry the damage reaches;
// with 50 in front, a hit of 250 would get scale 0.3 instead of 1.
constexpr BigHit kBigHits[] = {{200.0f, 1.0f}, {100.0f, 0.8f}, {50.0f, 0.3f}};

}  // namespace

void DamagePopUp::Awake() { textMesh = GetComponent<engine::TextMesh>(); }

void DamagePopUp::OnEnable() {
    UpdateManager::SubscribeToFixedUpdate(MakeCallback<&DamagePopUp::EventFixedUpdate>(this));
}

void DamagePopUp::OnDisable() {
    UpdateManager::UnsubscribeFromFixedUpdate(MakeCallback<&DamagePopUp::EventFixedUpdate>(this));
}

void DamagePopUp::Start() {
    if (engine::GameObject* box = engine::GameObject::Find("DamagePopUpBox")) {
        boxLocation = &box->transform();
    } else {
        boxLocation.Reset();
    }
    // The pooled copies carry this component too, so the flag is cleared before the fill; a copy
    // that starts later finds it false and does not fill the pool again.
    if (LockLoadAmmo) {
        LockLoadAmmo = false;
        LoadImpactEffect();
    }
    disableDamageTextFromSetting = engine::PlayerPrefs::GetInt("DamageText") == 1;
}

void DamagePopUp::OnDestroy() {
    // Leaving the scene: the next game scene fills a fresh pool.
    LockLoadAmmo = true;
    damagePopUpBox.clear();
    // Create lowers this to 2 when the pool runs out, so the next first fill needs it back at 20.
    Capacity = kSceneCapacity;
}

void DamagePopUp::LoadImpactEffect() {
    GameAssets* assets = GameAssets::Instance();
    if (!assets) return;
    if (!assets->damagePopUp || !assets->damagePopUp->IsValid()) {
        engine::Log::Error("GameAssets has no damage pop-up template; no damage numbers are made.");
        return;
    }
    for (int i = 0; i < Capacity; ++i) {
        engine::GameObject* popUp = engine::Instantiate(*assets->damagePopUp, boxLocation.Get());
        if (!popUp) return;
        popUp->SetActive(false);
        damagePopUpBox.emplace_back(popUp);
    }
}

DamagePopUp* DamagePopUp::GetDamagePopUp() {
    for (const engine::Ref<engine::GameObject>& object : damagePopUpBox) {
        if (!object || object->activeSelf()) continue;
        if (DamagePopUp* popUp = object->GetComponent<DamagePopUp>()) return popUp;
    }
    return nullptr;
}

DamagePopUp* DamagePopUp::Create(const engine::Vector3& position, float damageAmount, const engine::Color& color,
                                 bool isEffect) {
    if (!disableDamageTextFromSetting) return nullptr;
    DamagePopUp* popUp = GetDamagePopUp();
    if (!popUp) {
        // With all 20 numbers on show, the 21st hit gets none, but the fill adds two for the hits
        // after it.
        Capacity = kGrowth;
        LoadImpactEffect();
        return nullptr;
    }
    popUp->transform().SetPositionAndRotation(position, engine::kIdentityRotation);
    popUp->Setup(damageAmount, color, isEffect);
    popUp->islock = true;
    popUp->gameObject().SetActive(true);
    return popUp;
}

void DamagePopUp::Setup(float damageAmount, const engine::Color& color, bool isEffect) {
    int fontSize = kFontSize;
    engine::Transform& body = transform();
    body.SetLocalScale(engine::Vector3(kStartScale));
    disappearTimer = DISAPPEAR_TIMER_MAX;
    shortingOrder += 1;
    if (isEffect) {
        body.SetLocalScale(engine::Vector3(kEffectStartScale));
        moveVector = engine::Vector3(-0.5f, 2.0f, 0.0f) * kSpeed;
    } else {
        moveVector = engine::Vector3(0.5f, 1.3f, 0.0f) * kSpeed;
    }
    // A big hit replaces either starting scale but keeps the velocity chosen above. Damage 120
    // misses 200 and meets 100, so it starts at scale 0.8 with font size 30.
    for (const BigHit& hit : kBigHits) {
        if (damageAmount >= hit.damage) {
            body.SetLocalScale(engine::Vector3(hit.scale));
            fontSize += kBigHitFontGrowth;
            break;
        }
    }
    if (textMesh) {
        textMesh->text = engine::TextFormat::General(damageAmount);
        textMesh->color = color;
        textMesh->fontSize = fontSize;
        textMesh->sortingOrder = shortingOrder;
    }
}

void DamagePopUp::EventFixedUpdate() {
    if (!islock) return;
    const float step = engine::Time::deltaTime();
    engine::Transform& body = transform();
    body.SetPosition(body.position() + moveVector * step);
    // The loss is proportional to the speed, so the number shoots off and then drifts: a step of
    // 0.02 s takes away 16% of the velocity.
    moveVector -= moveVector * kSlowDown * step;
    const engine::Vector3 growth = engine::Vector3(1.0f) * kGrowPerSecond * step;
    // Grows while more than half of the time is left, then shrinks at the same rate: a start of
    // 0.04 peaks near 0.29 and ends near 0.04.
    body.SetLocalScale(disappearTimer > DISAPPEAR_TIMER_MAX * 0.5f ? body.localScale() + growth
                                                                   : body.localScale() - growth);
    disappearTimer -= step;
    if (disappearTimer < 0.0f) {
        textColor.a -= kFadePerSecond * step;
        if (textMesh) textMesh->color = textColor;
        islock = false;
        gameObject().SetActive(false);
    }
}
