// Renderer materials and the renderer's place in the render scene.
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderView.h"

namespace engine {

namespace {
// Ties a renderer to the render scene and manages its material slots. Enabling adds it to the
// scene's list and disabling or destroying takes it out; in between, the scene calls Gather, where
// a subclass builds its items with MaterialAt and MakeItem. The flag firstIsInstance_ records
// whether the first material already belongs to this renderer, so each setter has to update it
// along with the slots.
std::uint64_t NextRendererSerial() {
    static std::uint64_t next = 1;
    return next++;
}
}  // namespace

Renderer::Renderer() : serial_(NextRendererSerial()) {}

Renderer::~Renderer() {
    // Normally gone already (OnDisable); never leave a dangling entry behind.
    if (!registered_) return;
    // During shutdown the engine or the scene may be gone before this object, so both are looked
    // up in a way that allows for null.
    if (Engine* engine = Engine::TryCurrent())
        if (RenderScene* scene = engine->FindService<RenderScene>()) scene->Remove(this);
}

void Renderer::OnEnable() { Engine::Current().Service<RenderScene>().Add(this); }

void Renderer::OnDisable() {
    // The scene updates visible_ only for renderers in its list, so without this reset isVisible()
    // would keep its last answer while disabled.
    visible_ = false;
    if (RenderScene* scene = Engine::Current().FindService<RenderScene>()) scene->Remove(this);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_.front(); }

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        if (material) materials_.push_back(std::move(material));
    } else if (material || materials_.size() > 1) {
        // With several slots a null is stored rather than erased, since erasing would shift the
        // later sub-meshes onto the wrong materials. A lone slot set to null is cleared instead.
        materials_.front() = std::move(material);
    } else {
        materials_.clear();
    }
    firstIsInstance_ = false;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    firstIsInstance_ = false;
}

Material& Renderer::material() {
    // The null test comes before the flag: SetMaterial(null) on a renderer with several slots
    // leaves the flag set over an empty first slot.
    if (materials_.empty() || !materials_.front()) {
        auto made = std::make_shared<Material>("Standard", "Default-Material (Instance)");
        if (materials_.empty()) {
            materials_.push_back(std::move(made));
        } else {
            materials_.front() = std::move(made);
        }
        firstIsInstance_ = true;
    } else if (!firstIsInstance_) {
        // The copy replaces only this renderer's pointer; others holding the shared material keep
        // the unchanged one.
        auto copy = std::make_shared<Material>(*materials_.front());
        copy->name += " (Instance)";
        materials_.front() = std::move(copy);
        firstIsInstance_ = true;
    }
    return *materials_.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    SetSharedMaterial(std::move(material));
    // This must follow SetSharedMaterial, which resets the flag.
    firstIsInstance_ = !materials_.empty();
}

RenderBounds Renderer::bounds() const {
    RenderBounds box;
    if (!WorldBounds(box)) box = RenderBounds(transform().position(), vec3::zero);
    return box;
}

const Material* Renderer::MaterialAt(std::size_t slot) const {
    if (materials_.empty()) return nullptr;
    // With three materials, slot 5 gives index 2. The empty case has to return earlier, as size()
    // - 1 would wrap around.
    return materials_[std::min(slot, materials_.size() - 1)].get();
}

// The item keeps plain pointers to the material and this renderer, so both must outlive its use.
DrawItem Renderer::MakeItem(DrawKind kind, const Material& material, const glm::mat4& localToWorld,
                            const RenderView& view, const RenderBounds& worldBounds) const {
    DrawItem item;
    item.kind = kind;
    item.material = &material;
    item.renderQueue = material.renderQueue();
    item.transparent = material.isTransparent();
    item.sortingOrder = sortingOrder;
    // A broken position must not break the ordering of the whole list.
    const float distance = view.DistanceTo(worldBounds.center);
    item.distance = std::isfinite(distance) ? distance : 0.0f;
    item.renderer = this;
    item.localToWorld = localToWorld;
    item.rendererSerial = serial_;
    return item;
}

bool Renderer::FirstWarning(unsigned kind) {
    // Each kind owns one bit (kind 0 is 1, kind 1 is 2), so kinds must stay below the bit width of
    // unsigned.
    const unsigned bit = 1u << kind;
    if (warned_ & bit) return false;
    warned_ |= bit;
    return true;
}

}  // namespace engine
