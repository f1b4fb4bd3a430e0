// Shape builders.
#include "content/map/Props.h"

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/core/Engine.h"

namespace content {

// Makes objects visible by giving them a mesh filter, a mesh renderer and a coloured material,
// with AddShape creating the object first and then calling AddLook.
void AddLook(engine::GameObject& object, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color) {
    object.AddComponent<engine::MeshFilter>()->SetMesh(std::move(mesh));
    // A new material is made on each call and named after the object, so recolouring one object
    // leaves others with the same mesh alone.
    auto material = std::make_shared<engine::Material>("Standard", object.name());
    material->SetColor(color);
    object.AddComponent<engine::MeshRenderer>()->SetSharedMaterial(std::move(material));
}

engine::GameObject* AddShape(engine::Transform& parent, std::string name, engine::PrimitiveType shape,
                             const engine::Vector3& localPosition, const engine::Vector3& localScale,
                             const engine::Color& color) {
    engine::GameObject* object = engine::GameObject::Create(std::move(name), &parent);
    // Local values: a scaled or turned parent carries the shape along with it.
    object->transform().SetLocalPosition(localPosition);
    object->transform().SetLocalScale(localScale);
    AddLook(*object, engine::Engine::Current().Service<engine::MeshLibrary>().Primitive(shape), color);
    return object;
}

}  // namespace content
