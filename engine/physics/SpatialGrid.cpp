// Laying out the grid cells.
#include "engine/physics/SpatialGrid.h"

#include <algorithm>

namespace engine {
namespace {
constexpr std::uint32_t kNowhere = ~0u;
}  // namespace

SpatialGrid::SpatialGrid(float cellSize) : cellSize_(cellSize), layoutCellSize_(cellSize), inverseCellSize_(1.0f / cellSize) {}

void SpatialGrid::Clear() {
    added_.clear();
    addedBounds_.clear();
    addedFiled_.clear();
    anyFiled_ = false;
    oversized_.clear();
    cells_.clear();
    location_.clear();
    hasCells_ = false;
}

void SpatialGrid::Add(const Entry& entry, const Bounds& bounds) {
    added_.push_back(entry);
    // Entries wider than a few cells of the asked size go on the oversized list; the others set the
    // region the cells cover.
    const float widest = cellSize_ * static_cast<float>(kMaxSpanCells);
    if (bounds.max.x - bounds.min.x > widest || bounds.max.z - bounds.min.z > widest) {
        addedFiled_.push_back(kNowhere);
        return;
    }
    addedFiled_.push_back(static_cast<std::uint32_t>(addedBounds_.size()));
    addedBounds_.push_back(bounds);
    if (anyFiled_) {
        extent_.Encapsulate(bounds);
    } else {
        extent_ = bounds;
        anyFiled_ = true;
    }
}

void SpatialGrid::Disable(std::uint32_t rank) {
    if (rank >= location_.size()) return;
    const std::uint32_t place = location_[rank];
    if (place == kNowhere) return;
    Entry& entry = (place & 1u) ? oversized_[place >> 1] : cells_[place >> 1];
    entry.layerBit = 0;
}

bool SpatialGrid::CellRangeOf(const Bounds& area, int& x0, int& x1, int& z0, int& z1) const {
    if (!hasCells_ || area.max.x < extent_.min.x || area.min.x > extent_.max.x || area.max.z < extent_.min.z ||
        area.min.z > extent_.max.z)
        return false;
    // Entries are filed by their low corner: widen the range towards the low side by the widest reach.
    x0 = std::max(0, CellX(area.min.x) - spanX_);
    z0 = std::max(0, CellZ(area.min.z) - spanZ_);
    x1 = CellX(area.max.x);
    z1 = CellZ(area.max.z);
    return true;
}

void SpatialGrid::Build() {
    location_.assign(added_.size(), kNowhere);
    for (std::size_t i = 0; i < added_.size(); ++i) {
        if (addedFiled_[i] != kNowhere) continue;
        location_[i] = static_cast<std::uint32_t>(oversized_.size()) * 2u + 1u;
        oversized_.push_back(added_[i]);
    }
    hasCells_ = anyFiled_;
    if (!hasCells_) return;

    // Cells of the asked size, doubled until the region fits kMaxCells of them (counted in double, so a
    // far-flung collider cannot overflow the count).
    double size = cellSize_;
    const double spanX = static_cast<double>(extent_.max.x) - extent_.min.x;
    const double spanZ = static_cast<double>(extent_.max.z) - extent_.min.z;
    auto count = [&](double span) { return std::floor(span / size) + 1.0; };
    while (count(spanX) * count(spanZ) > static_cast<double>(kMaxCells)) size *= 2.0;
    layoutCellSize_ = static_cast<float>(size);
    inverseCellSize_ = static_cast<float>(1.0 / size);
    width_ = static_cast<int>(count(spanX));
    height_ = static_cast<int>(count(spanZ));

    // A counting sort of the filed entries by cell: count, sum up, then place each from its cell's end.
    const std::size_t cellCount = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_);
    const std::size_t filed = addedBounds_.size();
    cellStart_.assign(cellCount + 1, 0);
    cellOf_.resize(filed);
    spanX_ = 0;
    spanZ_ = 0;
    for (std::size_t i = 0; i < filed; ++i) {
        const Bounds& b = addedBounds_[i];
        const int x = CellX(b.min.x);
        const int z = CellZ(b.min.z);
        spanX_ = std::max(spanX_, CellX(b.max.x) - x);
        spanZ_ = std::max(spanZ_, CellZ(b.max.z) - z);
        const auto cell = static_cast<std::uint32_t>(static_cast<std::size_t>(z) * static_cast<std::size_t>(width_) + x);
        cellOf_[i] = cell;
        ++cellStart_[cell];
    }
    for (std::size_t c = 1; c < cellCount; ++c) cellStart_[c] += cellStart_[c - 1];  // now each cell's end
    cellStart_[cellCount] = static_cast<std::uint32_t>(filed);
    cells_.resize(filed);
    // Placed backwards, so each cell keeps the order of adding and its counter ends at its start.
    for (std::size_t i = added_.size(); i-- > 0;) {
        const std::uint32_t index = addedFiled_[i];
        if (index == kNowhere) continue;
        const std::uint32_t place = --cellStart_[cellOf_[index]];
        cells_[place] = added_[i];
        location_[i] = place * 2u;
    }
}

}  // namespace engine
