// The meshes content refers to by name (the pad's normal and selected shapes, turret parts), and
// the shared primitives, each built once per engine and handed out to every filter that asks.
// One per engine: Engine::Current().Service<MeshLibrary>().
#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"

namespace engine {

class MeshLibrary {
public:
    // The shared primitive of its default size; the same mesh every time.
    std::shared_ptr<Mesh> Primitive(PrimitiveType type);

    // Makes the mesh findable by name, replacing an older one of that name. A null mesh or an
    // empty name is refused with a warning.
    void Register(const std::string& name, std::shared_ptr<Mesh> mesh);
    // The mesh of that name: a registered one, else a primitive's name ("Cube", "Sphere", ...),
    // else null with a warning naming it.
    std::shared_ptr<Mesh> Get(std::string_view name);
    bool Contains(std::string_view name) const;

private:
    std::array<std::shared_ptr<Mesh>, 6> primitives_;
    std::map<std::string, std::shared_ptr<Mesh>, std::less<>> named_;
};

}  // namespace engine
