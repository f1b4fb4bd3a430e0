// Every engine object (game objects and components) has an identity in the object registry,
// so that handles to it can tell when it has been destroyed.
#pragma once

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
    static bool IsAlive(ObjectId id);
    static Object* Resolve(ObjectId id);
    // Number of live objects.
    static std::size_t LiveCount();
};

}  // namespace engine
