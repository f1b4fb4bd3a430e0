// Shared meshes and materials of the models made by code.
#include "content/art/ArtLibrary.h"

#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"

namespace content {

// Keeps generated art shared: meshes go through the current engine's MeshLibrary, materials
// through one table that lasts as long as the process. In both, the name is the whole key, so two
// different shapes or colours need two different names. `build` runs only when the name is
// missing, and its mesh is registered before it is returned. ShowModel puts the results on an
// object, and AddModelPart does the same for a new child.
std::shared_ptr<engine::Mesh> SharedMesh(const std::string& name,
                                         const std::function<std::shared_ptr<engine::Mesh>()>& build) {
    auto& library = engine::Engine::Current().Service<engine::MeshLibrary>();
    if (library.Contains(name)) return library.Get(name);
    std::shared_ptr<engine::Mesh> mesh = build();
    library.Register(name, mesh);
    return mesh;
}

std::shared_ptr<engine::Material> Paint(const std::string& name, const engine::Color& color) {
    static std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> paints;
    auto found = paints.find(name);
    // A hit ignores `color`: once "Concrete" has been made grey, asking for it in red still
    // returns the grey material.
    if (found != paints.end()) return found->second;
    auto material = std::make_shared<engine::Material>("Standard", name);
    material->SetColor(color);
    paints.emplace(name, material);
    return material;
}

void ShowModel(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh,
               std::vector<std::shared_ptr<engine::Material>> materials) {
    object.AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterials(std::move(materials));
}

engine::GameObject* AddModelPart(engine::Transform& parent, std::string name, const engine::Vector3& localPosition,
                                 std::shared_ptr<engine::Mesh> mesh,
                                 std::vector<std::shared_ptr<engine::Material>> materials) {
    engine::GameObject* part = engine::GameObject::Create(std::move(name), &parent);
    part->transform().SetLocalPosition(localPosition);
    ShowModel(*part, std::move(mesh), std::move(materials));
    return part;
}

}  // namespace content
