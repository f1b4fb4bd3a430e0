// Small builders for what scenes are made of: a visible shape with a colour.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Color.h"
#include "engine/render/MeshFactory.h"

namespace engine {
class GameObject;
class Mesh;
class Transform;
}  // namespace engine

namespace content {

// Gives `object` a mesh and a plain material of `color`.
void AddLook(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color);
// A new child object with a primitive shape, placed and scaled in its parent's space.
engine::GameObject* AddShape(engine::Transform& parent, std::string name, engine::PrimitiveType shape,
                             const engine::Vector3& localPosition, const engine::Vector3& localScale,
                             const engine::Color& color);

}  // namespace content
