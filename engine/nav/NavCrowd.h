// The crowd of agents walking a navigation mesh: DetourCrowd steering, avoidance and movement,
// with room that grows. A full crowd is rebuilt with twice the room and every agent moved over
// with its path and velocity, so the 1,025th zombie walks like the first.
#pragma once

#include <recastnavigation/DetourCrowd.h>

#include <vector>

namespace engine {

class NavMeshAgent;

class NavCrowd {
public:
    static constexpr int kInitialCapacity = 1024;
    // Avoidance settings by quality: index 0 lowest, kAvoidanceConfigs - 1 highest; the same
    // qualities for an agent in a dense crowd follow at kCrowdedAvoidance + quality.
    static constexpr int kAvoidanceConfigs = 4;
    static constexpr int kCrowdedAvoidance = kAvoidanceConfigs;

    NavCrowd() = default;
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Starts an empty crowd on `mesh` with room for `capacity` agents; agents of radius up to
    // `maxAgentRadius` (world units) are placed and sorted best. Drops any earlier crowd.
    // False, with an error logged, when Detour refuses.
    bool Start(dtNavMesh* mesh, float maxAgentRadius, int capacity = kInitialCapacity);
    // Frees the crowd; its agents are forgotten (their owners are told by the caller).
    void Stop();
    bool running() const { return crowd_ != nullptr; }

    // Adds an agent standing at `position` (a point on the mesh). A full crowd grows first, with
    // an information line in the log. Returns its slot, or -1 when no crowd runs.
    int Add(const float* position, const dtCrowdAgentParams& params, NavMeshAgent* owner);
    void Remove(int slot);
    // The agent in `slot`, or null. [Limits: 0 <= slot < capacity()]
    dtCrowdAgent* agent(int slot) const;
    NavMeshAgent* owner(int slot) const;
    // One step of steering and movement for every agent, `seconds` > 0 of game time.
    void Update(float seconds);

    int capacity() const { return static_cast<int>(owners_.size()); }
    int count() const { return count_; }
    dtCrowd* detour() const { return crowd_; }

private:
    bool Grow();
    void ConfigureAvoidance();

    dtCrowd* crowd_ = nullptr;
    dtNavMesh* mesh_ = nullptr;
    float maxAgentRadius_ = 1.0f;
    std::vector<NavMeshAgent*> owners_;
    int count_ = 0;
};

}  // namespace engine
