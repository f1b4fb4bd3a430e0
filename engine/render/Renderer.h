// What makes an object visible: the base of mesh renderers, line renderers, particle systems and
// 3D texts. It holds the materials, the shadow and sorting settings, and takes part in the draw
// list while it is enabled on an active object.
//
// Materials are shared: sharedMaterial() is the one every renderer using it shows. material()
// gives this renderer its own copy on first use (later calls return the same copy), so changing
// one zombie's or one pad's colour leaves the others alone.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderBounds.h"
#include "engine/render/DrawItem.h"
#include "engine/render/Material.h"

namespace engine {

class DrawList;
class RenderView;

class Renderer : public Component {
public:
    ~Renderer() override;

    bool castShadows = true;
    bool receiveShadows = true;
    // Among see-through things and texts of the same queue, higher orders draw later (on top)
    // [Limits: -32768..32767].
    int sortingOrder = 0;

    // The first material, shared with every renderer that uses it, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // One material per sub-mesh; a sub-mesh past the end uses the last one. An empty (null) slot
    // keeps its place, so the sub-meshes after it keep theirs; it draws in the error material.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

    // This renderer's own first material: a copy of the shared one made on first use and named
    // "<name> (Instance)"; with no first material, a new default one.
    Material& material();
    // Makes the material this renderer's own (no copy is made of it later). Null removes it.
    void SetMaterial(std::shared_ptr<Material> material);

    // Whether the last draw list built found this renderer in view.
    bool isVisible() const { return visible_; }
    // Box around what it draws now, in world space (zero size at its position when it draws nothing).
    RenderBounds bounds() const;
    // Creation order among renderers, for ties in the draw order.
    std::uint64_t serial() const { return serial_; }

protected:
    Renderer();

    void OnEnable() override;
    void OnDisable() override;

    // The box around what it draws, in world space; false when it has nothing to draw now.
    virtual bool WorldBounds(RenderBounds& out) const = 0;
    // Adds its draw items when it is in view; returns whether it was.
    virtual bool Gather(const RenderView& view, DrawList& out) = 0;

    // The material of a slot (or of the last slot, past the end), or null when there is none.
    const Material* MaterialAt(std::size_t slot) const;
    // An item with this renderer's common values; distance measured to the box centre.
    DrawItem MakeItem(DrawKind kind, const Material& material, const glm::mat4& localToWorld, const RenderView& view,
                      const RenderBounds& worldBounds) const;
    // True the first time for each warning kind, so a bad renderer is reported once, not per frame.
    bool FirstWarning(unsigned kind);

private:
    friend class RenderScene;

    std::vector<std::shared_ptr<Material>> materials_;
    bool firstIsInstance_ = false;
    bool visible_ = false;
    bool registered_ = false;
    std::size_t sceneSlot_ = 0;
    unsigned warned_ = 0;
    std::uint64_t serial_;
};

}  // namespace engine
