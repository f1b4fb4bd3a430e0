// Object identities and the registry behind handles.
#include "engine/core/Object.h"

#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

using Slot = ObjectRegistry::Slot;

// Gives each Object a slot and generation on construction and retires that pair on destruction.
// Freed slots are reused, most recently freed first. ObjectRegistry keeps a raw view of the slot
// array for its inline lookups, so whatever grows the array must refresh that view.
struct Registry {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty: it is "no object"
    std::vector<std::uint32_t> freeSlots;
    std::size_t live = 0;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

ObjectId ObjectRegistry::Register(Object* object) {
    Registry& r = TheRegistry();
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.push_back(Slot{});
    }
    r.slots[index].object = object;
    ++r.live;
    // push_back may have moved the array, which would leave the inline lookups reading freed
    // memory.
    slots_ = r.slots.data();
    slotCount_ = r.slots.size();
    return ObjectId{index, r.slots[index].generation};
}

void ObjectRegistry::Unregister(ObjectId id) {
    // A stale or repeated identity stops here, so a slot cannot enter the free list twice.
    if (!IsAlive(id)) return;
    Registry& r = TheRegistry();
    Slot& slot = r.slots[id.index];
    slot.object = nullptr;
    // After {5, 1} is retired, slot 5 next hands out {5, 2}, and old handles no longer match.
    ++slot.generation;
    if (slot.generation == 0) slot.generation = 1;  // generation 0 never names a live object
    r.freeSlots.push_back(id.index);
    --r.live;
}


std::size_t ObjectRegistry::LiveCount() { return TheRegistry().live; }

Object::Object() : id_(ObjectRegistry::Register(this)) {}

Object::~Object() { ObjectRegistry::Unregister(id_); }

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) Engine::Current().RequestDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (object) Engine::Current().DestroyNow(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object) Engine::Current().KeepAcrossLoads(object);
}

}  // namespace engine
