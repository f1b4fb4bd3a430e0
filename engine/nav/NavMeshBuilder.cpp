// Building the tiled, carvable navigation mesh of a map with Recast, DetourTileCache and Detour.
#include "engine/nav/NavMeshBuilder.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Voxelizes a map's triangles tile by tile with Recast, stores the resulting layers compressed in
// a dtTileCache and has the cache turn them into the polygons of a dtNavMesh. Build runs the steps
// in order: sanitize the settings, flatten the triangles, lay out the tile grid, set up cache and
// mesh, fill the cache, then build the polygons. The cached layers let a tile be carved again
// without rasterizing its triangles. A step that fails logs an error and yields null, not a
// partial mesh.
constexpr const char* kOwner = "Navigation mesh";
constexpr int kMaxVertsPerPoly = 6;
constexpr float kMaxSimplificationError = 1.3f;
constexpr float kMaxEdgeLength = 12.0f;  // world units
constexpr int kMinRegionCells = 8 * 8;
constexpr int kMergeRegionCells = 20 * 20;

// Recast's complaints go to the game's log.
class RecastLog final : public rcContext {
public:
    RecastLog() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* message, const int) override {
        // Recast's warnings and progress messages are dropped; errors alone reach the log.
        if (category == RC_LOG_ERROR) Log::Error(std::string(kOwner) + ": " + message);
    }
};

// Tile (tx, tz) starts at origin plus (tx, tz) times tileWorld. Every tile shares the height range
// from origin[1] to top.
struct Grid {
    float origin[3];
    float top;
    float tileWorld;  // edge of a tile, world units
    int tilesX;
    int tilesZ;
};

// The walkable triangles, as flat arrays Recast reads, with upward winding.
struct Soup {
    std::vector<float> verts;
    std::vector<float> boxes;  // per triangle: min x, min z, max x, max z
    int triangles = 0;
    Vector3 min{0.0f};
    Vector3 max{0.0f};
};

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

Soup CollectTriangles(const NavMeshGeometry& geometry) {
    Soup soup;
    const std::vector<Vector3>& corners = geometry.corners();
    soup.verts.reserve(corners.size() * 3);
    int skipped = 0;
    // Corners come in threes and an incomplete last group is ignored: with 7 corners the loop runs
    // for i = 0 and 3 and stops at 6.
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        Vector3 a = corners[i], b = corners[i + 1], c = corners[i + 2];
        if (!Finite(a) || !Finite(b) || !Finite(c)) {
            ++skipped;
            continue;
        }
        // Recast takes a triangle as walkable only when it faces up.
        if (glm::cross(b - a, c - a).y < 0.0f) std::swap(b, c);
        // The bounds start at the first accepted triangle; starting from zero would stretch the
        // grid to the world origin.
        if (soup.triangles == 0) soup.min = soup.max = a;
        for (const Vector3& v : {a, b, c}) {
            soup.verts.insert(soup.verts.end(), {v.x, v.y, v.z});
            soup.min = glm::min(soup.min, v);
            soup.max = glm::max(soup.max, v);
        }
        // The footprint is kept so that GatherTriangles can reject a triangle for a tile by four
        // comparisons.
        soup.boxes.insert(soup.boxes.end(), {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}),
                                             std::max({a.x, b.x, c.x}), std::max({a.z, b.z, c.z})});
        ++soup.triangles;
    }
    if (skipped > 0)
        Log::Warning(std::string(kOwner) + ": skipped " + std::to_string(skipped) +
                     " triangle(s) with a non-finite corner.");
    return soup;
}

// Turns world lengths into whole cells, rounding to the careful side: height and radius up, climb
// down. An agent is therefore never promised less headroom or edge distance, or a higher step,
// than the settings ask for.
rcConfig MakeConfig(const NavMeshBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.maxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
    cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
    cfg.maxEdgeLen = static_cast<int>(kMaxEdgeLength / s.cellSize);
    cfg.maxSimplificationError = kMaxSimplificationError;
    cfg.minRegionArea = kMinRegionCells;
    cfg.mergeRegionArea = kMergeRegionCells;
    cfg.maxVertsPerPoly = kMaxVertsPerPoly;
    cfg.tileSize = s.tileSize;
    // The margin lets erosion see the roads beyond the tile; without it tile seams would be eroded
    // like road sides. With the defaults the radius is 0.5 / 0.25 = 2 cells, the border 5 and the
    // raster 64 + 2 * 5 = 74 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = 0.0f;
    cfg.detailSampleMaxError = 0.0f;
    return cfg;
}

// Per tile, working memory reused from tile to tile.
class TileRasterizer {
public:
    TileRasterizer(const Soup& soup, const Grid& grid, const rcConfig& base, RecastLog& log)
        : soup_(soup), grid_(grid), base_(base), log_(log) {}

    // Adds the layers of tile (tx, tz) to the tile cache; false when Recast ran out of memory.
    bool AddTileLayers(int tx, int tz, dtTileCache& cache, dtTileCacheCompressor& compressor) {
        rcConfig cfg = base_;
        // With the defaults a tile is 16 units wide and the border 5 * 0.25 = 1.25, so tile 1
        // covers 14.75 to 33.25 from the origin: 18.5 units, or the 74 cells of cfg.width.
        const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
        cfg.bmin[0] = grid_.origin[0] + static_cast<float>(tx) * grid_.tileWorld - border;
        cfg.bmin[1] = grid_.origin[1];
        cfg.bmin[2] = grid_.origin[2] + static_cast<float>(tz) * grid_.tileWorld - border;
        cfg.bmax[0] = grid_.origin[0] + static_cast<float>(tx + 1) * grid_.tileWorld + border;
        cfg.bmax[1] = grid_.top;
        cfg.bmax[2] = grid_.origin[2] + static_cast<float>(tz + 1) * grid_.tileWorld + border;
        // An empty tile is a success; returning false would make Build give up the whole mesh.
        if (!GatherTriangles(cfg)) return true;  // no road here

        // The wrappers free these objects on every return below, the early ones included.
        Owned<rcHeightfield, rcFreeHeightField> solid(rcAllocHeightfield());
        Owned<rcCompactHeightfield, rcFreeCompactHeightfield> compact(rcAllocCompactHeightfield());
        Owned<rcHeightfieldLayerSet, rcFreeHeightfieldLayerSet> layers(rcAllocHeightfieldLayerSet());
        if (!solid.p || !compact.p || !layers.p) return false;
        if (!rcCreateHeightfield(&log_, *solid.p, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
            return false;
        const int count = static_cast<int>(tris_.size() / 3);
        // Cleared for each tile, because marking sets only the triangles that are flat enough and
        // leaves the others as they were.
        areas_.assign(static_cast<std::size_t>(count), 0);
        rcMarkWalkableTriangles(&log_, cfg.walkableSlopeAngle, verts_.data(), static_cast<int>(verts_.size() / 3),
                                tris_.data(), count, areas_.data());
        if (!rcRasterizeTriangles(&log_, verts_.data(), static_cast<int>(verts_.size() / 3), tris_.data(),
                                  areas_.data(), count, *solid.p, cfg.walkableClimb))
            return false;
        // No ledge filter: the geometry is the roads alone, so every road side would count as a
        // ledge and lose a cell on top of the agent radius.
        rcFilterLowHangingWalkableObstacles(&log_, cfg.walkableClimb, *solid.p);
        rcFilterWalkableLowHeightSpans(&log_, cfg.walkableHeight, *solid.p);
        if (!rcBuildCompactHeightfield(&log_, cfg.walkableHeight, cfg.walkableClimb, *solid.p, *compact.p))
            return false;
        // Shrinking the area by the radius lets an agent's centre go right up to a polygon edge.
        // It has to come before the layers are built, since they copy the areas.
        if (!rcErodeWalkableArea(&log_, cfg.walkableRadius, *compact.p)) return false;
        // The border is cut off again here, so the stored layers cover just the tile: 74 - 2 * 5 =
        // 64 cells with the defaults.
        if (!rcBuildHeightfieldLayers(&log_, *compact.p, cfg.borderSize, cfg.walkableHeight, *layers.p)) return false;
        return StoreLayers(*layers.p, tx, tz, cache, compressor);
    }

private:
    // Owns one Recast object and releases it with the matching free function. Copying is disabled
    // because two owners would free the same pointer twice.
    template <class T, void (*Free)(T*)>
    struct Owned {
        explicit Owned(T* object) : p(object) {}
        ~Owned() {
            if (p) Free(p);
        }
        Owned(const Owned&) = delete;
        Owned& operator=(const Owned&) = delete;
        T* p;
    };

    // The triangles whose footprint touches the tile with its border; false when none does.
    bool GatherTriangles(const rcConfig& cfg) {
        verts_.clear();
        tris_.clear();
        // Scans all triangles for each tile, so the build time of this step grows with tiles times
        // triangles.
        for (int t = 0; t < soup_.triangles; ++t) {
            const float* box = &soup_.boxes[static_cast<std::size_t>(t) * 4];
            // Touching boxes count as overlapping, and a triangle across a seam is copied into
            // each tile whose bordered box it reaches.
            if (box[0] > cfg.bmax[0] || box[2] < cfg.bmin[0] || box[1] > cfg.bmax[2] || box[3] < cfg.bmin[2]) continue;
            const float* v = &soup_.verts[static_cast<std::size_t>(t) * 9];
            // Corners are not shared between triangles: the first one gets indices 0, 1, 2 and the
            // second 3, 4, 5.
            const int first = static_cast<int>(verts_.size() / 3);
            verts_.insert(verts_.end(), v, v + 9);
            tris_.insert(tris_.end(), {first, first + 1, first + 2});
        }
        return !tris_.empty();
    }

    static bool StoreLayers(const rcHeightfieldLayerSet& set, int tx, int tz, dtTileCache& cache,
                            dtTileCacheCompressor& compressor) {
        // The cap matches the slots per tile that Build reserves in the cache; layers past it are
        // dropped with a warning and the tile still succeeds.
        const int layerCount = std::min(set.nlayers, NavMeshBuilder::kMaxLayersPerTile);
        if (set.nlayers > layerCount)
            Log::Warning(std::string(kOwner) + ": tile (" + std::to_string(tx) + ", " + std::to_string(tz) + ") has " +
                         std::to_string(set.nlayers) + " stacked layers; the upper ones beyond " +
                         std::to_string(layerCount) + " are left out.");
        for (int i = 0; i < layerCount; ++i) {
            const rcHeightfieldLayer& layer = set.layers[i];
            dtTileCacheLayerHeader header{};
            header.magic = DT_TILECACHE_MAGIC;
            header.version = DT_TILECACHE_VERSION;
            header.tx = tx;
            // Detour calls the second tile axis y, which is world z here.
            header.ty = tz;
            header.tlayer = i;
            dtVcopy(header.bmin, layer.bmin);
            dtVcopy(header.bmax, layer.bmax);
            // The header stores sizes in single bytes; a layer is tileSize cells wide, and the
            // limit of 240 on that setting keeps it below 256.
            header.width = static_cast<unsigned char>(layer.width);
            header.height = static_cast<unsigned char>(layer.height);
            header.minx = static_cast<unsigned char>(layer.minx);
            header.maxx = static_cast<unsigned char>(layer.maxx);
            header.miny = static_cast<unsigned char>(layer.miny);
            header.maxy = static_cast<unsigned char>(layer.maxy);
            header.hmin = static_cast<unsigned short>(layer.hmin);
            header.hmax = static_cast<unsigned short>(layer.hmax);
            unsigned char* data = nullptr;
            int size = 0;
            if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons,
                                                     &data, &size)))
                return false;
            // With this flag the cache owns the data once it accepts the tile. If it refuses, the
            // buffer is still ours and must be freed here.
            if (dtStatusFailed(cache.addTile(data, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                dtFree(data);
                return false;
            }
        }
        return true;
    }

    // Held by reference, so these four must outlive the rasterizer; the buffers below keep their
    // capacity from one tile to the next.
    const Soup& soup_;
    const Grid& grid_;
    const rcConfig& base_;
    RecastLog& log_;
    std::vector<float> verts_;
    std::vector<int> tris_;
    std::vector<unsigned char> areas_;
};

// Smallest number of bits whose power of two holds `count`: 1 gives 0, 5 gives 3 and 8 gives 3.
int BitsFor(int count) {
    int bits = 0;
    while ((1 << bits) < count) ++bits;
    return bits;
}

}  // namespace

std::unique_ptr<NavMeshData> NavMeshBuilder::Build(const NavMeshGeometry& geometry,
                                                   const NavMeshBuildSettings& requested) {
    // Everything below relies on the corrected copy, for instance to divide by the cell sizes, so
    // `requested` is not read again.
    const NavMeshBuildSettings settings = requested.Sanitized(kOwner);
    const Soup soup = CollectTriangles(geometry);
    if (soup.triangles == 0) {
        Log::Error(std::string(kOwner) + ": the geometry has no triangles; the mesh is left empty.");
        return nullptr;
    }
    const rcConfig base = MakeConfig(settings);

    Grid grid{};
    grid.tileWorld = static_cast<float>(settings.tileSize) * settings.cellSize;
    // Lifting the floor a hair under the lowest road keeps flat roads' polygons at road height
    // (Recast rounds span tops up to whole cells).
    grid.origin[0] = soup.min.x;
    // With the lowest road at 0 and cells 0.2 high the floor lies at -0.1998. The road is then
    // 0.999 cells up, rounds to 1 and comes out at 0.0002; a floor a full cell lower could round
    // up to 2 by float error.
    grid.origin[1] = soup.min.y - settings.cellHeight * 0.999f;
    grid.origin[2] = soup.min.z;
    // Leaves an agent's height of room above the highest road.
    grid.top = soup.max.y + settings.agentHeight;
    // The minimum keeps at least one tile along an axis on which the geometry has no width. A map
    // 40 units wide with tiles of 16 gives 2.5, rounded up to 3. The product is compared as
    // doubles, before the counts are cast to int for the grid.
    const double tilesX = std::ceil(std::max(1e-3, double(soup.max.x - soup.min.x)) / grid.tileWorld);
    const double tilesZ = std::ceil(std::max(1e-3, double(soup.max.z - soup.min.z)) / grid.tileWorld);
    if (tilesX * tilesZ > kMaxTiles) {
        Log::Error(std::string(kOwner) + ": the geometry spans " + std::to_string(int(tilesX)) + " x " +
                   std::to_string(int(tilesZ)) + " tiles, more than " + std::to_string(kMaxTiles) +
                   "; raise tileSize or cellSize. The mesh is left empty.");
        return nullptr;
    }
    grid.tilesX = static_cast<int>(tilesX);
    grid.tilesZ = static_cast<int>(tilesZ);

    auto data = std::make_unique<NavMeshData>();
    data->settings_ = settings;
    data->boundsMin_ = soup.min;
    data->boundsMax_ = soup.max;
    data->tilesX_ = grid.tilesX;
    data->tilesZ_ = grid.tilesZ;

    // Each stacked layer takes a cache slot of its own, so every tile reserves the full number of
    // layers.
    const int layerSlots = grid.tilesX * grid.tilesZ * kMaxLayersPerTile;
    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, grid.origin);
    cacheParams.cs = settings.cellSize;
    cacheParams.ch = settings.cellHeight;
    cacheParams.width = settings.tileSize;
    cacheParams.height = settings.tileSize;
    cacheParams.walkableHeight = settings.agentHeight;
    cacheParams.walkableRadius = settings.agentRadius;
    cacheParams.walkableClimb = settings.maxClimb;
    cacheParams.maxSimplificationError = kMaxSimplificationError;
    cacheParams.maxTiles = layerSlots;
    cacheParams.maxObstacles = settings.maxObstacles;
    data->tileCache_ = dtAllocTileCache();
    // The cache keeps pointers to the allocator, compressor and mesh process, which is why they
    // are members of `data` and not locals of this function.
    if (!data->tileCache_ || dtStatusFailed(data->tileCache_->init(&cacheParams, &data->allocator_,
                                                                   &data->compressor_, &data->meshProcess_))) {
        Log::Error(std::string(kOwner) + ": the tile cache could not be set up; the mesh is left empty.");
        return nullptr;
    }

    // Tile and polygon indices share 22 bits of a polygon reference, so more tiles mean fewer
    // polygons in each. For 100 slots 7 bits are needed, giving 128 tiles of up to 32768 polygons;
    // at the cap of 14 bits it is 16384 tiles of 256.
    const int tileBits = std::min(BitsFor(layerSlots), 14);
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, grid.origin);
    // Has to equal the cache's tile width times its cell size, or the polygons built from the
    // cache would not line up with the mesh's tiles.
    meshParams.tileWidth = grid.tileWorld;
    meshParams.tileHeight = grid.tileWorld;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << (22 - tileBits);
    data->navMesh_ = dtAllocNavMesh();
    if (!data->navMesh_ || dtStatusFailed(data->navMesh_->init(&meshParams))) {
        Log::Error(std::string(kOwner) + ": the tiled mesh could not be set up; the mesh is left empty.");
        return nullptr;
    }

    RecastLog log;
    // One rasterizer serves all tiles so that its buffers are reused.
    TileRasterizer rasterizer(soup, grid, base, log);
    for (int tz = 0; tz < grid.tilesZ; ++tz) {
        for (int tx = 0; tx < grid.tilesX; ++tx) {
            if (!rasterizer.AddTileLayers(tx, tz, *data->tileCache_, data->compressor_)) {
                Log::Error(std::string(kOwner) + ": tile (" + std::to_string(tx) + ", " + std::to_string(tz) +
                           ") could not be built; the mesh is left empty.");
                return nullptr;
            }
        }
    }
    // The cache holds only compressed layers so far; this pass makes the polygons that queries and
    // the crowd walk on.
    for (int tz = 0; tz < grid.tilesZ; ++tz)
        for (int tx = 0; tx < grid.tilesX; ++tx) data->tileCache_->buildNavMeshTilesAt(tx, tz, data->navMesh_);

    const int polygons = data->CountPolygons();
    // Tiles can all succeed and still leave nothing: a road 0.8 wide is eroded away completely by
    // a radius of 0.5 on each side.
    if (polygons == 0) {
        Log::Error(std::string(kOwner) + ": the geometry has no walkable area for agents of radius " +
                   std::to_string(settings.agentRadius) + " and height " + std::to_string(settings.agentHeight) +
                   "; the mesh is left empty.");
        return nullptr;
    }
    Log::Info(std::string(kOwner) + ": built " + std::to_string(polygons) + " polygons in " +
              std::to_string(grid.tilesX) + " x " + std::to_string(grid.tilesZ) + " tiles.");
    return data;
}

}  // namespace engine
