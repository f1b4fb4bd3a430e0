// Small interface scenes for the UI tests: a canvas, and elements on it placed by centre and size.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

inline engine::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    auto* canvas = engine::GameObject::Create(name)->AddComponent<engine::Canvas>();
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// An element anchored at its parent's centre, offset by `center` (canvas units from it).
inline engine::GameObject* MakeElement(const std::string& name, engine::Transform& parent,
                                       engine::Vector2 center, engine::Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, &parent);
    auto* rect = object->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = center;
    rect->sizeDelta = size;
    return object;
}

// An element with an image face and a control of type W on it.
template <class W>
W* MakeWidget(const std::string& name, engine::Transform& parent, engine::Vector2 center,
              engine::Vector2 size = {200.0f, 80.0f}) {
    engine::GameObject* object = MakeElement(name, parent, center, size);
    object->AddComponent<engine::Image>();
    return object->AddComponent<W>();
}

inline engine::Vector2 CenterOf(const engine::Component& widget) {
    return widget.GetComponent<engine::RectTransform>()->screenRect().center();
}

}  // namespace uitest
