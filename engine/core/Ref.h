// Nullable handle to an engine object. It reads as none once the object is destroyed, so a
// stale handle is detected, never followed. Cheap to copy; keep these across frames, never raw
// pointers.
#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/EngineError.h"
#include "engine/core/Object.h"
#include "engine/core/Prefetch.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? object->objectId() : ObjectId{}), pointer_(object) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The object, or null when it is none or destroyed.
    T* Get() const { return ObjectRegistry::IsAlive(id_) ? pointer_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

    // Dereferencing none raises NullReferenceError instead of following a dangling pointer.
    T* operator->() const { return &Checked(); }
    T& operator*() const { return Checked(); }

    void Reset() { *this = Ref(); }
    // Asks the processor for the first `bytes` of the object and for its registry slot, ahead of
    // a read in a pass over many objects. Follows nothing: safe on a handle that reads as none.
    void Prefetch(std::size_t bytes = 64) const {
        ObjectRegistry::Prefetch(id_);
        PrefetchBytes(pointer_, bytes);
    }
    ObjectId id() const { return id_; }

    // Two handles are equal when they read as the same object; every dead handle equals none.
    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T& Checked() const {
        T* object = Get();
        if (!object) throw NullReferenceError("The object you are trying to access is none or has been destroyed.");
        return *object;
    }

    ObjectId id_;
    T* pointer_ = nullptr;
};

}  // namespace engine
