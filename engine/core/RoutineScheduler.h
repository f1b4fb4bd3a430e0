// Runs the started routines: resumes each once per frame when its wait is over, stops them with
// their owner, and frees their frames. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class GameClock;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine's first part now. Returns an empty handle for an empty routine.
    Coroutine Start(Component& owner, Routine routine);
    // Starts a routine owned by the owner of the routine that is running now.
    Coroutine StartChild(Routine routine);
    void Stop(Coroutine routine);
    void StopAllOwnedBy(const Component& owner);
    bool IsRunning(std::uint64_t id) const;
    std::size_t RunningCount() const;

    // The frame now running; routines started during it resume on a later frame.
    void BeginFrame(std::uint64_t frame) { frame_ = frame; }
    // Resumes every routine whose wait is over; routines started during the pass first
    // resume on a later frame.
    void ResumeDue(const GameClock& clock);
    // Stops and frees every routine.
    void Clear();

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Ref<Component> owner;
        std::uint64_t lastStepFrame;
        bool stopped;
    };

    std::size_t IndexOf(std::uint64_t id) const;
    bool WaitIsOver(Entry& entry, const GameClock& clock);
    // Resumes entry `index` once; finishes it when it ends or fails.
    void Step(std::size_t index);
    // Marks an entry stopped; its frame is freed by the next compaction.
    void Finish(std::size_t index);
    void CompactOutsidePass();
    void Compact();

    std::vector<Entry> entries_;
    std::vector<Routine::Handle> dead_;
    std::uint64_t nextId_ = 1;
    std::uint64_t executingId_ = 0;
    std::uint64_t frame_ = 0;
    bool passRunning_ = false;
    bool compacting_ = false;
};

}  // namespace engine
