// Every engine object (game objects and components) has an identity in the object registry,
// so that handles to it can tell when it has been destroyed.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// Identity of a live object: a registry slot and the generation of that slot. A slot is reused
// after its object is destroyed, with a new generation, so an old identity never resolves again.
struct ObjectId {
    std::uint32_t index = 0;  // 0 is "no object"
    std::uint32_t generation = 0;

    friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId objectId() const { return id_; }

    // Destroys a game object or component at the end of this frame, or `delaySeconds` of game
    // time later. Destroying a game object destroys its children too. Null is ignored.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys now, with the same disable/destroy calls. For engine code and tests.
    static void DestroyImmediate(Object* object);
    // Keeps a root game object (or the root of a component's object) alive across scene loads.
    static void DontDestroyOnLoad(Object* object);

private:
    ObjectId id_;
};

// Resolves identities to live objects. Main thread only.
class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    // Every handle read asks this, thousands of times a frame in a big wave: it is inline.
    static bool IsAlive(ObjectId id) {
        return id.index != 0 && id.index < slotCount_ && slots_[id.index].generation == id.generation &&
               slots_[id.index].object != nullptr;
    }
    static Object* Resolve(ObjectId id) { return IsAlive(id) ? slots_[id.index].object : nullptr; }
    // Asks the processor for the slot that IsAlive(id) will read; reads and changes nothing.
    static void Prefetch(ObjectId id) {
        if (id.index < slotCount_) __builtin_prefetch(slots_ + id.index);
    }
    // Number of live objects.
    static std::size_t LiveCount();

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };

private:
    // The registry's slots as they stand after the last registration (it owns them).
    static inline const Slot* slots_ = nullptr;
    static inline std::size_t slotCount_ = 0;
};

}  // namespace engine
