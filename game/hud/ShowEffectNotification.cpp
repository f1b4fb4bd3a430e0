// The combination cards: the pool, the icons and tints of each element and result, and the
// 5 seconds a card stays up.
#include "game/hud/ShowEffectNotification.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/ShowEffect.h"

namespace {

// Dresses pooled cards with the icons and tints of a combination and takes them down after a fixed
// time. Start makes the first cards; SetAnimation picks an inactive one, copies its widget
// references into this component's fields, lets SetIngredient and SetResult dress it from the two
// tables and switches it on. HideCard switches it off after the wait, which makes it free for
// GetIdle again. The widget fields therefore belong to the card dressed last, not to every card on
// show.
constexpr float kCardScale = 0.7f;
constexpr float kCardSeconds = 5.0f;

// Indices into effectImages and colors. The tables below are read at code minus 1, so the order of
// their rows fixes which code gets which look.
struct Look {
    std::size_t picture;
    std::size_t tint;
};

// Ingredient codes 1 to 4: their icon and the tint of their sparkles.
constexpr Look kIngredients[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}};
// Result codes 1 to 6: the result icon and the tint of the result's sparkles.
constexpr Look kResults[] = {{4, 1}, {5, 2}, {6, 3}, {7, 0}, {8, 1}, {9, 0}};
// The Ash result tints its own icon with this colour.
constexpr int kAshResult = 6;
constexpr std::size_t kAshIconTint = 4;

void SetSparkles(engine::ParticleSystem* sparkles, const engine::Color& colour) {
    if (sparkles) sparkles->main.startColor = engine::ParticleSystem::MinMaxColor(colour);
}

}  // namespace

void ShowEffectNotification::Start() {
    if (instance && instance.Get() != this) {
        engine::Log::Error("More than one ShowEffectNotification Script in Scene");
        return;
    }
    instance = this;
    idleBox.clear();
    LoadIdle();
}

// Appends idleCapacity cards, 3 at the start and 1 each time the pool runs out, and stops at the
// first that cannot be made.
void ShowEffectNotification::LoadIdle() {
    if (!ShowEffectPrefab || !ShowEffectPrefab->IsValid()) {
        engine::Log::Error("ShowEffectNotification has no combination card template; no cards are made.");
        return;
    }
    for (int i = 0; i < idleCapacity; ++i) {
        engine::GameObject* card = engine::Instantiate(*ShowEffectPrefab, &transform());
        if (!card) return;
        card->transform().SetLocalScale(engine::Vector3(kCardScale));
        card->SetActive(false);
        idleBox.emplace_back(card);
    }
}

engine::GameObject* ShowEffectNotification::GetIdle() const {
    for (const engine::Ref<engine::GameObject>& card : idleBox)
        if (card && !card->activeSelf()) return card.Get();
    return nullptr;
}

void ShowEffectNotification::SetAnimation(std::string_view effectName, int firstElement, int secontElement,
                                          int finalEffect) {
    if (!gameObject().activeInHierarchy()) {
        engine::Log::Warning("ShowEffectNotification is switched off; the \"" + std::string(effectName) +
                             "\" card is not shown.");
        return;
    }
    engine::GameObject* card = GetIdle();
    if (!card) {
        idleCapacity = 1;
        LoadIdle();
        return;
    }
    card->transform().SetLocalScale(engine::Vector3(kCardScale));
    showEffect = card->GetComponent<ShowEffect>();
    if (!showEffect) {
        engine::Log::Error("The combination card \"" + card->name() + "\" has no ShowEffect; the \"" +
                           std::string(effectName) + "\" card is not shown.");
        return;
    }
    if (showEffect->effectNameText) showEffect->effectNameText->text.assign(effectName);
    FirstEffectImage = showEffect->FirstEffectImage;
    SecontEffectImage = showEffect->SecontEffectImage;
    FinalEffectImage = showEffect->FinalEffectImage;
    firstParticleEffect = showEffect->firstParticleEffect;
    secontParticleEffect = showEffect->secontParticleEffect;
    finalParticleEffect = showEffect->finalParticleEffect;

    // A reused card may still have the Ash tint on its result icon, and SetResult sets a colour
    // only for Ash, so white comes first.
    if (FinalEffectImage) FinalEffectImage->color = engine::Color::white.ToVector4();

    if (FirstEffectImage) {
        // The sparkles scale with the icon's width: 96 gives a start size of 4.
        const float size = FirstEffectImage->rectTransform().rect().width / 24.0f;
        for (engine::ParticleSystem* sparkles :
             {firstParticleEffect.Get(), secontParticleEffect.Get(), finalParticleEffect.Get()})
            if (sparkles) sparkles->main.startSize = engine::ParticleSystem::MinMaxFloat(size);
    }

    SetIngredient(firstElement, FirstEffectImage.Get(), firstParticleEffect.Get());
    SetIngredient(secontElement, SecontEffectImage.Get(), secontParticleEffect.Get());
    SetResult(finalEffect);

    // Switched on last, so the card comes up with its icons, tints and sizes in place.
    card->SetActive(true);
    StartCoroutine(HideCard(card));
}

void ShowEffectNotification::SetIngredient(int code, engine::Image* icon, engine::ParticleSystem* sparkles) {
    if (code < 1 || code > static_cast<int>(std::size(kIngredients))) return;
    const Look& look = kIngredients[code - 1];
    if (icon) icon->sprite = effectImages[look.picture];
    SetSparkles(sparkles, colors[look.tint]);
}

// Code 6 reads row 5, {9, 0}: picture 9 with sparkles in colors[0], while the icon itself takes
// colors[4].
void ShowEffectNotification::SetResult(int code) {
    if (code < 1 || code > static_cast<int>(std::size(kResults))) return;
    const Look& look = kResults[code - 1];
    if (FinalEffectImage) {
        FinalEffectImage->sprite = effectImages[look.picture];
        if (code == kAshResult) FinalEffectImage->color = colors[kAshIconTint].ToVector4();
    }
    SetSparkles(finalParticleEffect.Get(), colors[look.tint]);
}

// Takes its own Ref by value, so each card on show has a separate wait; the Ref is tested
// afterwards because the card may be gone by then.
engine::Routine ShowEffectNotification::HideCard(engine::Ref<engine::GameObject> card) {
    co_await engine::WaitForSeconds(kCardSeconds);
    if (card) card->SetActive(false);
}
