// Line points and line draw items.
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"
#include "engine/render/WorldMatrix.h"

namespace engine {

namespace {
// Keeps a line's points and turns them into a draw item for a view. Calls that break a limit log
// an error and leave the stored points as they were. Gather picks the points' matrix, has
// BoundsFor compute a world box with it, and adds a Line item with that same matrix only if the
// box meets the view. WorldBounds goes through the same box computation, so the two agree.
enum Warning : unsigned { kNoMaterial };
}

// A new line runs one unit forward from the origin, as engines usually start one.
LineRenderer::LineRenderer() : positions_{vec3::zero, vec3::forward} {}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0 || count > kMaxPositions) {
        Log::Error("LineRenderer on '" + name() + "': position count " + std::to_string(count) + " is outside 0.." +
                   std::to_string(kMaxPositions) + "; kept " + std::to_string(positionCount()) + ".");
        return;
    }
    // Growing keeps the existing points and shrinking drops them from the end. The check above
    // must come first, as a negative count would become a huge size_t.
    positions_.resize(static_cast<std::size_t>(count), vec3::zero);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '" + name() + "': SetPosition index " + std::to_string(index) +
                   " is outside 0.." + std::to_string(positionCount() - 1) + "; ignored.");
        return;
    }
    positions_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer on '" + name() + "': GetPosition index " + std::to_string(index) +
                   " is outside 0.." + std::to_string(positionCount() - 1) + ".");
        return vec3::zero;
    }
    return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
    // Compared as size_t, so an oversized span is caught before its length is ever narrowed to
    // int.
    if (positions.size() > static_cast<std::size_t>(kMaxPositions)) {
        Log::Error("LineRenderer on '" + name() + "': " + std::to_string(positions.size()) +
                   " positions are more than " + std::to_string(kMaxPositions) + "; kept the old ones.");
        return;
    }
    positions_.assign(positions.begin(), positions.end());
}

int LineRenderer::GetPositions(Vector3* buffer, int capacity) const {
    if (!buffer || capacity <= 0) return 0;
    // With capacity 10 and 3 points, 3 are copied and the rest of the buffer is left untouched.
    const int count = std::min(capacity, positionCount());
    std::copy_n(positions_.begin(), count, buffer);
    return count;
}

glm::mat4 LineRenderer::PointsToWorld() const {
    return useWorldSpace ? glm::mat4(1.0f) : LocalToWorldMatrix(transform());
}

bool LineRenderer::BoundsFor(const glm::mat4& toWorld, RenderBounds& out) const {
    // Fewer than two points make no segment: out stays unset and Gather adds nothing.
    if (positions_.size() < 2) return false;
    Vector3 low = positions_.front();
    Vector3 high = low;
    for (const Vector3& p : positions_) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    RenderBounds box = RenderBounds::FromMinMax(low, high);
    // The width goes linearly between the ends, so the wider end covers the whole band; abs keeps
    // a negative width from shrinking the box. Expanding before the transform sends the margin
    // through toWorld too.
    box.Expand(std::max(std::abs(startWidth), std::abs(endWidth)));
    out = box.Transformed(toWorld);
    return true;
}

bool LineRenderer::WorldBounds(RenderBounds& out) const { return BoundsFor(PointsToWorld(), out); }

bool LineRenderer::Gather(const RenderView& view, DrawList& out) {
    const glm::mat4 toWorld = PointsToWorld();
    RenderBounds box;
    // The order matters: BoundsFor must fill box before Intersects reads it.
    if (!BoundsFor(toWorld, box) || !view.Intersects(box)) return false;
    const Material* material = MaterialAt(0);
    if (!material && FirstWarning(kNoMaterial))
        Log::Warning("LineRenderer on '" + name() + "' has no material; drawn with the error material.");
    // An item needs a material even when none is set, because the opaque sort reads its id without
    // a null check.
    out.Add(MakeItem(DrawKind::Line, material ? *material : Material::ErrorMaterial(), toWorld, view, box));
    return true;
}

}  // namespace engine
