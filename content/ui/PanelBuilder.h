// Small builders for the interface panels that scenes carry: placing a rectangle against its
// parent, making a child object, and turning an object into a screen canvas at the reference
// resolution the game's panels are laid out for.
#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace content {

// Anchors the object's rectangle at one point of its parent, with a position and a size in
// canvas units; adds the rectangle when the object has none.
engine::RectTransform& Layout(engine::GameObject& object, engine::Vector2 anchor, engine::Vector2 position,
                              engine::Vector2 size);
engine::GameObject& Child(const std::string& name, engine::GameObject& parent);
// A screen-space canvas scaled from 1280 x 720, drawn above canvases of lower sorting order.
void MakeScreenCanvas(engine::GameObject& object, int sortingOrder);

}  // namespace content
