// Drawing order.
#include "engine/render/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {

// Orders the frame's items by splitting them into an opaque and a transparent range, then sorting
// each by its own tuple, compared left to right. opaqueCount_ marks the boundary, so Sort must run
// after the last Add and before opaque() or transparent() is read.
bool OpaqueBefore(const DrawItem& a, const DrawItem& b) {
    const auto key = [](const DrawItem& i) {
        return std::make_tuple(i.renderQueue, i.material->id(), i.mesh ? i.mesh->id() : 0u, i.subMesh, i.distance,
                               i.rendererSerial);
    };
    return key(a) < key(b);
}

bool TransparentBefore(const DrawItem& a, const DrawItem& b) {
    // Far items first: the negated distance sorts ascending.
    const auto key = [](const DrawItem& i) {
        return std::make_tuple(i.renderQueue, i.sortingOrder, -i.distance, i.rendererSerial, i.subMesh);
    };
    return key(a) < key(b);
}

}  // namespace

void DrawList::Clear() {
    items_.clear();
    opaqueCount_ = 0;
}

void DrawList::Sort() {
    // std::partition does not keep relative order, so the tie-breaks in both keys are what make
    // the result repeatable.
    const auto firstTransparent =
        std::partition(items_.begin(), items_.end(), [](const DrawItem& i) { return !i.transparent; });
    opaqueCount_ = static_cast<std::size_t>(firstTransparent - items_.begin());
    std::sort(items_.begin(), firstTransparent, OpaqueBefore);
    std::sort(firstTransparent, items_.end(), TransparentBefore);
}

}  // namespace engine
