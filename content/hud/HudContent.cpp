// The notification banner and the combination cards: their layout, colours and icons.
#include "content/hud/HudContent.h"

#include "content/hud/NotificationBannerLook.h"

#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "content/art/EffectIcons.h"
#include "content/ui/PanelBuilder.h"
#include "content/ui/SortingOrders.h"
#include "game/hud/Notification.h"
#include "game/hud/ShowEffect.h"
#include "game/hud/ShowEffectNotification.h"

namespace content {
namespace {

using engine::Color;
using engine::GameObject;

// This colour is used twice: as the panel's starting background, and as entry 0 of the
// notification's colour list, with the warning colour as entry 1. Keep that order when adding
// colours.
constexpr Color kBannerNormal{0.10f, 0.12f, 0.16f, 0.85f};
constexpr Color kBannerWarning{0.70f, 0.12f, 0.10f, 0.90f};
// Sparkle tints: fire, ice, electricity, blue fire; and the Ash result icon.
constexpr Color kElementTints[5] = {{1.00f, 0.45f, 0.10f}, {0.55f, 0.85f, 1.00f}, {1.00f, 0.95f, 0.35f},
                                    {0.25f, 0.45f, 1.00f}, {0.45f, 0.42f, 0.40f}};
// By the card's codes: the four elements, then the results. Lightning Storm, Plasma and Energy
// Bomb share result 2, Frost Fire is result 3 and Ash result 6; results 4 and 5 are not sent.
constexpr const char* kEffectPictures[10] = {
    "icon_fire",   "icon_ice",         "icon_electricity", "icon_bluefire", "icon_aqua",
    "icon_lightning_storm", "icon_frostfire", "icon_plasma", "icon_energy", "icon_ash"};
// Canvas units. Icon centres stand 70 apart, so 48 leaves gaps of 22, and the outer icons end 94
// from the middle of a card that reaches 110 to each side.
constexpr float kIconSize = 48.0f;

// The controller is built on the first call and then shared, so a later banner reuses it.
std::shared_ptr<const engine::AnimatorController> BannerAnimations() {
    static const auto controller = OpenCloseAnimations("isOpen", "isClose", 0.3f);
    return controller;
}

// The system is a child of the icon, so it follows the icon's place and scale. At 25 particles a
// second living at most 0.8 s, about 20 are alive at once, well under the cap of 40. No colour is
// set here; the element tints go to the notifier instead.
engine::ParticleSystem* Sparkles(GameObject& icon) {
    GameObject& holder = Child("Sparkles", icon);
    auto* sparkles = holder.AddComponent<engine::ParticleSystem>();
    sparkles->main.duration = 1.0f;
    sparkles->main.startLifetime = engine::ParticleSystem::MinMaxFloat(0.4f, 0.8f);
    sparkles->main.startSpeed = 1.5f;
    sparkles->main.maxParticles = 40;
    sparkles->emission.rateOverTime = 25.0f;
    sparkles->shape.shapeType = engine::ParticleSystem::ShapeType::Sphere;
    sparkles->shape.radius = 0.5f;
    return sparkles;
}

// The image starts without a picture. It ignores taps, so a card does not block what lies under
// it, and keeps its aspect, so a picture that is not square is not stretched. The 8 units of lift
// leave room for the name below.
engine::Image* Icon(const std::string& name, GameObject& card, float x) {
    GameObject& object = Child(name, card);
    Layout(object, kCentre, {x, 8.0f}, {kIconSize, kIconSize});
    auto* image = object.AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

void BuildCard(GameObject& root) {
    Layout(root, {1.0f, 0.5f}, {-120.0f, 0.0f}, {220.0f, 96.0f});
    Background(root, Color{0.08f, 0.08f, 0.10f, 0.80f}).raycastTarget = false;
    auto* card = root.AddComponent<ShowEffect>();

    card->FirstEffectImage = Icon("FirstEffect", root, -70.0f);
    card->SecontEffectImage = Icon("SecondEffect", root, 0.0f);
    card->FinalEffectImage = Icon("FinalEffect", root, 70.0f);
    // The sparkles are parented through the image fields, so the three icons must be assigned
    // before these lines.
    card->firstParticleEffect = Sparkles(card->FirstEffectImage->gameObject());
    card->secontParticleEffect = Sparkles(card->SecontEffectImage->gameObject());
    card->finalParticleEffect = Sparkles(card->FinalEffectImage->gameObject());

    // The name sits along the bottom edge of the card, under its icons.
    card->effectNameText = Label("EffectName", root, {0.0f, 14.0f}, {200.0f, 22.0f}, 16, {}, {0.5f, 0.0f});
}

void PlaceBanner(GameObject& canvas) {
    GameObject& banner =
        InfoPanel("Notification", canvas, {0.5f, 1.0f}, {0.0f, -60.0f}, {520.0f, 56.0f}, kBannerNormal);
    // The panel already carries its image; the notification gets this same one, so that a colour
    // change shows on the banner itself.
    auto* background = banner.GetComponent<engine::Image>();
    auto* animator = banner.AddComponent<engine::Animator>();
    animator->SetController(BannerAnimations());
    auto* look = banner.AddComponent<NotificationBannerLook>();
    // The look and the notification below share one animator, so both work from the same open and
    // close state.
    look->animator = animator;
    banner.transform().SetLocalScale(engine::Vector3(0.0f));  // closed until the first text

    engine::Text* text = Label("NotificationText", banner, {0.0f, 0.0f}, {500.0f, 48.0f}, 22);

    auto* notification = banner.AddComponent<Notification>();
    notification->notificationText = text;
    notification->animator = animator;
    notification->image = background;
    notification->colors = {kBannerNormal, kBannerWarning};
}

void PlaceCombinationNotifier(GameObject& canvas) {
    GameObject& holder = Child("ShowEffectNotification", canvas);
    // Inside the right edge, so the whole card shows.
    Layout(holder, {1.0f, 0.5f}, {-120.0f, 0.0f}, {240.0f, 320.0f});
    auto* notifier = holder.AddComponent<ShowEffectNotification>();
    // Both loops run to the size of the notifier's own arrays, so the tables above must hold at
    // least as many entries: 10 pictures and 5 tints. Enlarging an array without its table would
    // read past the table's end.
    for (std::size_t i = 0; i < notifier->effectImages.size(); ++i) notifier->effectImages[i] = kEffectPictures[i];
    for (std::size_t i = 0; i < notifier->colors.size(); ++i) notifier->colors[i] = kElementTints[i];
    notifier->idleCapacity = 3;
    // Keeping the address is sound because the template is a function-local static that lives
    // until the program ends.
    notifier->ShowEffectPrefab = &CombinationCard();
    RegisterEffectIcons();
}

}  // namespace

const engine::Template& CombinationCard() {
    static const engine::Template card("ShowEffect", BuildCard);
    return card;
}

// Each call creates another canvas, so call it once per scene.
void PlaceNotifications() {
    GameObject* canvasObject = GameObject::Create("NotificationCanvas");
    MakeScreenCanvas(*canvasObject, kHudFeedbackSortingOrder);
    PlaceBanner(*canvasObject);
    PlaceCombinationNotifier(*canvasObject);
}

}  // namespace content
