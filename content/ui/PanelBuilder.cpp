// Panel builders.
#include "content/ui/PanelBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace content {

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
    scaler->matchWidthOrHeight = 0.5f;
}

}  // namespace content
