// The physics world: keeping the grid in step with the transforms, the queries, and the trigger
// contacts of each fixed step.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <exception>
#include <limits>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefetch.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/TriggerReceiver.h"

namespace engine {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The part [start, end] of the ray inside the box; false when the ray misses it.
bool ClipRay(const Ray& ray, const Bounds& box, float& start, float& end) {
    for (int i = 0; i < 3; ++i) {
        const float origin = ray.origin[i];
        const float direction = ray.direction[i];
        if (std::abs(direction) < 1e-9f) {
            if (origin < box.min[i] || origin > box.max[i]) return false;
            continue;
        }
        float near = (box.min[i] - origin) / direction;
        float far = (box.max[i] - origin) / direction;
        if (near > far) std::swap(near, far);
        start = std::max(start, near);
        end = std::min(end, far);
        if (start > end) return false;
    }
    return true;
}

// Bounds a hair larger than the shape, so rounding in the bounds never hides a shape that an
// exact test would find.
Bounds Padded(const Bounds& bounds) {
    const float reach = std::max({std::abs(bounds.min.x), std::abs(bounds.min.y), std::abs(bounds.min.z),
                                  std::abs(bounds.max.x), std::abs(bounds.max.y), std::abs(bounds.max.z)});
    const Vector3 pad(1e-4f + reach * 1e-6f);
    return {bounds.min - pad, bounds.max + pad};
}

bool ContactBefore(const auto& a, const auto& b) { return a.first != b.first ? a.first < b.first : a.second < b.second; }

}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    Physics::ForgetWorld(this);
    // The engine destroys every object before its services; any collider still listed is told
    // it has left, so it never points at a world that is gone.
    for (Proxy& proxy : proxies_)
        if (proxy.collider) proxy.collider->proxySlot_ = -1;
}

void PhysicsWorld::OnFrameStart() { dirty_ = true; }

void PhysicsWorld::OnFrameEnd() { dirty_ = true; }

void PhysicsWorld::OnFixedStep() {
    SyncTransforms();
    FindContacts();
    CompareContacts();
    contacts_.swap(nextContacts_);
    DispatchEvents();
    // The systems after this one (navigation) move things.
    dirty_ = true;
}

bool PhysicsWorld::SetCellSize(float worldUnits) {
    if (!(worldUnits >= kMinCellSize && worldUnits <= kMaxCellSize)) {
        std::string message("PhysicsWorld: cell size ");
        message.append(TextFormat::General(worldUnits)).append(" is outside 0.25 to 1024; it stays ");
        message.append(TextFormat::General(grid_.cellSize())).append(".");
        Log::Warning(message);
        return false;
    }
    grid_.SetCellSize(worldUnits);
    dirty_ = true;
    return true;
}

// ---- keeping in step with the transforms --------------------------------------------------

void PhysicsWorld::Register(Collider& collider) {
    if (collider.proxySlot_ >= 0) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
        binned_.push_back(0);
        shapeSources_.emplace_back();
    }
    shapeSources_[slot] = ShapeSource{};
    shapeSources_[slot].transform = &collider.transform();
    Proxy& proxy = proxies_[slot];
    proxy = Proxy{};
    proxy.collider = &collider;
    proxy.order = collider.creationOrder();
    if (proxy.order < newestOrder_) byOrderUnsorted_ = true;  // an older collider switched on again
    newestOrder_ = std::max(newestOrder_, proxy.order);
    proxy.orderIndex = static_cast<int>(byOrder_.size());
    byOrder_.push_back(slot);
    collider.proxySlot_ = slot;
    ++liveCount_;
    // The next query lays the grid out again, with this collider where it stands by then.
    dirty_ = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
    const int slot = collider.proxySlot_;
    if (slot < 0 || slot >= static_cast<int>(proxies_.size()) || proxies_[slot].collider != &collider) return;
    // The grid keeps its entry until the next layout; queries pass over a slot that is not binned.
    EraseContactsOf(proxies_[slot].order);
    byOrder_[proxies_[slot].orderIndex] = -1;
    byOrderHasHoles_ = true;
    if (binned_[slot]) grid_.Disable(proxies_[slot].rank);
    proxies_[slot] = Proxy{};
    binned_[slot] = 0;
    freeSlots_.push_back(slot);
    --liveCount_;
    collider.proxySlot_ = -1;
}

void PhysicsWorld::ForgetLayer(const Collider& collider) {
    const int slot = collider.proxySlot_;
    if (slot >= 0 && slot < static_cast<int>(proxies_.size()) && proxies_[slot].collider == &collider)
        shapeSources_[slot].layerKnown = false;
}

void PhysicsWorld::SyncIfNeeded() {
    if (dirty_ || autoSyncTransforms) SyncTransforms();
}

void PhysicsWorld::KeepCreationOrder() {
    if (byOrderHasHoles_) std::erase(byOrder_, -1);
    if (byOrderUnsorted_)
        std::sort(byOrder_.begin(), byOrder_.end(), [&](int a, int b) { return proxies_[a].order < proxies_[b].order; });
    if (byOrderHasHoles_ || byOrderUnsorted_)
        for (int i = 0; i < static_cast<int>(byOrder_.size()); ++i) proxies_[byOrder_[i]].orderIndex = i;
    byOrderHasHoles_ = false;
    byOrderUnsorted_ = false;
}

void PhysicsWorld::SyncTransforms() {
    KeepCreationOrder();
    triggerSlots_.clear();
    rankCollider_.clear();
    grid_.Clear();
    const std::size_t count = byOrder_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The colliders and transforms lie all over memory: ask for the ones a few places on now,
        // so they have arrived when their turn comes.
        if (i + kPrefetchAhead < count) Prefetch(byOrder_[i + kPrefetchAhead]);
        const int slot = byOrder_[i];
        Proxy& proxy = proxies_[slot];
        binned_[slot] = Refresh(slot) ? 1 : 0;
        if (!binned_[slot]) continue;
        SpatialGrid::Entry entry;
        const WorldShape& shape = proxy.shape;
        // The sphere around the shape: itself, or a hair more than a capsule's reach from its middle
        // or a box's corner (so rounding never hides what the exact test would find).
        entry.exact = shape.kind == ShapeKind::Sphere;
        entry.centre = shape.center;
        if (entry.exact) {
            entry.radius = shape.radius;
        } else {
            const float reach =
                shape.kind == ShapeKind::Capsule ? shape.halfLength + shape.radius : Magnitude(shape.halfExtents);
            entry.radius = reach * (1.0f + 1e-6f) + 1e-4f;
        }
        entry.layerBit = proxy.layerBit;
        entry.rank = static_cast<std::uint32_t>(rankCollider_.size());
        proxy.rank = entry.rank;
        entry.trigger = proxy.trigger;
        entry.id = slot;
        grid_.Add(entry, proxy.bounds);
        rankCollider_.push_back(proxy.collider);
        if (proxy.trigger) triggerSlots_.push_back(slot);
    }
    grid_.Build();
    rankBits_.assign((rankCollider_.size() + 63) / 64, 0);
    dirty_ = false;
}

void PhysicsWorld::Prefetch(int slot) const {
    PrefetchBytes(proxies_[slot].collider, sizeof(Collider) + 16);  // room for a shape's own fields
    PrefetchBytes(shapeSources_[slot].transform, sizeof(Transform));
}

bool PhysicsWorld::Refresh(int slot) {
    Proxy& proxy = proxies_[slot];
    Collider& collider = *proxy.collider;
    ShapeSource& source = shapeSources_[slot];
    proxy.trigger = collider.isTrigger;
    // Objects change layer seldom, and their colliders hear of it: the object is not read otherwise.
    if (!source.layerKnown) {
        proxy.layerBit = 1u << collider.gameObject().layer();
        source.layerKnown = true;
    }
    // Most colliders in a frame have not moved since the last sync (a frame syncs several times):
    // their shape is kept.
    const Collider::ShapeFields fields = collider.shapeFields();
    if (source.valid && source.fields == fields && !source.transform->ChangedSince(source.stamp))
        return source.finite;
    source.valid = true;
    source.finite = false;
    source.stamp = Transform::LatestChangeStamp();
    source.fields = fields;
    const WorldShape shape = collider.ComputeWorldShape();
    const Bounds bounds = shape.bounds();
    // NaN or infinity anywhere in the shape carries into its bounds.
    if (!bounds.IsFinite()) {
        if (!collider.reportedNotFinite_) {
            collider.reportedNotFinite_ = true;
            std::string message("Collider on '");
            message.append(collider.name()).append(
                "' has a position, rotation, scale or size that is not a finite number; it is found by nothing "
                "until it is.");
            Log::Warning(message);
        }
        return false;
    }
    collider.reportedNotFinite_ = false;
    proxy.shape = shape;
    proxy.bounds = Padded(bounds);
    source.finite = true;
    return true;
}

// ---- queries -------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const Proxy& proxy, int layerMask, QueryTriggerInteraction triggers) const {
    if (triggers == QueryTriggerInteraction::Ignore && proxy.trigger) return false;
    return (static_cast<std::uint32_t>(layerMask) & proxy.layerBit) != 0;
}

void PhysicsWorld::Report(Problem problem, const std::string& message) {
    // Each kind of bad query is reported once, so a turret asking every step does not flood the log.
    if (reportedProblems_ & problem) return;
    reportedProblems_ |= problem;
    Log::Error(message + " (further queries like this are not reported)");
}

bool PhysicsWorld::MarkSphere(const Vector3& centre, float radius, int layerMask, QueryTriggerInteraction triggers,
                              std::uint32_t& lowest, std::uint32_t& highest) {
    lowest = ~0u;
    highest = 0;
    if (!Finite(centre)) {
        Report(kBadCentre, "Physics.OverlapSphere: the centre is not a finite position; nothing is found.");
        return false;
    }
    if (!(radius >= 0.0f) || !std::isfinite(radius)) {
        std::string message("Physics.OverlapSphere: radius ");
        message.append(TextFormat::General(radius)).append(" is not a finite number >= 0; nothing is found.");
        Report(kBadRadius, message);
        return false;
    }
    SyncIfNeeded();
    const bool ignoreTriggers = triggers == QueryTriggerInteraction::Ignore;
    const auto mask = static_cast<std::uint32_t>(layerMask);
    // Each collider found sets the bit of its rank; reading the bits back gives creation order. The
    // test is written without branches where it can be: which candidates pass is hard to guess.
    std::uint64_t* bits = rankBits_.data();
    const float cx = centre.x;
    const float cy = centre.y;
    const float cz = centre.z;
    auto mark = [&](auto trackSpan) {
        std::uint32_t low = ~0u;
        std::uint32_t high = 0;
        grid_.ForEachNearSphere(centre, radius, [&](const SpatialGrid::Entry& entry) {
            const float dx = entry.centre.x - cx;
            const float dy = entry.centre.y - cy;
            const float dz = entry.centre.z - cz;
            const float reach = entry.radius + radius;
            // A switched-off collider's entry has no layer bit, so no mask holds it.
            bool keep = (dx * dx + dy * dy + dz * dz <= reach * reach) & ((entry.layerBit & mask) != 0) &
                        !(ignoreTriggers & entry.trigger);
            if (keep & !entry.exact) keep = proxies_[entry.id].shape.OverlapsSphere(centre, radius);
            bits[entry.rank >> 6] |= static_cast<std::uint64_t>(keep) << (entry.rank & 63);
            if constexpr (decltype(trackSpan)::value) {
                const std::uint32_t kept = static_cast<std::uint32_t>(keep);
                low = std::min(low, entry.rank | (kept - 1u));    // all ones when not kept
                high = std::max(high, entry.rank & (0u - kept));  // zero when not kept
            }
        });
        lowest = low;
        highest = high;
    };
    if (rankBits_.size() > kWordsReadWhole) {
        // Many colliders: keep track of the lowest and highest rank found, and read back only
        // the words between.
        mark(std::true_type{});
    } else if (!rankBits_.empty()) {
        mark(std::false_type{});
        lowest = 0;
        highest = static_cast<std::uint32_t>(rankBits_.size() * 64 - 1);
    }
    return true;
}

template <class Emit>
void PhysicsWorld::TakeMarked(std::uint32_t lowest, std::uint32_t highest, Emit&& emit) {
    if (lowest > highest) return;
    std::uint64_t* bits = rankBits_.data();
    for (std::size_t word = lowest >> 6; word <= (highest >> 6); ++word) {
        std::uint64_t marked = bits[word];
        bits[word] = 0;  // left clear for the next query
        for (; marked; marked &= marked - 1)
            emit(rankCollider_[word * 64 + static_cast<std::size_t>(std::countr_zero(marked))]);
    }
}

int PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, int layerMask, QueryTriggerInteraction triggers,
                                Collider** results, int capacity) {
    if (capacity < 0 || (capacity > 0 && !results)) {
        std::string message("Physics.OverlapSphereNonAlloc: ");
        if (capacity < 0) {
            message.append("capacity ").append(std::to_string(capacity)).append(" is negative");
        } else {
            message.append("no results buffer");
        }
        message.append("; nothing is written.");
        Report(capacity < 0 ? kBadCapacity : kBadBuffer, message);
        return 0;
    }
    std::uint32_t lowest, highest;
    if (!MarkSphere(centre, radius, layerMask, triggers, lowest, highest)) return 0;
    int count = 0;
    TakeMarked(lowest, highest, [&](Collider* collider) {
        if (count < capacity) results[count++] = collider;
    });
    return count;
}

void PhysicsWorld::OverlapSphere(const Vector3& centre, float radius, int layerMask, QueryTriggerInteraction triggers,
                                 std::vector<Collider*>& results) {
    results.clear();
    std::uint32_t lowest, highest;
    if (!MarkSphere(centre, radius, layerMask, triggers, lowest, highest)) return;
    TakeMarked(lowest, highest, [&](Collider* collider) { results.push_back(collider); });
}

template <class Visit>
void PhysicsWorld::ForEachAlongRay(const Ray& ray, float maxDistance, const float& bestDistance, Visit&& visit) const {
    for (const SpatialGrid::Entry& entry : grid_.oversized()) visit(entry);
    if (!grid_.hasCells()) return;
    float start = 0.0f;
    float end = maxDistance;
    if (!ClipRay(ray, grid_.cellExtent(), start, end)) return;
    const Vector3 from = ray.GetPoint(start);
    const Vector3 to = ray.GetPoint(end);
    const float size = grid_.layoutCellSize();
    const double cellsCrossed =
        (std::abs(static_cast<double>(to.x) - from.x) + std::abs(static_cast<double>(to.z) - from.z)) / size + 2.0;
    if (cellsCrossed > static_cast<double>(grid_.size())) {
        grid_.ForEachFiled(visit);
        return;
    }
    // Walk the cells the ray crosses on the ground plane, nearest first, and stop once the best hit
    // so far lies before the next cell.
    const Vector3 origin = grid_.cellExtent().min;
    int x = grid_.CellX(from.x);
    int z = grid_.CellZ(from.z);
    const int endX = grid_.CellX(to.x);
    const int endZ = grid_.CellZ(to.z);
    const int stepX = ray.direction.x > 0.0f ? 1 : (ray.direction.x < 0.0f ? -1 : 0);
    const int stepZ = ray.direction.z > 0.0f ? 1 : (ray.direction.z < 0.0f ? -1 : 0);
    auto firstCrossing = [&](int cell, int step, float cellOrigin, float rayOrigin, float direction) {
        if (step == 0) return kInfinity;
        const float boundary = cellOrigin + static_cast<float>(cell + (step > 0 ? 1 : 0)) * size;
        return (boundary - rayOrigin) / direction;
    };
    float nextX = firstCrossing(x, stepX, origin.x, ray.origin.x, ray.direction.x);
    float nextZ = firstCrossing(z, stepZ, origin.z, ray.origin.z, ray.direction.z);
    const float deltaX = stepX != 0 ? size / std::abs(ray.direction.x) : kInfinity;
    const float deltaZ = stepZ != 0 ? size / std::abs(ray.direction.z) : kInfinity;
    const int maxSteps = static_cast<int>(cellsCrossed) + 2;
    for (int steps = 0; steps <= maxSteps; ++steps) {
        grid_.ForEachReaching(x, z, visit);
        const float leave = std::min(nextX, nextZ);
        if (bestDistance <= leave || leave > end || (x == endX && z == endZ)) break;
        if (nextX < nextZ) {
            x += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            nextZ += deltaZ;
        }
        if (x < 0 || z < 0 || x >= grid_.width() || z >= grid_.height()) break;
    }
}

bool PhysicsWorld::Raycast(const Ray& givenRay, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                           RaycastHit* hit) {
    Ray ray = givenRay;
    const float length = Magnitude(givenRay.direction);
    if (std::abs(length - 1.0f) > 1e-5f) ray.direction = Normalized(givenRay.direction);
    if (!Finite(ray.origin) || !Finite(givenRay.direction) || ray.direction == vec3::zero) {
        Report(kBadRay, "Physics.Raycast: the ray needs a finite origin and a direction; nothing is hit.");
        return false;
    }
    if (!(maxDistance >= 0.0f)) {
        std::string message("Physics.Raycast: maxDistance ");
        message.append(TextFormat::General(maxDistance)).append(" is negative or not a number; nothing is hit.");
        Report(kBadDistance, message);
        return false;
    }
    SyncIfNeeded();
    RaycastHit best;
    best.distance = kInfinity;
    std::uint64_t bestOrder = 0;
    // A collider reaching several cells may be seen more than once; the answer is the same.
    ForEachAlongRay(ray, maxDistance, best.distance, [&](const SpatialGrid::Entry& entry) {
        if (!binned_[entry.id]) return;
        const Proxy& proxy = proxies_[entry.id];
        float distance = 0.0f;
        Vector3 normal{0.0f};
        if (!proxy.shape.Raycast(ray, std::min(maxDistance, best.distance), distance, normal)) return;
        if (best.collider && distance == best.distance && proxy.order >= bestOrder) return;
        if (!Accepts(proxy, layerMask, triggers)) return;
        best.collider = proxy.collider;
        best.distance = distance;
        best.normal = normal;
        best.point = ray.GetPoint(distance);
        bestOrder = proxy.order;
    });
    if (!best.collider) return false;
    if (hit) *hit = best;
    return true;
}

// ---- trigger contacts ----------------------------------------------------------------------

void PhysicsWorld::FindContacts() {
    nextContacts_.clear();
    for (int slot : triggerSlots_) {
        const Proxy& trigger = proxies_[slot];
        grid_.ForEachNear(trigger.bounds, [&](const SpatialGrid::Entry& entry) {
            const int otherSlot = entry.id;
            if (otherSlot == slot || !trigger.bounds.Intersects(proxies_[otherSlot].bounds)) return;
            const Proxy& other = proxies_[otherSlot];
            // Two triggers: the earlier-created one's pass finds the pair.
            if (other.trigger && other.order < trigger.order) return;
            if (!trigger.shape.Overlaps(other.shape)) return;
            if (trigger.order < other.order) {
                nextContacts_.push_back(Contact{trigger.order, other.order, slot, otherSlot});
            } else {
                nextContacts_.push_back(Contact{other.order, trigger.order, otherSlot, slot});
            }
        });
    }
    std::sort(nextContacts_.begin(), nextContacts_.end(), [](const Contact& a, const Contact& b) { return ContactBefore(a, b); });
}

void PhysicsWorld::CompareContacts() {
    events_.clear();
    // Ended contacts are told first, then new ones, each in pair order: one merge of the two
    // sorted lists per kind.
    for (const bool enter : {false, true}) {
        std::size_t was = 0;
        std::size_t now = 0;
        while (was < contacts_.size() || now < nextContacts_.size()) {
            const bool ended = now == nextContacts_.size() ||
                               (was < contacts_.size() && ContactBefore(contacts_[was], nextContacts_[now]));
            const bool began = !ended && (was == contacts_.size() || ContactBefore(nextContacts_[now], contacts_[was]));
            const Contact* told = nullptr;
            if (ended) {
                told = enter ? nullptr : &contacts_[was];
                ++was;
            } else if (began) {
                told = enter ? &nextContacts_[now] : nullptr;
                ++now;
            } else {
                ++was;
                ++now;
            }
            if (told)
                events_.push_back(TriggerEvent{enter, Ref<Collider>(proxies_[told->firstSlot].collider),
                                               Ref<Collider>(proxies_[told->secondSlot].collider)});
        }
    }
}

void PhysicsWorld::EraseContactsOf(std::uint64_t order) {
    std::erase_if(contacts_, [order](const Contact& c) { return c.first == order || c.second == order; });
}

void PhysicsWorld::DispatchEvents() {
    for (std::size_t i = 0; i < events_.size(); ++i) {
        const TriggerEvent event = events_[i];
        Tell(event.first, event.second, event.enter);
        Tell(event.second, event.first, event.enter);
    }
    events_.clear();
}

void PhysicsWorld::Tell(const Ref<Collider>& self, const Ref<Collider>& other, bool enter) {
    auto bothSwitchedOn = [&] {
        const Collider* a = self.Get();
        const Collider* b = other.Get();
        return a && b && a->proxySlot_ >= 0 && b->proxySlot_ >= 0;
    };
    if (!bothSwitchedOn()) return;
    receivers_.clear();
    for (const auto& component : self->gameObject().components()) {
        if (!component->isActiveAndEnabled()) continue;
        if (auto* receiver = dynamic_cast<TriggerReceiver*>(component.get()))
            receivers_.push_back(Receiver{Ref<Component>(component.get()), receiver});
    }
    for (std::size_t i = 0; i < receivers_.size(); ++i) {
        // A receiver may switch off or destroy either collider, or the next receiver.
        Component* component = receivers_[i].component.Get();
        if (!component || !component->isActiveAndEnabled() || !bothSwitchedOn()) continue;
        const char* call = enter ? "OnTriggerEnter" : "OnTriggerExit";
        try {
            if (enter) {
                receivers_[i].receiver->OnTriggerEnter(*other);
            } else {
                receivers_[i].receiver->OnTriggerExit(*other);
            }
        } catch (const std::exception& error) {
            std::string message(call);
            message.append(" of '").append(component->name()).append("' failed: ").append(error.what());
            Log::Error(message);
        } catch (...) {
            std::string message(call);
            message.append(" of '").append(component->name()).append("' failed with an unknown error.");
            Log::Error(message);
        }
    }
    receivers_.clear();
}

}  // namespace engine
