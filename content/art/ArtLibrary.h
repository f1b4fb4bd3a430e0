// Where the models made by code are kept: each mesh is built once per engine and registered in
// its MeshLibrary by name; each colour is one shared material, so every zombie or turret of a
// kind is drawn with the same few meshes and materials.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

namespace content {

// The registered mesh of that name, built by `build` the first time this engine asks for it.
std::shared_ptr<engine::Mesh> SharedMesh(const std::string& name,
                                         const std::function<std::shared_ptr<engine::Mesh>()>& build);

// The one material of that name, made with `color` the first time it is asked for. Shared by
// everything painted with it: the game changes colours only through a renderer's own copy.
std::shared_ptr<engine::Material> Paint(const std::string& name, const engine::Color& color);

// Gives `object` the mesh, one material per sub-mesh.
void ShowModel(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
               std::vector<std::shared_ptr<engine::Material>> materials);
// A new child that shows the mesh, placed in its parent's space.
engine::GameObject* AddModelPart(engine::Transform& parent, std::string name, const engine::Vector3& localPosition,
                                 std::shared_ptr<engine::Mesh> mesh,
                                 std::vector<std::shared_ptr<engine::Material>> materials);

}  // namespace content
