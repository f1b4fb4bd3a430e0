// The game-state fingerprint of recordings and replays.
#include "app/StateDigest.h"

#include <bit>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/session/PlayerStats.h"

namespace app {
namespace {

class Fnv {
public:
    void Add(std::uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xFF;
            hash_ *= 1099511628211ull;
        }
    }
    void Add(float value) { Add(static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(value))); }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace

std::uint64_t StateDigest() {
    Fnv digest;
    digest.Add(std::bit_cast<std::uint64_t>(engine::Time::timeAsDouble()));
    digest.Add(PlayerStats::Money);
    // Active zombies, in creation order: the same order in the replay as in the recording.
    const auto zombies = engine::GameObject::FindGameObjectsWithTag("Enemy");
    digest.Add(static_cast<std::uint64_t>(zombies.size()));
    for (const engine::GameObject* zombie : zombies) {
        const engine::Vector3 at = zombie->transform().position();
        digest.Add(at.x);
        digest.Add(at.y);
        digest.Add(at.z);
    }
    return digest.value();
}

}  // namespace app
