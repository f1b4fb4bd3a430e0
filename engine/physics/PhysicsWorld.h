// The engine's physics service: every switched-on collider of the running engine, filed in a grid
// over the ground plane, answering sphere overlaps and ray casts and reporting trigger contacts on
// each fixed step. Game code uses it through Physics; it is made on first use.
//
// Transforms are read at a sync, never per query: a sync refreshes every collider's world shape,
// with its object's layer and its trigger flag, and lays the grid out afresh (a pass over the
// colliders and a counting sort by cell). The world syncs at the first query after each frame
// start, each fixed step, each frame end and each collider being switched on, and at the start of
// each fixed step's trigger pass; so a query sees every move made before the current phase of the
// frame. A collider moved after a query in the same phase is seen where it was until the next
// sync: call SyncTransforms() after such a move, or set autoSyncTransforms. A collider switched
// off is gone from the very next query.
//
// Cost: a sync is a pass over all colliders; a sphere query looks at the colliders in the cells
// its circle covers and puts what it found in creation order by marking one bit per collider.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/Collider.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SpatialGrid.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Component;
class Transform;
class TriggerReceiver;

class PhysicsWorld final : public EngineSystem {
public:
    static constexpr float kMinCellSize = 0.25f;
    static constexpr float kMaxCellSize = 1024.0f;

    // Sync before every query (a pass over all colliders per query: for tools and tests).
    bool autoSyncTransforms = false;

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    int order() const override { return kPhysicsOrder; }
    void OnFrameStart() override;
    // Syncs, finds the pairs touching a trigger and tells their receivers of new and ended contacts.
    void OnFixedStep() override;
    void OnFrameEnd() override;

    // Edge of a grid cell, world units. Best near the usual query radius divided by two to four, and
    // above the size of most colliders (a collider wider than two cells is checked by every query).
    float cellSize() const { return grid_.cellSize(); }
    // Used from the next sync on. [Limits: kMinCellSize..kMaxCellSize; another value is refused with
    // a warning and false]
    bool SetCellSize(float worldUnits);
    // Reads every collider's transform now.
    void SyncTransforms();
    // Switched-on colliders on active objects.
    int colliderCount() const { return liveCount_; }

    // Colliders whose shape touches the sphere (`centre` world position, `radius` world units >= 0),
    // on a layer of `layerMask`, in creation order of the colliders (earliest first). Fills up to
    // `capacity` of them into results, the earliest ones when more touch, and returns how many it
    // wrote. Allocates nothing once its buffers have grown. Bad input (negative or non-finite
    // radius, non-finite centre, no buffer, negative capacity) is logged and finds nothing.
    int OverlapSphere(const Vector3& centre, float radius, int layerMask, QueryTriggerInteraction triggers,
                      Collider** results, int capacity);
    // The same, replacing the contents of results with every collider found.
    void OverlapSphere(const Vector3& centre, float radius, int layerMask, QueryTriggerInteraction triggers,
                       std::vector<Collider*>& results);
    // The nearest collider the ray enters within maxDistance (world units, >= 0, may be infinite) on a
    // layer of `layerMask`; a tie goes to the earlier-created collider. Colliders the ray starts
    // inside are not hit. The direction need not be of unit length. Fills hit when given. Bad input
    // (zero or non-finite direction, non-finite origin, negative or NaN maxDistance) is logged and
    // hits nothing.
    bool Raycast(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                 RaycastHit* hit);

private:
    friend class Collider;

    // Up to this many words of rank bits (64 colliders each), a query reads them all back rather
    // than keep track of which ones it marked.
    static constexpr std::size_t kWordsReadWhole = 64;
    // How many colliders ahead of the one it reads a sync fetches from memory.
    static constexpr std::size_t kPrefetchAhead = 8;

    // Laid out so that a query testing a sphere or capsule reads one cache line of it.
    struct alignas(64) Proxy {
        Collider* collider = nullptr;  // null while the slot is free; valid while registered
        std::uint64_t order = 0;
        std::uint32_t layerBit = 0;    // 1 << the object's layer, read at sync
        int orderIndex = -1;           // its place in byOrder_
        std::uint32_t rank = 0;        // its place among the colliders laid out at the last sync
        bool trigger = false;          // read at sync
        WorldShape shape;
        Bounds bounds;
    };
    // What a proxy's shape and layer were worked out from, so that an unchanged collider is not
    // redone.
    struct ShapeSource {
        Transform* transform = nullptr;  // the collider's, the same for its whole life
        bool layerKnown = false;         // proxy.layerBit holds the object's layer until it is set anew
        bool valid = false;
        bool finite = false;
        std::uint64_t stamp = 0;  // the transforms' latest change stamp when it was worked out
        Collider::ShapeFields fields;
    };
    struct Contact {
        std::uint64_t first = 0;  // creation orders, first < second
        std::uint64_t second = 0;
        int firstSlot = -1;
        int secondSlot = -1;
    };
    struct TriggerEvent {
        bool enter = true;
        Ref<Collider> first;
        Ref<Collider> second;
    };
    struct Receiver {
        Ref<Component> component;
        TriggerReceiver* receiver;
    };
    enum Problem : std::uint32_t {
        kBadRadius = 1u << 0,
        kBadCentre = 1u << 1,
        kBadBuffer = 1u << 2,
        kBadRay = 1u << 3,
        kBadDistance = 1u << 4,
        kBadCapacity = 1u << 5,
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    // The collider's object was put on another layer: the next sync reads it.
    void ForgetLayer(const Collider& collider);

    void SyncIfNeeded();
    // Reads the collider's transform; false when its shape is not finite (it is then left out).
    bool Refresh(int slot);
    // Asks the processor for the collider and transform of a slot that a sync will read soon.
    void Prefetch(int slot) const;
    bool Accepts(const Proxy& proxy, int layerMask, QueryTriggerInteraction triggers) const;
    // Marks the rank bit of every collider the sphere touches, and the lowest and highest rank
    // marked; false (nothing marked) on bad input.
    bool MarkSphere(const Vector3& centre, float radius, int layerMask, QueryTriggerInteraction triggers,
                    std::uint32_t& lowest, std::uint32_t& highest);
    // Hands over the marked colliders in creation order, clearing the marks.
    template <class Emit>
    void TakeMarked(std::uint32_t lowest, std::uint32_t highest, Emit&& emit);
    void KeepCreationOrder();
    template <class Visit>
    void ForEachAlongRay(const Ray& ray, float maxDistance, const float& bestDistance, Visit&& visit) const;
    void Report(Problem problem, const std::string& message);

    void FindContacts();
    void CompareContacts();
    void EraseContactsOf(std::uint64_t order);
    void DispatchEvents();
    void Tell(const Ref<Collider>& self, const Ref<Collider>& other, bool enter);

    SpatialGrid grid_;
    std::vector<Proxy> proxies_;
    // Per slot: laid out in the grid and still switched on (apart from the proxies: queries read it
    // for every candidate).
    std::vector<std::uint8_t> binned_;
    std::vector<ShapeSource> shapeSources_;  // by slot, beside proxies_
    std::vector<int> freeSlots_;
    std::vector<int> triggerSlots_;
    // Slots in creation order of their colliders (-1 where one left since the last sync), and the
    // colliders laid out at the last sync by rank (their place in that order).
    std::vector<int> byOrder_;
    bool byOrderHasHoles_ = false;
    bool byOrderUnsorted_ = false;
    std::uint64_t newestOrder_ = 0;  // the latest creation order appended
    std::vector<Collider*> rankCollider_;
    int liveCount_ = 0;
    bool dirty_ = true;
    std::uint32_t reportedProblems_ = 0;

    std::vector<std::uint64_t> rankBits_;  // one bit per rank, all clear between queries
    std::vector<Contact> contacts_;
    std::vector<Contact> nextContacts_;
    std::vector<TriggerEvent> events_;
    std::vector<Receiver> receivers_;
};

}  // namespace engine
