// The flat, ordered list of what to draw this frame, filled by RenderScene::Build and read by the
// window backend: opaque items first, grouped by queue, material and mesh (front to back within a
// group), then see-through items and texts by queue, sorting order, and distance (far first).
// Reused from frame to frame, it allocates nothing once it has grown to the scene's size.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "engine/render/DrawItem.h"

namespace engine {

class DrawList {
public:
    void Clear();
    void Reserve(std::size_t items) { items_.reserve(items); }
    void Add(const DrawItem& item) { items_.push_back(item); }
    // Puts the items in drawing order (deterministic for the same scene).
    void Sort();

    std::span<const DrawItem> items() const { return items_; }
    // After Sort: the opaque items, then the transparent ones.
    std::span<const DrawItem> opaque() const { return std::span(items_).first(opaqueCount_); }
    std::span<const DrawItem> transparent() const { return std::span(items_).subspan(opaqueCount_); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }

private:
    std::vector<DrawItem> items_;
    std::size_t opaqueCount_ = 0;
};

}  // namespace engine
