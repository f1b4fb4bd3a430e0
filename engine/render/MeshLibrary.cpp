// Named meshes and the primitive cache.
#include "engine/render/MeshLibrary.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
// Resolves meshes by registered name or primitive type. Registered names are searched first, so
// one of them can hide a primitive of the same name; the fallback compares the names of this list
// and goes through the cache, which builds a primitive on its first request.
constexpr PrimitiveType kPrimitives[] = {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder,
                                         PrimitiveType::Cube,   PrimitiveType::Plane,   PrimitiveType::Quad};
}

std::shared_ptr<Mesh> MeshLibrary::Primitive(PrimitiveType type) {
    // The enum value is the slot index; at() throws if it lies outside the six slots.
    auto& slot = primitives_.at(static_cast<std::size_t>(type));
    if (!slot) slot = MeshFactory::Create(type);
    return slot;
}

void MeshLibrary::Register(const std::string& name, std::shared_ptr<Mesh> mesh) {
    if (name.empty() || !mesh) {
        Log::Warning("MeshLibrary: refused to register " + std::string(mesh ? "a mesh without a name" : "no mesh") +
                     (name.empty() ? "" : " as '" + name + "'") + ".");
        return;
    }
    named_[name] = std::move(mesh);
}

std::shared_ptr<Mesh> MeshLibrary::Get(std::string_view name) {
    if (const auto found = named_.find(name); found != named_.end()) return found->second;
    for (const PrimitiveType type : kPrimitives) {
        if (MeshFactory::NameOf(type) == name) return Primitive(type);
    }
    Log::Warning("MeshLibrary: no mesh named '" + std::string(name) + "'.");
    return nullptr;
}

bool MeshLibrary::Contains(std::string_view name) const {
    // Same search order as Get, but it neither builds a primitive nor logs a miss.
    if (named_.contains(name)) return true;
    for (const PrimitiveType type : kPrimitives) {
        if (MeshFactory::NameOf(type) == name) return true;
    }
    return false;
}

}  // namespace engine
