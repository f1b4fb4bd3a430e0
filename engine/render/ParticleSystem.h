// Sparks, smoke and impacts: a cloud of short-lived particles emitted from a shape over time and in
// bursts, moving in a straight line under optional gravity. The laser's impact sparks, muzzle
// flashes, the elemental effects and the XP sparks are particle systems. Simulated once a frame in
// scaled game time (frozen while the time scale is 0) by the ParticleSystemRunner, with the game's
// seeded random numbers; once its buffer holds maxParticles it allocates nothing.
//
// It draws itself: its materials are the particle materials (a default one if none is set).
#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Color.h"
#include "engine/render/Particle.h"
#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem final : public Renderer {
public:
    enum class SimulationSpace { Local, World };
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };
    enum class ShapeType { Sphere, Hemisphere, Cone, Box };

    static constexpr int kMaxParticlesLimit = 100000;
    static constexpr float kMinDuration = 0.05f;
    // Downward pull of a gravity modifier of 1, world units per second squared.
    static constexpr float kGravity = 9.81f;

    // A value that is either constant or drawn evenly between two constants for each particle.
    struct MinMaxFloat {
        float min = 0.0f;
        float max = 0.0f;
        MinMaxFloat(float constant = 0.0f) : min(constant), max(constant) {}
        MinMaxFloat(float low, float high) : min(low), max(high) {}
        // The value when constant (the upper value otherwise).
        float constant() const { return max; }
    };
    // A colour that is either constant or blended evenly between two colours for each particle.
    struct MinMaxColor {
        Color min = Color::white;
        Color max = Color::white;
        MinMaxColor(const Color& constant = Color::white) : min(constant), max(constant) {}
        MinMaxColor(const Color& low, const Color& high) : min(low), max(high) {}
        Color color() const { return max; }
    };

    struct MainModule {
        // Seconds of one emission cycle [Limits: >= kMinDuration].
        float duration = 5.0f;
        // Starts a new cycle when one ends; otherwise emission stops after one cycle.
        bool loop = true;
        // Seconds from Play to the first emission [Limits: >= 0].
        float startDelay = 0.0f;
        // Seconds a new particle lives.
        MinMaxFloat startLifetime = 5.0f;
        // World units per second along the shape's direction.
        MinMaxFloat startSpeed = 5.0f;
        // World units across.
        MinMaxFloat startSize = 1.0f;
        // Degrees.
        MinMaxFloat startRotation = 0.0f;
        MinMaxColor startColor = Color::white;
        // Multiple of kGravity pulling particles down (world -Y).
        float gravityModifier = 0.0f;
        // How fast the system's time runs against game time [Limits: >= 0].
        float simulationSpeed = 1.0f;
        // Local: particles live in the object's space and move with it. World: once emitted
        // they stay where they are in the world.
        SimulationSpace simulationSpace = SimulationSpace::Local;
        // Runs on unscaled time (keeps going while the game is paused).
        bool useUnscaledTime = false;
        // Most particles alive at once; emission beyond it is dropped [Limits: 0..kMaxParticlesLimit].
        int maxParticles = 1000;
        // Plays when its object becomes active.
        bool playOnAwake = true;
    };

    // `count` particles at `time` seconds into each cycle, repeated cycleCount times (0 = for the
    // whole cycle) every repeatInterval seconds [Limits: repeatInterval >= 0.001].
    struct Burst {
        float time = 0.0f;
        int count = 30;
        int cycleCount = 1;
        float repeatInterval = 0.01f;
    };
    struct EmissionModule {
        bool enabled = true;
        // Particles per second [Limits: >= 0].
        float rateOverTime = 10.0f;
        std::vector<Burst> bursts;
    };
    // Where particles start and which way they fly, in the object's space: a sphere or hemisphere
    // (outwards from the centre; the hemisphere towards +Z), a cone (from a disc of `radius`
    // along +Z, spreading up to `angle` degrees), or a box of `scale` (along +Z). Switched off,
    // particles start at the centre and fly along +Z.
    struct ShapeModule {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float radius = 1.0f;
        // Degrees [Limits: 0..89].
        float angle = 25.0f;
        Vector3 scale{1.0f, 1.0f, 1.0f};
    };

    MainModule main;
    EmissionModule emission;
    ShapeModule shape;

    // Starts (or resumes after Pause) emitting; particles already alive go on. With children,
    // the particle systems of the objects below do the same.
    void Play(bool withChildren = true);
    // Stops emitting; the live particles finish their lives, or vanish at once with
    // StopEmittingAndClear. The next Play starts a fresh cycle.
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    // Freezes a playing system (or its live particles) until Play; a stopped one is left alone.
    void Pause(bool withChildren = true);
    // Removes every live particle; emission goes on if playing.
    void Clear(bool withChildren = true);
    // Emits count particles now, playing or not (beyond maxParticles they are dropped).
    void Emit(int count);
    // Advances the system by seconds of its own time (what the runner does every frame).
    void Simulate(float seconds);

    // Playing: Play was called and neither Stop nor Pause since; a system that does not loop
    // stops playing once its cycle is over and its last particle has died.
    bool isPlaying() const { return playing_ && !paused_; }
    bool isEmitting() const { return emitting_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    // Emitting or with live particles.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Seconds into the current cycle.
    float time() const { return cycleTime_; }

    // Copies up to capacity live particles into buffer, oldest first; returns how many.
    int GetParticles(Particle* buffer, int capacity) const;
    // Replaces the live particles with the first count of the given ones (at most maxParticles);
    // particles with no lifetime left die at the next step.
    void SetParticles(const Particle* particles, int count);

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WorldBounds(RenderBounds& out) const override;
    bool Gather(const RenderView& view, DrawList& out) override;

private:
    template <class Action>
    void ForEachInTree(bool withChildren, Action action);
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void CheckSettings();
    void EnsureCapacity();
    void AgeAndMove(float dt);
    void AdvanceEmission(float dt);
    void EmitDuring(float from, float to);
    void EmitOne();
    void SampleShape(Vector3& position, Vector3& direction) const;
    glm::mat4 ParticlesToWorld() const;
    bool BoundsFor(const glm::mat4& toWorld, RenderBounds& out) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
    float cycleTime_ = 0.0f;
    float delayLeft_ = 0.0f;
    double rateCarry_ = 0.0;
};

}  // namespace engine
