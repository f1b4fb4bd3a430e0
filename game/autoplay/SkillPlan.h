// Which turret skill the built-in player buys next with a skill point in the arsenal. The plan
// goes by tiers: first the damage of the turret types the session player builds most, then their
// range, then their rate of fire, and the slowing turret's skills last. Within a tier it raises
// the lowest skill first, so the points spread evenly. A skill at 5 is done; the laser and the
// slowing turret have no rate of fire, so the plan never names it. The levels are read from the
// progress store each time, as the arsenal shows them.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/autoplay/AutoPlayStrategy.h"

struct SkillChoice {
    int turret = 0;  // the turret tab, 0 to 4
    int skill = 0;   // the skill button: 0 damage, 1 range, 2 rate of fire
    int level = 0;   // its level before the purchase

    // The store key of the skill ("MGTDamage", ...).
    std::string Key() const;
    // "Machine Gun", for the log.
    std::string TurretName() const;
    // "Machine Gun damage", for the log.
    std::string Describe() const;
};

class SkillPlan {
public:
    // The basic player builds machine guns only, so its plan holds the machine gun's skills alone.
    explicit SkillPlan(AutoPlayStrategy strategy);

    // The next skill to buy, or none when every skill of the plan is at 5 or given up.
    std::optional<SkillChoice> Next() const;
    // The arsenal did not sell that skill (a tap that missed, or a refusal). The third time the
    // skill is given up for the rest of the run; returns whether it now is.
    bool Refused(const SkillChoice& choice);

    static constexpr int kHighestSkillLevel = 5;
    static constexpr int kRefusalsBeforeGivingUp = 3;

private:
    std::vector<std::vector<SkillChoice>> tiers_;
    std::set<std::string> givenUp_;
    std::map<std::string, int> refusals_;
};
