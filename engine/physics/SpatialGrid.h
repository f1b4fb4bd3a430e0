// The physics world's map of where colliders are: square cells over the ground plane (X and Z),
// laid out afresh at every sync from the colliders' bounds. Each collider is filed once, in the
// cell holding the low corner of its bounds; a query looks at the cells its area covers, widened
// towards the low side by the widest collider's reach, so it only looks at colliders near it. The
// cells of a row lie side by side in memory, so a query reads a few short runs. A collider much
// bigger than a cell (the ground, a wall across the map) goes on a short list every query checks.
// The buffers keep their storage, so a steady world lays itself out without allocating.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/Bounds.h"

namespace engine {

class SpatialGrid {
public:
    // What the grid files for a collider: a sphere around it (the exact shape for a sphere
    // collider), and what a query needs to accept it without looking further.
    struct Entry {
        Vector3 centre{0.0f};
        float radius = 0.0f;
        std::uint32_t layerBit = 0;  // 1 << its layer; 0 once switched off (no mask holds it)
        std::uint32_t rank = 0;      // the order it was added in: the collider's place in creation order
        int id = -1;                 // the physics world's slot
        bool exact = false;          // the sphere is the collider's shape
        bool trigger = false;
    };

    // A collider reaching across more cells than this (in X or Z) goes on the oversized list.
    static constexpr int kMaxSpanCells = 2;
    // Most cells a layout uses; a world spread wider gets larger cells for that layout.
    static constexpr std::int64_t kMaxCells = 1 << 16;

    // [Limits: cellSize > 0, world units] The default suits queries of a few to twenty units.
    explicit SpatialGrid(float cellSize = 8.0f);

    // The cell edge asked for (world units), and the one the latest layout used (larger when the
    // colliders spread too wide for kMaxCells cells of the asked size).
    float cellSize() const { return cellSize_; }
    float layoutCellSize() const { return layoutCellSize_; }
    // Takes effect at the next layout. [Limits: > 0]
    void SetCellSize(float cellSize) { cellSize_ = cellSize; }

    // Starts a new layout: Add every entry with its bounds (finite; ranks 0, 1, 2, ... in the order
    // added), then Build.
    void Clear();
    void Add(const Entry& entry, const Bounds& bounds);
    void Build();
    // Makes the entry of this rank match no layer mask until the next layout.
    void Disable(std::uint32_t rank);

    std::size_t size() const { return location_.size(); }
    const std::vector<Entry>& oversized() const { return oversized_; }
    // Every entry in the cells (not the oversized ones), once each.
    template <class Visit>
    void ForEachFiled(Visit&& visit) const {
        for (const Entry& e : cells_) visit(e);
    }

    // Every entry whose cells the area may reach, each once (the oversized ones included); the
    // caller tests the entry. When the area covers more cells than there are entries, every entry.
    template <class Visit>
    void ForEachNear(const Bounds& area, Visit&& visit) const {
        for (const Entry& e : oversized_) visit(e);
        int x0, x1, z0, z1;
        if (!CellRangeOf(area, x0, x1, z0, z1)) return;
        if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<std::int64_t>(cells_.size())) {
            for (const Entry& e : cells_) visit(e);
            return;
        }
        for (int z = z0; z <= z1; ++z) VisitRun(z, x0, x1, visit);
    }
    // The same for a sphere (centre, radius >= 0, world units), each row cut down to the width of
    // the sphere's circle over the band of rows its entries can reach.
    template <class Visit>
    void ForEachNearSphere(const Vector3& centre, float radius, Visit&& visit) const {
        for (const Entry& e : oversized_) visit(e);
        int x0, x1, z0, z1;
        if (!CellRangeOf(Bounds::Around(centre, Vector3(radius)), x0, x1, z0, z1)) return;
        if (static_cast<std::int64_t>(x1 - x0 + 1) * (z1 - z0 + 1) > static_cast<std::int64_t>(cells_.size())) {
            for (const Entry& e : cells_) visit(e);
            return;
        }
        const float bandDepth = static_cast<float>(spanZ_ + 1) * layoutCellSize_;
        const float slack = 1e-3f * layoutCellSize_;  // for rounding in the cell arithmetic
        for (int z = z0; z <= z1; ++z) {
            // Entries filed in row z lie within [bandLow, bandLow + bandDepth] in Z.
            const float bandLow = extent_.min.z + static_cast<float>(z) * layoutCellSize_;
            float dz = centre.z < bandLow ? bandLow - centre.z
                                          : (centre.z > bandLow + bandDepth ? centre.z - bandLow - bandDepth : 0.0f);
            dz = dz > slack ? dz - slack : 0.0f;
            if (dz > radius) continue;
            const float halfWidth = std::sqrt(radius * radius - dz * dz);
            const int from = CellX(centre.x - halfWidth) - spanX_;
            VisitRun(z, from < 0 ? 0 : from, CellX(centre.x + halfWidth), visit);
        }
    }

    // Cells of the layout (valid after Build while hasCells()).
    bool hasCells() const { return hasCells_; }
    // The region the cells cover: X and Z of the cells, Y of the entries filed in them.
    const Bounds& cellExtent() const { return extent_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Cell column / row of a coordinate, clamped into the layout.
    int CellX(float x) const { return ClampCell((x - extent_.min.x) * inverseCellSize_, width_); }
    int CellZ(float z) const { return ClampCell((z - extent_.min.z) * inverseCellSize_, height_); }
    // Entries that may reach cell (x, z); an entry reaching several cells comes from each of them.
    template <class Visit>
    void ForEachReaching(int x, int z, Visit&& visit) const {
        const int z0 = z - spanZ_ < 0 ? 0 : z - spanZ_;
        const int x0 = x - spanX_ < 0 ? 0 : x - spanX_;
        for (int row = z0; row <= z; ++row) VisitRun(row, x0, x, visit);
    }

private:
    // Clamped as a float first, so a far-off coordinate never overflows the conversion.
    static int ClampCell(float cell, int count) {
        if (!(cell > 0.0f)) return 0;
        const float last = static_cast<float>(count - 1);
        return cell >= last ? count - 1 : static_cast<int>(cell);
    }
    bool CellRangeOf(const Bounds& area, int& x0, int& x1, int& z0, int& z1) const;
    template <class Visit>
    void VisitRun(int row, int x0, int x1, Visit&& visit) const {
        const std::size_t base = static_cast<std::size_t>(row) * static_cast<std::size_t>(width_);
        const Entry* entry = cells_.data() + cellStart_[base + x0];
        const Entry* end = cells_.data() + cellStart_[base + x1 + 1];
        for (; entry != end; ++entry) visit(*entry);
    }

    float cellSize_ = 8.0f;
    float layoutCellSize_ = 8.0f;
    float inverseCellSize_ = 0.25f;
    bool hasCells_ = false;
    Bounds extent_;
    int width_ = 0;
    int height_ = 0;
    int spanX_ = 0;  // how many cells past its own the widest filed entry reaches
    int spanZ_ = 0;
    // Gathered by Add: the entries, the bounds of those to file in cells, and the region they cover.
    std::vector<Entry> added_;
    std::vector<Bounds> addedBounds_;
    std::vector<std::uint32_t> addedFiled_;  // per added entry: index into addedBounds_, or kOversized
    bool anyFiled_ = false;
    // Laid out by Build: each entry is in exactly one of these two.
    std::vector<Entry> oversized_;
    std::vector<Entry> cells_;              // filed entries sorted by cell
    std::vector<std::uint32_t> cellStart_;  // per cell: its first entry in cells_ (one more at the end)
    std::vector<std::uint32_t> location_;   // per rank: index * 2 in cells_, or index * 2 + 1 in oversized_
    std::vector<std::uint32_t> cellOf_;     // per added entry: its cell (scratch of Build)
};

}  // namespace engine
