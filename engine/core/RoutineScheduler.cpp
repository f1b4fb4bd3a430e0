// The routine scheduler.
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Keeps started routines in a vector and resumes those that are due once per pass. Start appends
// an entry and steps it at once; ResumeDue later checks owner and wait of each entry and steps it
// again. Ending has two stages, because a routine may stop itself or others while its frame or a
// loop is still in use: Finish marks the entry, and Compact removes marked entries and destroys
// their frames. executingId_, passRunning_ and compacting_ tell when that second stage must wait.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

Coroutine RoutineScheduler::Start(Component& owner, Routine routine) {
    // From here the scheduler owns the frame and must destroy it.
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const std::uint64_t id = nextId_++;
    // After its first part a routine waits at least until the next frame's pass.
    entries_.push_back(Entry{id, handle, Ref<Component>(&owner), frame_, false});
    // Counted before the first step, since that step may already finish the routine and lower the
    // count.
    ++owner.runningRoutines_;
    Step(entries_.size() - 1);
    return Coroutine(id);
}

// Finds the owner through the routine now executing. With none executing, or its owner destroyed,
// the passed routine is freed unrun and the handle is empty.
Coroutine RoutineScheduler::StartChild(Routine routine) {
    const std::size_t parent = IndexOf(executingId_);
    Component* owner = parent == kNone ? nullptr : entries_[parent].owner.Get();
    if (!owner) return {};
    return Start(*owner, std::move(routine));
}

std::size_t RoutineScheduler::IndexOf(std::uint64_t id) const {
    if (id == 0) return kNone;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].id == id) return i;
    return kNone;
}

void RoutineScheduler::Stop(Coroutine routine) {
    const std::size_t index = IndexOf(routine.id());
    if (index == kNone || entries_[index].stopped) return;
    Finish(index);
    CompactOutsidePass();
}

void RoutineScheduler::StopAllOwnedBy(const Component& owner) {
    if (owner.runningRoutines_ == 0) return;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        // The comparison goes through the Ref, which reads null once the owner is destroyed, so
        // this must be called while the owner is still alive.
        if (!entries_[i].stopped && entries_[i].owner.Get() == &owner) Finish(i);
    }
    CompactOutsidePass();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const {
    const std::size_t index = IndexOf(id);
    return index != kNone && !entries_[index].stopped;
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.stopped; }));
}

bool RoutineScheduler::WaitIsOver(Entry& entry, const GameClock& clock) {
    WaitState& wait = entry.handle.promise().wait;
    switch (wait.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return clock.frameTime() >= wait.until;
        case WaitKind::RealSeconds: return clock.unscaledTime() >= wait.until;
        // The predicate object lives in the awaiter inside the suspended frame, so the pointer
        // holds until the routine resumes.
        case WaitKind::Until: return wait.predicate(wait.predicateObject);
        case WaitKind::While: return !wait.predicate(wait.predicateObject);
        // A stopped or already removed routine counts as ended too. A child sits after its parent
        // in entries_, so when it ends in its own step during a pass, the parent goes on in the
        // next pass.
        case WaitKind::Routine: return !IsRunning(wait.routineId);
    }
    return true;
}

void RoutineScheduler::ResumeDue(const GameClock& clock) {
    frame_ = clock.frameCount();
    passRunning_ = true;
    // Entries appended during the pass are stepped already this frame and are skipped.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& entry = entries_[i];
        if (entry.stopped || entry.lastStepFrame == frame_) continue;
        Component* owner = entry.owner.Get();
        // An inactive owner ends its routines rather than pausing them; activating it again does
        // not bring them back.
        if (!owner || !owner->gameObject().activeInHierarchy()) {
            Finish(i);
            continue;
        }
        bool over = false;
        try {
            over = WaitIsOver(entry, clock);
        } catch (const std::exception& error) {
            Log::Error(std::string("Routine wait failed: ") + error.what());
            Finish(i);
            continue;
        }
        if (over) Step(i);
    }
    passRunning_ = false;
    Compact();
}

void RoutineScheduler::Step(std::size_t index) {
    // Handle and id are copied because resuming may append entries and move the vector.
    const Routine::Handle handle = entries_[index].handle;
    const std::uint64_t id = entries_[index].id;
    entries_[index].lastStepFrame = frame_;
    // Cleared so that an old wait cannot carry over; a suspension that sets none is due in the
    // next pass.
    handle.promise().wait = {};
    // Steps nest when a routine starts another: if 3 starts 4, the id goes from 3 to 4 and back to
    // 3, so routine 3 stays protected from compaction.
    const std::uint64_t outer = executingId_;
    executingId_ = id;
    handle.resume();
    executingId_ = outer;
    // The routine may have started others, so the vector may have moved: look the entry up again.
    index = IndexOf(id);
    if (index == kNone) return;
    // A failed routine is also done, so the error is tested first or it would go unlogged.
    if (auto error = handle.promise().error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Log::Error("Routine failed with an unknown error.");
        }
        Finish(index);
    } else if (handle.done()) {
        Finish(index);
    }
    CompactOutsidePass();
}

void RoutineScheduler::Finish(std::size_t index) {
    Entry& entry = entries_[index];
    // A routine that stops itself gets here twice, once from Stop and once when its step ends; the
    // count must drop only once.
    if (entry.stopped) return;
    entry.stopped = true;
    if (Component* owner = entry.owner.Get()) --owner->runningRoutines_;
}

void RoutineScheduler::CompactOutsidePass() {
    // Inside a pass the pass compacts at its end; loops over the entries rely on stable indices.
    if (!passRunning_ && executingId_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    // A frame that is running cannot be freed under its feet; a nested call (from a destructor
    // run below) leaves the work to the outer one.
    if (executingId_ != 0 || compacting_) return;
    compacting_ = true;
    // Survivors slide down in order: with A, stopped B and C, C moves to index 1 and the size
    // becomes 2. Frames are destroyed only after that, when entries_ is consistent again.
    std::size_t write = 0;
    for (std::size_t read = 0; read < entries_.size(); ++read) {
        if (entries_[read].stopped) {
            dead_.push_back(entries_[read].handle);
        } else {
            if (write != read) entries_[write] = std::move(entries_[read]);
            ++write;
        }
    }
    entries_.resize(write);
    // Destroying frames runs their locals' destructors, which may start or stop routines.
    for (std::size_t i = 0; i < dead_.size(); ++i) dead_[i].destroy();
    dead_.clear();
    // Entries stopped by those destructors stay marked until a later compaction.
    compacting_ = false;
}

void RoutineScheduler::Clear() {
    for (std::size_t i = 0; i < entries_.size(); ++i) Finish(i);
    // Does nothing while a routine is executing; the marked entries are then freed by a later
    // compaction.
    Compact();
}

}  // namespace engine
