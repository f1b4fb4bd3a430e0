// A callable kept inside the object itself (up to Capacity bytes of captures), so the tweens of a
// HUD pulse, their setters and their completion callbacks allocate nothing once the pool is warm.
// A larger callable still works: it is kept on the heap. Move-only.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// Wraps a callable of any type behind one signature. Construction places the callable in the
// object's own buffer, or on the heap with its pointer in that buffer, and picks a static table of
// functions that know the real type. Calls, moves and destruction all go through that table, and a
// null table pointer means empty.
template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    // Lets nullptr be passed where a callback is expected; the result is empty.
    InlineFunction(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InlineFunction(F&& f) {
        Emplace(std::forward<F>(f));
    }
    InlineFunction(InlineFunction&& other) noexcept { TakeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        // Without this test a self-move would destroy the callable and then find nothing to take.
        if (this != &other) {
            Reset();
            TakeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    // Calling an empty function does nothing and returns R{}.
    R operator()(Args... args) const {
        if (!ops_) {
            // A non-void R must be default constructible for this branch to compile.
            if constexpr (std::is_void_v<R>) return;
            else return R{};
        }
        // The stored callable is called as non-const even through a const wrapper, so mutable
        // lambdas work and may change their captures.
        return ops_->call(const_cast<void*>(static_cast<const void*>(storage_)), std::forward<Args>(args)...);
    }
    void Reset() {
        if (ops_) ops_->destroy(storage_);
        ops_ = nullptr;
    }

private:
    // One table exists per stored type, so the object itself carries just a pointer to it.
    struct Ops {
        R (*call)(void*, Args&&...);
        void (*move)(void* from, void* to);  // move-constructs into `to` and destroys `from`
        void (*destroy)(void*);
    };

    // The nothrow move is required because moving the wrapper is noexcept. With the default
    // capacity of 48, a 40-byte lambda can stay inline while a 64-byte one goes to the heap.
    template <class F>
    static constexpr bool kInline = sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
                                    std::is_nothrow_move_constructible_v<F>;

    template <class F>
    static const Ops* OpsFor() {
        if constexpr (kInline<F>) {
            static constexpr Ops ops{
                [](void* s, Args&&... a) -> R { return (*static_cast<F*>(s))(std::forward<Args>(a)...); },
                [](void* from, void* to) {
                    ::new (to) F(std::move(*static_cast<F*>(from)));
                    static_cast<F*>(from)->~F();
                },
                [](void* s) { static_cast<F*>(s)->~F(); }};
            return &ops;
        } else {
            // The buffer holds an owning pointer here, so a move copies the pointer and leaves the
            // callable where it is.
            static constexpr Ops ops{
                [](void* s, Args&&... a) -> R { return (**static_cast<F**>(s))(std::forward<Args>(a)...); },
                [](void* from, void* to) { *static_cast<F**>(to) = *static_cast<F**>(from); },
                [](void* s) { delete *static_cast<F**>(s); }};
            return &ops;
        }
    }

    template <class F>
    void Emplace(F&& f) {
        using Stored = std::decay_t<F>;
        if constexpr (kInline<Stored>) {
            ::new (static_cast<void*>(storage_)) Stored(std::forward<F>(f));
        } else {
            *reinterpret_cast<Stored**>(storage_) = new Stored(std::forward<F>(f));
        }
        ops_ = OpsFor<Stored>();
    }

    // Expects this object to be empty, since the buffer is overwritten without destroying what it
    // held.
    void TakeFrom(InlineFunction& other) noexcept {
        if (!other.ops_) return;
        other.ops_->move(other.storage_, storage_);
        ops_ = other.ops_;
        // The move entry has already ended the source's hold on the callable; clearing the table
        // keeps its destructor from destroying it again.
        other.ops_ = nullptr;
    }

    // Never smaller than a pointer, so the heap form fits even with a tiny Capacity.
    alignas(std::max_align_t) unsigned char storage_[Capacity < sizeof(void*) ? sizeof(void*) : Capacity];
    const Ops* ops_ = nullptr;
};

}  // namespace engine
