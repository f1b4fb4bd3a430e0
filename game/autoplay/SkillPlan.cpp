// The order in which the built-in player buys turret skills.
#include "game/autoplay/SkillPlan.h"

#include <array>

#include "engine/prefs/PlayerPrefs.h"

namespace {

struct TurretKeys {
    const char* name;
    const char* keyPrefix;
};

// By turret id, as the arsenal's tabs are numbered.
constexpr std::array<TurretKeys, 5> kTurrets{{
    {"Machine Gun", "MGT"},
    {"Laser", "LT"},
    {"Quad", "QGT"},
    {"Rocket", "RT"},
    {"Slow", "ST"},
}};
// Both arrays are indexed by the skill number and must keep the same order. These spellings form
// the second half of a store key, so changing one makes Next read a different entry.
constexpr std::array<const char*, 3> kSkillKeys{"Damage", "Range", "RateOfFire"};
constexpr std::array<const char*, 3> kSkillNames{"damage", "range", "rate of fire"};

constexpr int kMachineGun = 0, kLaser = 1, kQuad = 2, kRocket = 3, kSlow = 4;
constexpr int kDamage = 0, kRange = 1, kRateOfFire = 2;

std::vector<SkillChoice> Tier(std::initializer_list<int> turrets, int skill) {
    std::vector<SkillChoice> tier;
    for (const int turret : turrets) tier.push_back({turret, skill, 0});
    return tier;
}

}  // namespace

// Neither index is range-checked, so turret must be 0 to 4 and skill 0 to 2. Turret 2 with skill 0
// gives "QGTDamage".
std::string SkillChoice::Key() const { return std::string(kTurrets[turret].keyPrefix) + kSkillKeys[skill]; }

std::string SkillChoice::TurretName() const { return kTurrets[turret].name; }

std::string SkillChoice::Describe() const { return TurretName() + " " + kSkillNames[skill]; }

SkillPlan::SkillPlan(AutoPlayStrategy strategy) {
    if (strategy == AutoPlayStrategy::Basic) {
        tiers_ = {Tier({kMachineGun}, kDamage), Tier({kMachineGun}, kRange), Tier({kMachineGun}, kRateOfFire)};
        return;
    }
    // The campaign's few slots go to the damage dealers in this order; the slowing turret comes last.
    const auto dealers = {kMachineGun, kLaser, kQuad, kRocket};
    tiers_ = {Tier(dealers, kDamage), Tier(dealers, kRange), Tier({kMachineGun, kQuad, kRocket}, kRateOfFire),
              {{kSlow, kDamage, 0}, {kSlow, kRange, 0}}};
}

std::optional<SkillChoice> SkillPlan::Next() const {
    for (const auto& tier : tiers_) {
        std::optional<SkillChoice> lowest;
        // The loop works on a copy, so the level read from the store goes out with the result
        // while the entries in tiers_ keep their 0.
        for (SkillChoice choice : tier) {
            if (givenUp_.contains(choice.Key())) continue;
            choice.level = engine::PlayerPrefs::GetInt(choice.Key(), 0);
            if (choice.level >= kHighestSkillLevel) continue;
            // The strict comparison lets the earlier entry win a tie: with damage levels 2, 1, 1,
            // 3 the laser is chosen, not the quad.
            if (!lowest || choice.level < lowest->level) lowest = choice;
        }
        if (lowest) return lowest;
    }
    return std::nullopt;
}

bool SkillPlan::Refused(const SkillChoice& choice) {
    // A successful purchase does not reset the count, so refusals add up over the plan's lifetime.
    // The first two return false, the third and later ones true.
    if (++refusals_[choice.Key()] < kRefusalsBeforeGivingUp) return false;
    givenUp_.insert(choice.Key());
    return true;
}
