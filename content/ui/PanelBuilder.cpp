// Panel builders.
#include "content/ui/PanelBuilder.h"

#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

// Builds interface objects in layers, from a bare child up to a captioned button. Child makes the
// object, Layout gives it a rectangle and Background an image; Panel runs the three in that order,
// and InfoPanel and MakeButton adapt its result. Layout reuses a rectangle that is already there,
// whereas Background and MakeScreenCanvas add components without looking for existing ones, so
// call those once per object. Layout puts both anchors on the same point, which makes sizeDelta
// the full size of the rectangle.
engine::RectTransform& Layout(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) rect = object.AddComponent<engine::RectTransform>();
    rect->anchorMin = anchor;
    rect->anchorMax = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return *rect;
}

engine::GameObject& Child(const std::string& name, engine::GameObject& parent) {
    return *engine::GameObject::Create(name, &parent.transform());
}

void MakeScreenCanvas(engine::GameObject& object, int sortingOrder) {
    auto* canvas = object.AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = object.AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1280.0f, 720.0f};
    // Weighs the screen's width and height equally, so neither alone sets the scale on shapes
    // other than 16:9.
    scaler->matchWidthOrHeight = 0.5f;
}

engine::Image& Background(engine::GameObject& object, const engine::Color& color) {
    auto* image = object.AddComponent<engine::Image>();
    image->color = color.ToVector4();
    return *image;
}

engine::GameObject& Panel(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                          engine::Vector2 position, engine::Vector2 size, const engine::Color& color) {
    engine::GameObject& object = Child(name, parent);
    Layout(object, anchor, position, size);
    Background(object, color);
    return object;
}

engine::GameObject& InfoPanel(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                              engine::Vector2 position, engine::Vector2 size, const engine::Color& color) {
    engine::GameObject& object = Panel(name, parent, anchor, position, size, color);
    // Panel has just added the image, so this lookup needs no null check.
    object.GetComponent<engine::Image>()->raycastTarget = false;
    return object;
}

engine::GameObject& ScreenCover(const std::string& name, engine::GameObject& parent, const engine::Color& color) {
    engine::GameObject& object = Child(name, parent);
    engine::RectTransform& rect = Layout(object, kCentre, {0.0f, 0.0f}, {0.0f, 0.0f});
    // Layout puts both anchors on one point, so they can be spread to the corners only after it.
    // The zero size then means no difference from the parent: under a 1280 x 720 parent the cover
    // is 1280 x 720 too, and it follows when the parent changes size.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    Background(object, color);
    return object;
}

engine::Text* Label(const std::string& name, engine::GameObject& parent, engine::Vector2 position,
                    engine::Vector2 size, int fontSize, const std::string& text, engine::Vector2 anchor) {
    engine::GameObject& object = Child(name, parent);
    Layout(object, anchor, position, size);
    auto* label = object.AddComponent<engine::Text>();
    label->fontSize = fontSize;
    label->alignment = engine::TextAnchor::MiddleCenter;
    label->text = text;
    return label;
}

engine::Button& MakeButton(const std::string& name, engine::GameObject& parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const engine::Color& color,
                           const std::string& caption, int fontSize) {
    engine::GameObject& object = Panel(name, parent, anchor, position, size, color);
    // The caption takes the button's own size around its centre, so a 200 x 60 button gets a 200 x
    // 60 label. An empty caption creates no child at all, and fontSize then has no effect.
    if (!caption.empty()) Label("Caption", object, {0.0f, 0.0f}, size, fontSize, caption);
    return *object.AddComponent<engine::Button>();
}

std::shared_ptr<const engine::AnimatorController> OpenCloseAnimations(const std::string& openParameter,
                                                                     const std::string& closeParameter,
                                                                     float seconds) {
    using engine::AnimatorConditionMode;
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddParameter(openParameter, engine::AnimatorParameterType::Bool);
    controller->AddParameter(closeParameter, engine::AnimatorParameterType::Bool);
    controller->AddState("Closed", seconds);
    controller->AddState("Open", seconds);
    // Each transition tests only its own parameter, and nothing here lowers one when the other is
    // raised. With both true, each state has an open way to the other, so whoever drives the panel
    // must lower one parameter on raising the other.
    controller->AddTransition({"Closed", "Open", {{AnimatorConditionMode::If, openParameter}}});
    controller->AddTransition({"Open", "Closed", {{AnimatorConditionMode::If, closeParameter}}});
    // The controller is const from here on, so several panels can share it without one changing it
    // for the rest.
    return controller;
}

}  // namespace content
