// Element statuses on a zombie: what each hit sets and shows, the combinations that pairs of
// statuses roll for, what each combination keeps up, their speed rules and burns, and the area
// effects with their Survival bonus.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "content/Layers.h"
#include "content/hud/HudContent.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "game/building/UpgadeShop.h"
#include "game/combat/EffectDamage.h"
#include "game/hud/DamagePopUp.h"
#include "game/hud/GameAssets.h"
#include "game/hud/ShowEffect.h"
#include "game/hud/ShowEffectNotification.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/game/session/SessionFixture.h"
#include "tests/support/CaseName.h"

namespace {

using engine::GameObject;

// Base for the element tests. The damage-number settings and pool are static, so they outlive a
// test's scene; they are reset both before and after each test, and a test that wants numbers
// calls PlaceDamageNumbers itself.
class ElementsTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        Enemy::isGameFinish = false;
        content::RegisterLayers();
        ShowEffectNotification::instance.Reset();
        ResetDamageNumbers();
    }
    void TearDown() override {
        // The base takes its session down first and the statics are cleared last, so nothing the
        // base does on the way down can leave an entry in the pool for a later test.
        SessionTest::TearDown();
        ResetDamageNumbers();  // numbers stay off for the tests after this one
    }

    // Puts the static state of the damage numbers back to fixed values. The pool holds references
    // to objects of the finished scene, so it is emptied rather than reused.
    static void ResetDamageNumbers() {
        GameAssets::_Instance.Reset();
        GameAssets::Resource = nullptr;
        DamagePopUp::disableDamageTextFromSetting = false;
        DamagePopUp::damagePopUpBox.clear();
        DamagePopUp::Capacity = 20;
        DamagePopUp::boxLocation.Reset();
        DamagePopUp::LockLoadAmmo = true;
    }

    // The game scene's damage numbers, switched on in the settings.
    void PlaceDamageNumbers() {
        // The setting is written before the pop-ups are placed and before the frame runs, so it
        // already reads 1 whichever of those steps looks at it.
        engine::PlayerPrefs::SetInt("DamageText", 1);
        content::PlaceDamagePopUps();
        Frame();
    }

    // The numbers on show, in pool order.
    static std::vector<DamagePopUp*> NumbersShown() {
        std::vector<DamagePopUp*> shown;
        // A pool entry can be empty or switched off between uses; both are skipped, so the result
        // counts visible numbers and not the pool's size.
        for (const auto& object : DamagePopUp::damagePopUpBox)
            if (object && object->activeSelf()) shown.push_back(object->GetComponent<DamagePopUp>());
        return shown;
    }

    // A colour of its own for each pop-up colour entry, so a number tells which entry it took.
    static void PaintColours(Enemy& zombie) {
        // Red steps by 0.2 per entry: entry 0 gets 0.2, entry 1 gets 0.4, entry 3 gets 0.8. The
        // other channels are equal, so red alone tells the entries apart.
        for (std::size_t i = 0; i < zombie.colors.size(); ++i)
            zombie.colors[i] = engine::Color{0.2f * static_cast<float>(i + 1), 0.1f, 0.3f, 1.0f};
    }

    // Builds a zombie with an agent and runs its first frame before returning it. Health and speed
    // limits are therefore passed in as arguments, while a test that wants another currentHealth
    // sets it on the returned zombie.
    Enemy* MakeZombie(float maxHealth = 100.0f, float startSpeed = 1.0f) {
        GameObject* body = GameObject::Create("Zombie");
        // The layer and the collider let an area effect find the zombie: the tests give their
        // effects a mask of 1 << kEnemyLayer.
        body->SetLayer(content::kEnemyLayer);
        body->AddComponent<engine::CapsuleCollider>();
        auto* zombie = body->AddComponent<Enemy>();
        zombie->agent = body->AddComponent<engine::NavMeshAgent>();
        zombie->MaxHealth = maxHealth;
        zombie->startSpeed = startSpeed;
        // The field is a bar that a roll has to clear, not the odds of success: 101 stops every
        // roll, and the combination tests set 0 to let every roll through.
        zombie->effectTriggerChance = 101.0f;  // no combination rolls unless a test asks
        Frame();
        return zombie;
    }
};

// One element and what a hit of it must leave behind. The pointer to member lets a single test
// body read a different status field for each case.
struct StatusCase {
    const char* element;
    float Enemy::*status;
    float seconds;
    std::size_t colour;  // the zombie's pop-up colour entry for the element's numbers
    bool isEffect;       // an area effect's number (it drifts the other way)
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// namespace as StatusCase.
void PrintTo(const StatusCase& c, std::ostream* out) { *out << c.element; }

class StatusTest : public ElementsTest, public ::testing::WithParamInterface<StatusCase> {};

// Hits twice: a hit of 0 checks the status by itself, then a hit of 10 checks the number. No frame
// runs between the hits and the checks, so neither the status nor the number has had time to
// change.
TEST_P(StatusTest, AHitSetsItsStatusAndShowsItsNumberInItsColourAndKind) {
    const StatusCase& c = GetParam();
    PlaceDamageNumbers();
    Enemy* zombie = MakeZombie(1e6f);
    PaintColours(*zombie);
    engine->RunFor(0.4);  // longer than an electricity number waits for the one before
    zombie->TakeDamage(0.0f, c.element);
    EXPECT_FLOAT_EQ(zombie->*c.status, c.seconds);
    EXPECT_TRUE(NumbersShown().empty()) << "a hit of 0 shows no number";

    zombie->TakeDamage(10.0f, c.element);
    // An exact comparison works here because a float holds whole numbers of this size exactly:
    // 1,000,000 - 10 = 999,990.
    EXPECT_EQ(zombie->currentHealth, 1e6f - 10.0f) << "an element never changes the hit's damage";
    const std::vector<DamagePopUp*> shown = NumbersShown();
    // Stops the test on a wrong count, since the lines below index shown[0].
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->textMesh->text, "10");
    EXPECT_EQ(shown[0]->textMesh->color, zombie->colors[c.colour]);
    // Compares two truths: an area effect's number must move towards negative x, and a direct
    // hit's number must not.
    EXPECT_EQ(shown[0]->moveVector.x < 0.0f, c.isEffect);
    EXPECT_EQ(shown[0]->transform().position(), zombie->transform().position() + engine::Vector3(0, 2, 0));
}

// Elements share colour entries: Fire and Ash use 0, Ice and Aqua 1, BlueFire and FrostFire 3, and
// the other four use 2. Within a shared entry, the drift direction is what separates a direct hit
// from an area effect. The element text doubles as the test name, so it must be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Elements, StatusTest,
    ::testing::Values(StatusCase{"Fire", &Enemy::fireEffect, 2, 0, false},
                      StatusCase{"Ice", &Enemy::iceEffect, 2, 1, false},
                      StatusCase{"Electricity", &Enemy::ElectricityEffect, 2, 2, false},
                      StatusCase{"BlueFire", &Enemy::bluefireEffect, 2, 3, false},
                      StatusCase{"Aqua", &Enemy::aquaEffect, 3, 1, true},
                      StatusCase{"LightningStorm", &Enemy::LigtningStormEffect, 2.5f, 2, true},
                      StatusCase{"Plasma", &Enemy::plasmaEffect, 2.5f, 2, true},
                      StatusCase{"Ash", &Enemy::ashEffect, 2, 0, true},
                      StatusCase{"FrostFire", &Enemy::frostFireEffect, 2, 3, true},
                      StatusCase{"Energy", &Enemy::energyEffect, 2, 2, true}),
    [](const auto& info) { return std::string(info.param.element); });

struct ThrottleCase {
    const char* name;
    float sinceLastNumber;  // seconds since the zombie's last electricity number
    bool shows;
};

void PrintTo(const ThrottleCase& c, std::ostream* out) { *out << c.name; }

class ThrottleTest : public ElementsTest, public ::testing::WithParamInterface<ThrottleCase> {};

// Sets the zombie's own timer instead of letting time pass, so the cases can sit 0.01 s either
// side of the 0.3 s limit. The hit is 1 and not 0, because a hit of 0 shows no number anyway.
TEST_P(ThrottleTest, AnElectricityNumberWaitsOverThreeTenthsOfASecondForTheOneBefore) {
    PlaceDamageNumbers();
    Enemy* zombie = MakeZombie(1e6f);
    zombie->laserDamagePopUpTime = GetParam().sinceLastNumber;
    zombie->TakeDamage(1.0f, "Electricity");
    ASSERT_EQ(NumbersShown().size(), GetParam().shows ? 1u : 0u);
    // A case that shows no number is finished here; the rest checks the restart of the wait.
    if (!GetParam().shows) return;
    EXPECT_EQ(zombie->laserDamagePopUpTime, 0.0f) << "a number shown starts the wait again";
    // No frame has run since the last hit, so the timer still stands at 0, below 0.3, and the
    // count stays at the one number already shown.
    zombie->TakeDamage(1.0f, "Electricity");
    EXPECT_EQ(NumbersShown().size(), 1u) << "the laser's next step shows none";
}

INSTANTIATE_TEST_SUITE_P(Laser, ThrottleTest,
                         ::testing::Values(ThrottleCase{"JustUnder", 0.29f, false}, ThrottleCase{"JustOver", 0.31f, true},
                                           ThrottleCase{"LongAfter", 5.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The start speed of 0.45 is only just above the floor, so the slowed speed has to come out at the
// floor itself. Slow also starts the ice status, which the last check confirms.
TEST_F(ElementsTest, IceSlowsDownToAFloorOf0_4) {
    Enemy* zombie = MakeZombie(100.0f, 0.45f);
    zombie->Slow(0.1f, "Slow");
    Frame();
    EXPECT_FLOAT_EQ(zombie->agent->speed, 0.4f);
    EXPECT_GT(zombie->iceEffect, 0.0f);
}

// Frost fire lasts 2 s and holds ice at 3 s while it runs. After 2.1 s the frost is over and ice
// has about 2.9 s left, so the speed is the 0.4 floor; another 3.1 s outlasts the ice and the
// start speed returns.
TEST_F(ElementsTest, FrostFireStopsTheZombieThenIceHoldsItAt0_4ThenItWalksAgain) {
    Enemy* zombie = MakeZombie(1e6f, 1.2f);
    zombie->TakeDamage(0.0f, "FrostFire");
    Frame();
    EXPECT_EQ(zombie->agent->speed, 0.0f);
    engine->RunFor(2.1);  // frost fire over; the ice it kept up still runs
    EXPECT_FLOAT_EQ(zombie->agent->speed, 0.4f);
    engine->RunFor(3.1);
    EXPECT_FLOAT_EQ(zombie->agent->speed, 1.2f);
}

// Builds its zombie by hand, with no collider and the default trigger chance. Neither matters
// here: the hit comes straight from the test, and one status alone makes no pair to roll for.
TEST_F(ElementsTest, AFastZombieKeepsItsSpeedUntilItsFirstIceEnds) {
    GameObject* body = GameObject::Create("Zombie");
    auto* zombie = body->AddComponent<Enemy>();
    zombie->agent = body->AddComponent<engine::NavMeshAgent>();
    zombie->startSpeed = 3.0f;
    Frame();
    EXPECT_EQ(zombie->agent->speed, 3.0f);
    zombie->TakeDamage(0.0f, "Ice");
    // Just longer than the 2 s that an Ice hit lasts, so the speed is read after the slow has
    // ended.
    engine->RunFor(2.1);
    EXPECT_EQ(zombie->agent->speed, 2.0f) << "the start speed was capped at 2";
}

// The expected loss is 5 % of maxHealth per second, rounded to a whole number with halves going to
// the even neighbour: 150 gives 7.5, so 8, and 50 gives 2.5, so 2.
struct BurnCase {
    float maxHealth;
    float perSecond;
};

class BurnTest : public ElementsTest, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurnTest, LightningStormBurnsFivePercentRoundedHalfToEven) {
    Enemy* zombie = MakeZombie(GetParam().maxHealth);
    // Health is set far away from MaxHealth to show which of the two the burn follows: 5 % of 1000
    // would be 50, not 8 or 2.
    zombie->currentHealth = 1000.0f;
    zombie->TakeDamage(0.0f, "LightningStorm");
    engine->RunFor(1.0);
    // The burn is spread over many steps, so a 5 % margin is allowed. It is still tight enough to
    // catch a missing rounding: 7.5 lies outside 7.6 to 8.4, and 2.5 outside 1.9 to 2.1.
    EXPECT_NEAR(1000.0f - zombie->currentHealth, GetParam().perSecond, GetParam().perSecond * 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Cases, BurnTest, ::testing::Values(BurnCase{150.0f, 8.0f}, BurnCase{50.0f, 2.0f}),
                         [](const auto& info) { return testsupport::CaseName("MaxHealth", info.param.maxHealth); });

// Death is decided when a hit lands, not when health drops. The burn takes the last point of
// health and the zombie stays alive below 0, until a hit of 0 damage is enough to finish it.
TEST_F(ElementsTest, ABurnAloneDoesNotKillUntilTheNextHit) {
    Enemy* zombie = MakeZombie(100.0f);
    zombie->currentHealth = 1.0f;
    zombie->TakeDamage(0.0f, "Plasma");
    engine->RunFor(1.0);
    EXPECT_LT(zombie->currentHealth, 0.0f);
    EXPECT_FALSE(zombie->isDead);
    zombie->TakeDamage(0.0f, "Fire");
    EXPECT_TRUE(zombie->isDead);
}

// The checks come 0.9 s, 1.2 s and 4.2 s after the bomb appears: before its pulse, just after it,
// and long enough after it for a second loss of health to show.
TEST_F(ElementsTest, AnAreaEffectDamagesOnceAfterASecondThenOnlyRefreshes) {
    Enemy* zombie = MakeZombie(100.0f);
    GameObject* bomb = GameObject::Create("AquaBomb");
    auto* effect = bomb->AddComponent<EffectDamage>();
    effect->enemyLayers = 1 << content::kEnemyLayer;
    effect->range = 3.0f;
    engine->RunFor(0.9);
    EXPECT_EQ(zombie->currentHealth, 100.0f);
    engine->RunFor(0.3);
    EXPECT_EQ(zombie->currentHealth, 75.0f) << "25 % of 100 in Operation";
    EXPECT_GT(zombie->aquaEffect, 0.0f);
    engine->RunFor(3.0);
    EXPECT_EQ(zombie->currentHealth, 75.0f);
}

TEST_F(ElementsTest, ABaseStatusShowsItsIconWhileItRuns) {
    // The order must match the zombie's statusImg slots, because the test uses one index for both
    // the element and its icon.
    const char* elements[4] = {"Fire", "Ice", "Electricity", "BlueFire"};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(elements[i]);
        Enemy* zombie = MakeZombie(1e6f);
        for (auto& icon : zombie->statusImg) {
            // The icons are put in place switched off, so an active one can only have been
            // switched on by the zombie. The inner check also proves that the other three stay
            // dark.
            icon = GameObject::Create("Icon");
            icon->SetActive(false);
        }
        zombie->TakeDamage(0.0f, elements[i]);
        Frame(2);
        for (std::size_t j = 0; j < 4; ++j) EXPECT_EQ(zombie->statusImg[j]->activeSelf(), i == j) << "icon " << j;
        // Longer than the 2 s that these four statuses last.
        engine->RunFor(2.2);
        EXPECT_FALSE(zombie->statusImg[i]->activeSelf()) << "the status ran out";
        zombie->TakeDamage(0.0f, elements[i]);
        Frame(2);
        EXPECT_TRUE(zombie->statusImg[i]->activeSelf()) << "a new hit shows it again";
        // Removed so that the next element starts with a new zombie and no status left over from
        // this one.
        GameObject::Destroy(&zombie->gameObject());
    }
}

TEST_F(ElementsTest, PairedStatusesRollForACombination) {
    Enemy* zombie = MakeZombie(1e6f);
    // Static because the zombie keeps only a pointer to the template, which must still be valid
    // whenever a roll builds from it.
    static const engine::Template kAqua("AquaBomb", [](GameObject& root) { root.AddComponent<EffectDamage>(); });
    zombie->aquaPrefab = &kAqua;
    zombie->effectTriggerChance = 0.0f;  // every roll succeeds
    zombie->fireEffect = 5.0f;
    zombie->iceEffect = 5.0f;
    engine->RunFor(0.5);
    // With a roll every 0.2 s, the rolls at about 0.2 s and 0.4 s have both left a bomb by now.
    EXPECT_GE(engine::GameObject::FindObjectsOfType<EffectDamage>().size(), 2u) << "a roll every 0.2 s";
    engine->RunFor(6.0);
    // A bomb that lives 5 s overlaps at most 5 / 0.2 = 25 later rolls, and one more is allowed for
    // a bomb right at its end.
    EXPECT_LE(engine::GameObject::FindObjectsOfType<EffectDamage>().size(), 26u) << "each lives 5 s";
}

// The shop adds 15 % damage per Aqua level, so level 2 gives the 30 in the sum below. The zombie
// has 1000 health yet loses 32, which shows that the effect's 25 counts as points here and not as
// a share of maximum health.
TEST_F(ElementsTest, InSurvivalTheShopsLevelsStrengthenAquaBombsAndLengthenFrostFire) {
    MakeSession(Core::GameType::Survival, {MakeWave(1, 0, 1.0f)});
    auto* shop = GameObject::Create("EffectShop")->AddComponent<UpgadeShop>();
    shop->aquaDamageLevel = 2.0f;
    shop->frostFireDamageLevel = 3.0f;
    Enemy* zombie = MakeZombie(1000.0f);
    GameObject* bomb = GameObject::Create("AquaBomb");
    auto* effect = bomb->AddComponent<EffectDamage>();
    effect->enemyLayers = 1 << content::kEnemyLayer;
    effect->range = 3.0f;
    engine->RunFor(1.2);
    EXPECT_EQ(1000.0f - zombie->currentHealth, 32.0f) << "25 + 30 x 0.25 = 32.5, rounded to the even 32";
    zombie->TakeDamage(0.0f, "FrostFire");
    // Each Frost Fire level adds 5 x 0.02 = 0.1 s, so level 3 turns the usual 2 s into 2.3 s.
    EXPECT_FLOAT_EQ(zombie->frostFireEffect, 2.0f + 3.0f * 5.0f * 0.02f);
}

// Marks the area effects a test zombie leaves, by the slot of the zombie it came from.
class AreaProbe : public engine::Component {
public:
    // Stays -1 on a probe that belongs to no slot, such as the lightning in the storm test.
    int slot = -1;
};

// The zombie's six area-effect slots, in the order of the pairs below.
const std::array<const engine::Template* Enemy::*, 6> kAreaSlots{
    &Enemy::aquaPrefab, &Enemy::LigtningStormPrefab, &Enemy::plasmaEffectPrefab,
    &Enemy::ashEffectPrefab, &Enemy::frostFirePrefab, &Enemy::energyEffectPrefabs};

// Returns the probe template for a slot from 0 to 5; the index is not checked. The six are built
// once and kept for the whole run, so the pointers that zombies hold to them stay valid.
const engine::Template& ProbeArea(int slot) {
    static const std::array<engine::Template, 6> probes = [] {
        std::array<engine::Template, 6> made;
        // The builder runs long after this loop has ended, so it captures i by value; a reference
        // would dangle.
        for (int i = 0; i < 6; ++i)
            made[i] = engine::Template("Area" + std::to_string(i),
                                       [i](GameObject& root) { root.AddComponent<AreaProbe>()->slot = i; });
        return made;
    }();
    return probes[slot];
}

// A pair of statuses, the area effect it must produce and the card that announces it.
struct PairCase {
    const char* name;
    float Enemy::*first;
    float Enemy::*second;
    int slot;  // into kAreaSlots
    const char* banner;
    // Picture numbers on the card. The two sources count from 1 and sit at code - 1, the results
    // follow at code + 3: Aqua Bomb's 1, 2, 1 means images 0, 1 and 4.
    int firstCode, secondCode, resultCode;
    float lifetime;  // seconds the area effect stays
};

void PrintTo(const PairCase& c, std::ostream* out) { *out << c.name; }

class PairTest : public ElementsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTest, TwoStatusesTogetherRollForTheirCombination) {
    const PairCase& c = GetParam();
    content::PlaceNotifications();
    Frame();
    Enemy* zombie = MakeZombie(1e6f);
    // Every slot gets its own probe, so a wrong choice of combination shows up as a wrong slot
    // number instead of as no area at all.
    for (int i = 0; i < 6; ++i) zombie->*kAreaSlots[i] = &ProbeArea(i);
    zombie->effectTriggerChance = 0.0f;  // every roll succeeds
    // Long enough for one roll (after 0.2 s), too short for a second.
    zombie->*c.first = 0.25f;
    // The roll at 0.2 s finds both statuses still running; by the next one at 0.4 s both have run
    // out. Running for 0.5 s passes both moments, so exactly one area may exist.
    zombie->*c.second = 0.25f;
    engine->RunFor(0.5);

    const std::vector<AreaProbe*> areas = GameObject::FindObjectsOfType<AreaProbe>();
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0]->slot, c.slot);
    EXPECT_EQ(areas[0]->transform().position(), zombie->transform().position());

    const ShowEffectNotification& notifier = *ShowEffectNotification::instance;
    ASSERT_TRUE(notifier.showEffect);
    const ShowEffect& card = *notifier.showEffect;
    EXPECT_EQ(card.effectNameText->text, c.banner);
    EXPECT_EQ(card.FirstEffectImage->sprite, notifier.effectImages[c.firstCode - 1]);
    EXPECT_EQ(card.SecontEffectImage->sprite, notifier.effectImages[c.secondCode - 1]);
    EXPECT_EQ(card.FinalEffectImage->sprite, notifier.effectImages[c.resultCode + 3]);

    // The roll came 0.2 to 0.26 s after the statuses were set.
    engine->RunFor(c.lifetime - 0.4);
    // At the end of the first 0.5 s the area is 0.24 to 0.30 s old. Running for lifetime - 0.4
    // brings it to 0.10 to 0.16 s before its end, and the next 0.3 s carries it 0.14 to 0.20 s
    // past it.
    EXPECT_EQ(GameObject::FindObjectsOfType<AreaProbe>().size(), 1u) << "still there just before its end";
    engine->RunFor(0.3);
    EXPECT_TRUE(GameObject::FindObjectsOfType<AreaProbe>().empty()) << "gone just after";
}

// The card's order need not follow the order of the two fields: Plasma lists electricity before
// fire but shows pictures 1 and 3. Lightning Storm, Plasma and Energy Bomb share result picture 2.
// The banners are compared letter for letter with the text on the card.
INSTANTIATE_TEST_SUITE_P(
    Combinations, PairTest,
    ::testing::Values(PairCase{"AquaBomb", &Enemy::fireEffect, &Enemy::iceEffect, 0, "Aqua Bomb", 1, 2, 1, 5.0f},
                      PairCase{"LightningStorm", &Enemy::ElectricityEffect, &Enemy::iceEffect, 1, "Lightnin Storm", 3,
                               2, 2, 5.0f},
                      PairCase{"Plasma", &Enemy::ElectricityEffect, &Enemy::fireEffect, 2, "Plasma", 1, 3, 2, 5.0f},
                      PairCase{"Ash", &Enemy::bluefireEffect, &Enemy::fireEffect, 3, "Ash", 1, 4, 6, 5.0f},
                      PairCase{"FrostFire", &Enemy::bluefireEffect, &Enemy::iceEffect, 4, "Frost Fire", 2, 4, 3, 4.0f},
                      PairCase{"EnergyBomb", &Enemy::bluefireEffect, &Enemy::ElectricityEffect, 5, "Energy Bomb", 4,
                               3, 2, 5.0f}),
    [](const auto& info) { return std::string(info.param.name); });

struct UpkeepCase {
    const char* element;
    // The base statuses the combination holds up each step (fire, ice, electricity, blue fire;
    // 0 for one it leaves alone), and the slow it holds.
    std::array<float, 4> base;
    // 0 where the combination does not slow. Frost Fire's 50 is the value behind the full stop
    // that the speed test sees.
    float slowAmount;
};

void PrintTo(const UpkeepCase& c, std::ostream* out) { *out << c.element; }

class UpkeepTest : public ElementsTest, public ::testing::WithParamInterface<UpkeepCase> {};

// Calls the zombie's fixed step by hand, so exactly one step runs between the hit and the checks.
// For Aqua, ice is raised to 3 and the same step then takes its own length off.
TEST_P(UpkeepTest, ACombinationStatusHoldsUpItsBaseStatusesEveryStep) {
    const UpkeepCase& c = GetParam();
    Enemy* zombie = MakeZombie(1e6f);
    zombie->TakeDamage(0.0f, c.element);
    zombie->EventFixedUpdate();
    const float step = engine::Time::deltaTime();  // every status ends the step this much lower
    // Listed in the order of UpkeepCase::base, since one index walks through both.
    const float Enemy::*const base[4] = {&Enemy::fireEffect, &Enemy::iceEffect, &Enemy::ElectricityEffect,
                                         &Enemy::bluefireEffect};
    const char* names[4] = {"fire", "ice", "electricity", "blue fire"};
    for (int i = 0; i < 4; ++i) {
        if (c.base[i] > 0.0f) {
            EXPECT_NEAR(zombie->*base[i], c.base[i] - step, 1e-5f) << names[i];
        } else {
            // A status that is not running may lie at or below 0, so the check does not ask for
            // exactly 0.
            EXPECT_LE(zombie->*base[i], 0.0f) << names[i] << " is left alone";
        }
    }
    EXPECT_EQ(zombie->slowAmount, c.slowAmount);
}

INSTANTIATE_TEST_SUITE_P(Combinations, UpkeepTest,
                         ::testing::Values(UpkeepCase{"Aqua", {0, 3, 0, 0}, 0.5f},
                                           UpkeepCase{"LightningStorm", {0, 0, 3, 0}, 0.0f},
                                           UpkeepCase{"Plasma", {3, 0, 0, 0}, 0.0f},
                                           UpkeepCase{"Ash", {2, 0, 0, 2}, 0.0f},
                                           UpkeepCase{"FrostFire", {0, 3, 0, 0}, 50.0f},
                                           UpkeepCase{"Energy", {0, 0, 2, 2}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.element); });

// The bolt outlives its storm: the status lasts 2.5 s, but the bolt is still there after 1.0 +
// 2.85 = 3.85 s and gone after 4.15 s. That window also means it must appear almost at once after
// the hit.
TEST_F(ElementsTest, AStormStrikesItsZombieWithOneLightningThatLastsFourSeconds) {
    static const engine::Template kLightning("Lightning", [](GameObject& root) { root.AddComponent<AreaProbe>(); });
    GameObject* road = GameObject::Create("Road");
    Enemy* zombie = MakeZombie(1e6f);
    zombie->transform().SetParent(&road->transform(), false);
    // Set after the parent, so this is the zombie's final world position, and the bolt must appear
    // at the same point under the same road.
    zombie->transform().SetPosition({3.0f, 0.0f, 1.0f});
    zombie->LigtningEffectPrefab = &kLightning;
    zombie->TakeDamage(0.0f, "LightningStorm");
    engine->RunFor(1.0);
    std::vector<AreaProbe*> bolts = GameObject::FindObjectsOfType<AreaProbe>();
    ASSERT_EQ(bolts.size(), 1u) << "one for the whole storm";
    EXPECT_EQ(bolts[0]->transform().parent(), &road->transform());
    EXPECT_EQ(bolts[0]->transform().position(), engine::Vector3(3.0f, 0.0f, 1.0f));
    engine->RunFor(2.85);
    EXPECT_EQ(GameObject::FindObjectsOfType<AreaProbe>().size(), 1u);
    engine->RunFor(0.3);
    EXPECT_TRUE(GameObject::FindObjectsOfType<AreaProbe>().empty());
}

// An area effect and the health its first pulse must take, bonus included.
struct BonusCase {
    EffectDamage::Elements effect;
    float firstPulse;  // with the shop at Ash 1, Aqua 2, Energy Bomb 3, Frost Fire 4 and damage 100
};

void PrintTo(const BonusCase& c, std::ostream* out) { *out << EffectDamage::NameOf(c.effect); }

class BonusTest : public ElementsTest, public ::testing::WithParamInterface<BonusCase> {};

// The four shop levels all differ, so an effect that read another effect's level would give a
// different loss. With damage at 100, the bonus can be read straight off as points.
TEST_P(BonusTest, InSurvivalTheEffectShopRaisesAnAreaEffectsFirstPulse) {
    MakeSession(Core::GameType::Survival, {MakeWave(1, 0, 1.0f)});
    auto* shop = GameObject::Create("EffectShop")->AddComponent<UpgadeShop>();
    shop->ashDamageLevel = 1.0f;
    shop->aquaDamageLevel = 2.0f;
    shop->energyBombDamageLevel = 3.0f;
    shop->frostFireDamageLevel = 4.0f;
    Enemy* zombie = MakeZombie(1000.0f);
    auto* effect = GameObject::Create("Area")->AddComponent<EffectDamage>();
    effect->selectedElement = GetParam().effect;
    effect->enemyLayers = 1 << content::kEnemyLayer;
    effect->range = 3.0f;
    effect->damage = 100.0f;
    // Read the health on the frame of the pulse, before a storm's burn takes any.
    for (int frame = 0; frame < 60 && effect->lockBomb; ++frame) Frame();
    // The loop above gives up after 60 frames; this makes sure it ended because the pulse came and
    // not because the frames ran out.
    ASSERT_FALSE(effect->lockBomb);
    EXPECT_EQ(1000.0f - zombie->currentHealth, GetParam().firstPulse);
}

// Ash, Aqua and Energy gain 15 points per level: 1, 2 and 3 levels give 115, 130 and 145. The
// other three gain a single point, Frost Fire too despite its level 4, which lengthens its status
// instead.
INSTANTIATE_TEST_SUITE_P(
    Survival, BonusTest,
    ::testing::Values(BonusCase{EffectDamage::Elements::Ash, 115.0f}, BonusCase{EffectDamage::Elements::Aqua, 130.0f},
                      BonusCase{EffectDamage::Elements::Energy, 145.0f},
                      BonusCase{EffectDamage::Elements::FrostFire, 101.0f},
                      BonusCase{EffectDamage::Elements::LightningStorm, 101.0f},
                      BonusCase{EffectDamage::Elements::Plasma, 101.0f}),
    [](const auto& info) { return std::string(EffectDamage::NameOf(info.param.effect)); });

}  // namespace
