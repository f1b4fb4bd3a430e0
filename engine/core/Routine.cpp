// Routine frames, their pool, and the standard waits.
#include "engine/core/Routine.h"

#include <array>
#include <new>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {
namespace {

// Coroutine frames are recycled by size class, so starting a routine in steady state (a shot,
// a pooled effect) does not reach the heap.
class FramePool {
public:
    static constexpr std::size_t kGranule = 64;
    static constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are pooled

    // Takes the most recently freed block of the size class, or a new one from the heap. Sizes 1
    // to 64 fall in class 0, 65 in class 1 and 4096 in class 63; 4097 gives class 64, which
    // bypasses the pool.
    void* Allocate(std::size_t size) {
        const std::size_t cls = ClassOf(size);
        if (cls >= kClasses) return ::operator new(size);
        auto& list = free_[cls];
        if (!list.empty()) {
            void* p = list.back();
            list.pop_back();
            return p;
        }
        // Rounded up to the full class size so any later frame of the class fits: 100 bytes gets a
        // 128-byte block.
        return ::operator new((cls + 1) * kGranule);
    }

    // The size must match the one given to Allocate, as it alone selects the list the block
    // returns to.
    void Free(void* p, std::size_t size) noexcept {
        const std::size_t cls = ClassOf(size);
        if (cls >= kClasses) {
            ::operator delete(p);
            return;
        }
        // Growing the list can throw, which must not leave a noexcept function; the block then
        // goes back to the heap.
        try {
            free_[cls].push_back(p);
        } catch (...) {
            ::operator delete(p);
        }
    }

    ~FramePool() {
        for (auto& list : free_)
            for (void* p : list) ::operator delete(p);
    }

private:
    static std::size_t ClassOf(std::size_t size) { return size == 0 ? 0 : (size - 1) / kGranule; }
    std::array<std::vector<void*>, kClasses> free_;
};

FramePool& Pool() {
    static FramePool pool;
    return pool;
}

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) { return Pool().Allocate(size); }

void Routine::promise_type::operator delete(void* pointer, std::size_t size) noexcept { Pool().Free(pointer, size); }

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The frame held so far is destroyed before the other one is taken over, or it would leak.
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this), {}}; }

bool Routine::ChildAwaiter::await_suspend(Routine::Handle waiting) {
    started = Engine::Current().routines().StartChild(std::move(child));
    // An empty handle from StartChild also counts as not running, so the waiting routine goes on
    // without the child.
    if (!started.IsRunning()) return false;  // the child ended in its first part: go on at once
    waiting.promise().wait = {WaitKind::Routine, 0.0, nullptr, nullptr, started.id()};
    return true;
}

bool Coroutine::IsRunning() const {
    // Without a current engine a routine reads as ended, so the handle may be asked at any time.
    Engine* engine = Engine::TryCurrent();
    return id_ != 0 && engine && engine->routines().IsRunning(id_);
}

void Coroutine::await_suspend(Routine::Handle waiting) const noexcept {
    waiting.promise().wait = {WaitKind::Routine, 0.0, nullptr, nullptr, id_};
}

void WaitForSeconds::await_suspend(Routine::Handle waiting) const noexcept {
    // Stores a deadline, not a countdown: at frameTime 10.0 a wait of 0.5 is over once the clock
    // reads 10.5 or more.
    waiting.promise().wait = {WaitKind::Seconds, Engine::Current().clock().frameTime() + seconds, nullptr, nullptr, 0};
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle waiting) const noexcept {
    waiting.promise().wait = {WaitKind::RealSeconds, Engine::Current().clock().unscaledTime() + seconds, nullptr,
                              nullptr, 0};
}

}  // namespace engine
