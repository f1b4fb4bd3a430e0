// Particle emission and simulation.
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawList.h"
#include "engine/render/ParticleSystemRunner.h"
#include "engine/render/RenderView.h"
#include "engine/render/WorldMatrix.h"

namespace engine {

namespace {

// Emits, ages, moves and draws the particles of one system. Play resets the clocks; each Simulate
// call then ages the live particles and walks the elapsed time through delay and cycles, turning
// every span into rate and burst counts for Emit. Emit samples the shape and appends to the one
// particle vector, which drawing and the buffer calls share. The playing, emitting and paused
// flags are separate, because a system can be done emitting while its last particles still live.
enum Warning : unsigned { kBadMaxParticles, kBadDuration, kBadRate, kBadDelay, kBadSpeed, kInactivePlay, kBadBuffer };

// A single step may run through at most this many cycles; the rest of a huge step is skipped.
constexpr int kMaxCyclesPerStep = 16;
// Keeps the division by the interval in EmitDuring finite for a burst with an interval of 0.
constexpr float kMinRepeatInterval = 0.001f;
// The tangent of the angle grows without bound towards 90 degrees.
constexpr float kMaxConeAngle = 89.0f;

float Sample(const ParticleSystem::MinMaxFloat& value) {
    // A constant takes no number from the random stream, so turning a range into a constant shifts
    // the numbers drawn after it.
    return value.min == value.max ? value.min : Random::Range(value.min, value.max);
}

Color Sample(const ParticleSystem::MinMaxColor& value) {
    // One random number blends all channels together, so the result lies on the line between the
    // two colours.
    return value.min == value.max ? value.min : Color::Lerp(value.min, value.max, Random::value());
}

Vector3 DirectionOutOf(const Vector3& point) {
    const Vector3 direction = Normalized(point);
    // A point at the centre, as with a radius of 0, has no outward direction; a random one stands
    // in.
    return SqrMagnitude(direction) > 0.0f ? direction : Random::onUnitSphere();
}

}  // namespace

// ---- playing -----------------------------------------------------------------------------

template <class Action>
void ParticleSystem::ForEachInTree(bool withChildren, Action action) {
    // This system goes first, even when children are included. Other particle systems on the same
    // object are not visited, only those on objects below.
    action(*this);
    if (!withChildren) return;
    // Depth first through the objects below, without building a list.
    const auto visit = [&action](const Transform& parent, const auto& self) -> void {
        for (const Transform* child : parent.children()) {
            for (const auto& component : child->gameObject().components())
                if (auto* system = dynamic_cast<ParticleSystem*>(component.get())) action(*system);
            self(*child, self);
        }
    };
    // The lambda receives itself as an argument, since it has no name of its own to recurse by.
    visit(transform(), visit);
}

void ParticleSystem::Play(bool withChildren) {
    if (!gameObject().activeInHierarchy() && FirstWarning(kInactivePlay))
        Log::Warning("ParticleSystem on '" + name() + "' can't play while its object is inactive.");
    ForEachInTree(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::PlaySelf() {
    if (!isActiveAndEnabled()) return;
    if (paused_) {
        // Resuming only lifts the freeze: cycle time, remaining delay and rate carry go on from
        // where they were.
        paused_ = false;
        return;
    }
    if (playing_) return;
    // Settings are corrected before the buffer is sized and the delay is copied, so both use valid
    // values.
    CheckSettings();
    EnsureCapacity();
    playing_ = true;
    emitting_ = true;
    cycleTime_ = 0.0f;
    delayLeft_ = main.startDelay;
    rateCarry_ = 0.0;
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForEachInTree(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    playing_ = false;
    emitting_ = false;
    paused_ = false;
    cycleTime_ = 0.0f;
    rateCarry_ = 0.0;
    if (behavior == StopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Pause(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& s) {
        // An idle system must not get the flag: the next Play would merely clear it and return
        // without starting to emit.
        if (s.playing_ || !s.particles_.empty()) s.paused_ = true;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEachInTree(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    Engine::Current().Service<ParticleSystemRunner>().Add(this);
    // Starts this system alone; the systems below are started by their own OnEnable if they ask
    // for it.
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // A switched-off effect starts afresh when it is switched on again.
    StopSelf(StopBehavior::StopEmittingAndClear);
    // The runner holds a bare pointer, so it has to drop this system here. The lookup may give
    // null, which is accepted.
    if (auto* runner = Engine::Current().FindService<ParticleSystemRunner>()) runner->Remove(this);
    Renderer::OnDisable();
}

void ParticleSystem::CheckSettings() {
    const auto report = [this](unsigned kind, const std::string& what) {
        if (FirstWarning(kind)) Log::Warning("ParticleSystem on '" + name() + "': " + what);
    };
    // Bad values are overwritten in the public settings, so later steps read the corrected ones.
    // It runs on every start and every emission, while FirstWarning limits the log.
    if (main.maxParticles < 0 || main.maxParticles > kMaxParticlesLimit) {
        const int fixed = std::clamp(main.maxParticles, 0, kMaxParticlesLimit);
        report(kBadMaxParticles, "maxParticles " + std::to_string(main.maxParticles) + " is outside 0.." +
                                     std::to_string(kMaxParticlesLimit) + "; using " + std::to_string(fixed) + ".");
        main.maxParticles = fixed;
    }
    // The negated comparison also catches NaN, for which every ordering comparison is false.
    // Infinity needs the second test.
    if (!(main.duration >= kMinDuration) || !std::isfinite(main.duration)) {
        report(kBadDuration, "duration " + std::to_string(main.duration) + " is too short; using " +
                                 std::to_string(kMinDuration) + " s.");
        main.duration = kMinDuration;
    }
    if (!(emission.rateOverTime >= 0.0f) || !std::isfinite(emission.rateOverTime)) {
        report(kBadRate, "rateOverTime " + std::to_string(emission.rateOverTime) + " is not a rate; using 0.");
        emission.rateOverTime = 0.0f;
    }
    if (!(main.startDelay >= 0.0f) || !std::isfinite(main.startDelay)) {
        report(kBadDelay, "startDelay " + std::to_string(main.startDelay) + " is not a delay; using 0.");
        main.startDelay = 0.0f;
    }
    if (!(main.simulationSpeed >= 0.0f) || !std::isfinite(main.simulationSpeed)) {
        report(kBadSpeed, "simulationSpeed " + std::to_string(main.simulationSpeed) + " is not a speed; using 1.");
        main.simulationSpeed = 1.0f;
    }
}

void ParticleSystem::EnsureCapacity() {
    // Clamped before use because a negative count cast to size_t would ask for a huge buffer. The
    // buffer grows but is not shrunk here.
    const auto wanted = static_cast<std::size_t>(std::clamp(main.maxParticles, 0, kMaxParticlesLimit));
    if (particles_.capacity() < wanted) particles_.reserve(wanted);
}

// ---- simulation --------------------------------------------------------------------------

void ParticleSystem::Simulate(float seconds) {
    // The negated test turns away NaN as well as zero and negative steps.
    if (paused_ || !(seconds > 0.0f)) return;
    const float dt = seconds * std::max(0.0f, main.simulationSpeed);
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    // Ageing comes before emission, so particles born in this step keep their full lifetime and
    // are first moved in the next one.
    if (!particles_.empty()) AgeAndMove(dt);
    if (emitting_) AdvanceEmission(dt);
    // A finished cycle without loop: the system stops once its last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::AgeAndMove(float dt) {
    // The velocity change of this step: a modifier of 1 and a dt of 0.02 give about -0.196 along
    // world Y.
    Vector3 pull{0.0f, -kGravity * main.gravityModifier * dt, 0.0f};
    // Local particles store velocities in the object's space, so the world pull is turned into it.
    // Otherwise a tilted object would bend the fall.
    if (main.simulationSpace == SimulationSpace::Local && pull.y != 0.0f)
        pull = transform().InverseTransformDirection(pull);
    std::size_t kept = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= dt;
        if (!(p.remainingLifetime > 0.0f)) continue;
        // Velocity changes before position, so this step's move already includes this step's
        // gravity.
        p.velocity += pull;
        p.position += p.velocity * dt;
        // Survivors slide down over the dead in place. This keeps them oldest first, as
        // GetParticles promises, and needs no second buffer.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
}

void ParticleSystem::AdvanceEmission(float dt) {
    float remaining = dt;
    if (delayLeft_ > 0.0f) {
        // The delay uses up only its share of the step: with 0.1 s of delay left and a step of 0.3
        // s, 0.2 s go on to emission.
        const float waited = std::min(delayLeft_, remaining);
        delayLeft_ -= waited;
        remaining -= waited;
    }
    // Limited again here because the settings are public and may change while the system plays.
    const float duration = std::max(kMinDuration, main.duration);
    // Splits the step at cycle ends. With a duration of 5, a cycle time of 4.9 and 0.3 s
    // remaining, it emits for 4.9 to 5 and then for 0 to 0.2 of the next cycle.
    for (int cycles = 0; remaining > 0.0f && emitting_;) {
        const float left = duration - cycleTime_;
        if (remaining < left) {
            EmitDuring(cycleTime_, cycleTime_ + remaining);
            cycleTime_ += remaining;
            return;
        }
        EmitDuring(cycleTime_, duration);
        // left is negative if the duration was shortened below the current cycle time; subtracting
        // that would lengthen the step.
        remaining -= std::max(0.0f, left);
        if (!main.loop) {
            cycleTime_ = duration;
            emitting_ = false;
            return;
        }
        cycleTime_ = 0.0f;
        if (++cycles >= kMaxCyclesPerStep) return;
    }
}

void ParticleSystem::EmitDuring(float from, float to) {
    if (!emission.enabled || !(to > from)) return;
    const float duration = std::max(kMinDuration, main.duration);
    // The fraction is carried between steps so low rates still emit. At 10 per second and 0.016 s
    // steps, each adds 0.16; the seventh reaches 1.12, emits one particle and keeps 0.12.
    rateCarry_ += static_cast<double>(std::max(0.0f, emission.rateOverTime)) * static_cast<double>(to - from);
    const double whole = std::floor(rateCarry_);
    rateCarry_ -= whole;
    // Capped before the cast, since a double beyond the int range can't be converted. Emit trims
    // it further to the free room.
    Emit(static_cast<int>(std::min(whole, static_cast<double>(kMaxParticlesLimit))));
    for (const Burst& burst : emission.bursts) {
        // With no repeat limit, the loop below ends at the end of the span or cycle.
        const int cycles = burst.cycleCount <= 0 ? INT_MAX : burst.cycleCount;
        const float interval = std::max(kMinRepeatInterval, burst.repeatInterval);
        // Start one repeat early and let the comparison decide, so rounding never skips a repeat.
        const float firstGuess = std::ceil((from - burst.time) / interval) - 1.0f;
        // For a burst at 0 repeating every 0.5 s and a span from 1.0, the guess is 2 - 1 = 1.
        // Repeat 1 at 0.5 s is then passed over and repeat 2 at 1.0 s fires. The cap keeps the
        // cast within int.
        const int first = firstGuess > 0.0f ? static_cast<int>(std::min(firstGuess, static_cast<float>(INT_MAX / 2))) : 0;
        for (int k = first; k < cycles; ++k) {
            const float at = burst.time + static_cast<float>(k) * interval;
            // The span includes its start but not its end, so a burst on the border between two
            // steps fires once, in the later one.
            if (at >= to || at >= duration) break;
            if (at >= from) Emit(burst.count);
        }
    }
}

void ParticleSystem::Emit(int count) {
    if (count <= 0) return;
    // Emit may be called without Play, so nothing has necessarily checked the settings or reserved
    // the buffer yet.
    CheckSettings();
    EnsureCapacity();
    // Negative when maxParticles was lowered below the number alive; then nothing is emitted and
    // the surplus is left to die.
    const int room = main.maxParticles - particleCount();
    const int n = std::min(count, room);
    if (n <= 0) return;
    const bool inWorld = main.simulationSpace == SimulationSpace::World;
    const glm::mat4 toWorld = inWorld ? LocalToWorldMatrix(transform()) : glm::mat4(1.0f);
    const Quaternion turn = inWorld ? transform().rotation() : kIdentityRotation;
    for (int i = 0; i < n; ++i) {
        Vector3 position;
        Vector3 direction;
        SampleShape(position, direction);
        Particle p;
        // Local particles go through the identity matrix and stay in the object's space; world
        // particles are placed once and no longer follow the object.
        p.position = Vector3(toWorld * Vector4(position, 1.0f));
        // Only the rotation is applied to the direction, so the object's scale does not change the
        // speed.
        p.velocity = turn * direction * Sample(main.startSpeed);
        p.startLifetime = Sample(main.startLifetime);
        p.remainingLifetime = p.startLifetime;
        p.startSize = Sample(main.startSize);
        p.rotation = Sample(main.startRotation);
        p.startColor = Sample(main.startColor);
        particles_.push_back(p);
    }
}

void ParticleSystem::SampleShape(Vector3& position, Vector3& direction) const {
    if (!shape.enabled) {
        position = vec3::zero;
        direction = vec3::forward;
        return;
    }
    switch (shape.shapeType) {
        case ShapeType::Sphere:
        case ShapeType::Hemisphere: {
            position = Random::insideUnitSphere() * shape.radius;
            // Folding the lower half up keeps the points evenly spread without drawing again.
            if (shape.shapeType == ShapeType::Hemisphere) position.z = std::abs(position.z);
            direction = DirectionOutOf(position);
            // Needed besides the fold of the position: at the centre the direction is random and
            // may point to -Z.
            if (shape.shapeType == ShapeType::Hemisphere) direction.z = std::abs(direction.z);
            return;
        }
        case ShapeType::Cone: {
            const Vector2 onDisc = Random::insideUnitCircle();
            const float spread = std::tan(std::clamp(shape.angle, 0.0f, kMaxConeAngle) * Mathf::Deg2Rad);
            position = {onDisc.x * shape.radius, onDisc.y * shape.radius, 0.0f};
            // The same disc point sets both start and lean. The centre flies straight along +Z,
            // the rim leans by the full angle: at 25 degrees the sideways part is about 0.466 to 1
            // forward.
            direction = Normalized(Vector3(onDisc.x * spread, onDisc.y * spread, 1.0f));
            return;
        }
        case ShapeType::Box: {
            position = {Random::Range(-0.5f, 0.5f) * shape.scale.x, Random::Range(-0.5f, 0.5f) * shape.scale.y,
                        Random::Range(-0.5f, 0.5f) * shape.scale.z};
            direction = vec3::forward;
            return;
        }
    }
    position = vec3::zero;
    direction = vec3::forward;
}

// ---- live particles ----------------------------------------------------------------------

int ParticleSystem::GetParticles(Particle* buffer, int capacity) const {
    if (!buffer || capacity <= 0) return 0;
    const int count = std::min(capacity, particleCount());
    std::copy_n(particles_.begin(), count, buffer);
    return count;
}

void ParticleSystem::SetParticles(const Particle* particles, int count) {
    // A null buffer with a count of 0 is valid and removes all live particles.
    if (count < 0 || (!particles && count > 0)) {
        if (FirstWarning(kBadBuffer))
            Log::Error("ParticleSystem on '" + name() + "': SetParticles got " +
                       (particles ? "a negative count" : "no buffer") + "; particles kept.");
        return;
    }
    const int kept = std::min(count, std::clamp(main.maxParticles, 0, kMaxParticlesLimit));
    if (kept < count && FirstWarning(kBadBuffer))
        Log::Warning("ParticleSystem on '" + name() + "': SetParticles got " + std::to_string(count) +
                     " particles, more than maxParticles; kept the first " + std::to_string(kept) + ".");
    EnsureCapacity();
    particles_.assign(particles, particles + kept);
}

// ---- drawing -----------------------------------------------------------------------------

glm::mat4 ParticleSystem::ParticlesToWorld() const {
    // World particles are stored in world coordinates already, so they need no transform.
    return main.simulationSpace == SimulationSpace::Local ? LocalToWorldMatrix(transform()) : glm::mat4(1.0f);
}

// Takes the matrix from the caller so that Gather can use the same one for the bounds and the draw
// item.
bool ParticleSystem::BoundsFor(const glm::mat4& toWorld, RenderBounds& out) const {
    if (particles_.empty()) return false;
    Vector3 low = particles_.front().position;
    Vector3 high = low;
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        low = glm::min(low, p.position);
        high = glm::max(high, p.position);
        largest = std::max(largest, std::abs(p.startSize));
    }
    RenderBounds box = RenderBounds::FromMinMax(low, high);
    // The box so far spans only the centres; without the largest size added, particles at the edge
    // could be culled while still partly in view.
    box.Expand(largest);
    out = box.Transformed(toWorld);
    return true;
}

bool ParticleSystem::WorldBounds(RenderBounds& out) const { return BoundsFor(ParticlesToWorld(), out); }

bool ParticleSystem::Gather(const RenderView& view, DrawList& out) {
    const glm::mat4 toWorld = ParticlesToWorld();
    RenderBounds box;
    if (!BoundsFor(toWorld, box) || !view.Intersects(box)) return false;
    const Material* material = MaterialAt(0);
    // The whole system becomes a single draw item, so only the first material slot is used.
    out.Add(MakeItem(DrawKind::Particles, material ? *material : Material::DefaultParticleMaterial(), toWorld, view, box));
    return true;
}

}  // namespace engine
