// The arsenal: each turret's three skills shown from the store, and a skill point turned into a
// skill level through the confirmation panel.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/progression/SelectorFixture.h"

namespace {

using engine::PlayerPrefs;

// Kept in the unnamed namespace, so it can share its name with a helper in another test source
// without clashing at link time.
template <typename Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

using SkillTreeTest = progressiontest::SelectorTest;

// ---- showing a turret ------------------------------------------------------------------------

struct TurretCase {
    const char* name;
    int turretId;
    // Joined with the skill's name to form the store key: "MGT" and "Damage" give "MGTDamage".
    const char* keyPrefix;
    const char* shownName;
    // Has to match the entry of the fixture's sprite list at index turretId.
    const char* picture;
    bool hasRateOfFire;
};

void PrintTo(const TurretCase& c, std::ostream* out) { *out << c.name; }

class TurretShownTest : public progressiontest::SelectorTest, public ::testing::WithParamInterface<TurretCase> {};

// The store is filled before the screen opens, then SetSkillPoint switches to the turret under
// test, since the screen itself opens on turret 0.
TEST_P(TurretShownTest, TheTurretsSkillsAreReadFromTheStore) {
    const TurretCase c = GetParam();
    const std::string prefix = c.keyPrefix;
    // Three different levels, 3, 5 and 2, so that a skill read from a neighbour's key shows up as
    // a wrong number.
    PlayerPrefs::SetInt(prefix + "Damage", 3);
    PlayerPrefs::SetInt(prefix + "Range", 5);
    PlayerPrefs::SetInt(prefix + "RateOfFire", 2);  // a turret without the skill never reads it
    LevelSelector* selector = OpenSelector();
    selector->SetSkillPoint(c.turretId);
    EXPECT_EQ(selector->selectedTurretID, c.turretId);
    // Stops the test before the dereferences below if the start did not fetch both components.
    ASSERT_TRUE(selector->turretNameText && selector->turretImage) << "taken from their holders at start";
    EXPECT_EQ(selector->turretNameText->text, c.shownName);
    EXPECT_EQ(selector->turretImage->sprite, c.picture);
    EXPECT_EQ(selector->damageUpgradeLevelText->text, "3/5");
    EXPECT_EQ(selector->damageText->text, "%3");
    EXPECT_EQ(selector->rangeUpgradeLevelText->text, "5/5");
    EXPECT_EQ(selector->rangeText->text, "%5");
    EXPECT_EQ(selector->buttons[2]->activeSelf(), c.hasRateOfFire);
    EXPECT_EQ(selector->notSupportText->text, c.hasRateOfFire ? "Rate Of Fire" : "-");
    // The store holds 2 for each turret, so the 0 and the empty texts expected for the Laser and
    // Slow turrets come from the missing skill and not from a missing key.
    EXPECT_EQ(selector->rateOfFireLevel, c.hasRateOfFire ? 2 : 0);
    EXPECT_EQ(selector->rateOfFireUpgradeLevelText->text, c.hasRateOfFire ? "2/5" : "");
    EXPECT_EQ(selector->rateOfFireText->text, c.hasRateOfFire ? "%2" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Turrets, TurretShownTest,
    ::testing::Values(TurretCase{"MachineGun", 0, "MGT", "Machine Gun Turret", "MachineGun", true},
                      TurretCase{"Laser", 1, "LT", "Laser Turret", "Laser", false},
                      TurretCase{"Quad", 2, "QGT", "Quad Turret", "Quad", true},
                      TurretCase{"Rocket", 3, "RT", "Rocket Turret", "Rocket", true},
                      TurretCase{"Slow", 4, "ST", "Slow Turret", "Slow", false}),
    CaseName<TurretCase>);

TEST_F(SkillTreeTest, TheScreenOpensOnTheMachineGunWithThePanelClosed) {
    PlayerPrefs::SetInt("MGTRange", 1);
    LevelSelector* selector = MakeSelector();
    // A message left over in the saved scene, set before the first frame so that the start has
    // something to clear.
    selector->notEnoghtSkillPointText->text = "Skill Max";
    Frame();
    EXPECT_EQ(selector->selectedTurretID, 0);
    EXPECT_EQ(selector->turretNameText->text, "Machine Gun Turret");
    EXPECT_EQ(selector->rangeUpgradeLevelText->text, "1/5");
    EXPECT_FALSE(selector->areYouSure->activeSelf());
    EXPECT_EQ(selector->notEnoghtSkillPointText->text, "");
}

// Opening with level 3 writes both texts. The second call finds 7, beyond the cap of 5: the
// progress becomes "7/5", but no bonus text is written and "%3" remains from the first call.
TEST_F(SkillTreeTest, ALevelOutsideTheCapShowsItsProgressButKeepsTheBonusText) {
    PlayerPrefs::SetInt("MGTDamage", 3);
    LevelSelector* selector = OpenSelector();
    PlayerPrefs::SetInt("MGTDamage", 7);
    selector->SetSkillPoint(0);
    EXPECT_EQ(selector->damageUpgradeLevelText->text, "7/5");
    EXPECT_EQ(selector->damageText->text, "%3");
}

TEST_F(SkillTreeTest, AnUnknownTurretChangesNothing) {
    LevelSelector* selector = OpenSelector();
    // Turret 2 is chosen first because the screen opens on 0; a fallback to the default turret
    // would otherwise go unnoticed. The ids tried next, -1 and 5, lie just outside the range 0 to
    // 4.
    selector->SetSkillPoint(2);
    for (int id : {-1, 5}) selector->SetSkillPoint(id);
    EXPECT_EQ(selector->selectedTurretID, 2);
    EXPECT_EQ(selector->turretNameText->text, "Quad Turret");
}

// ---- buying a skill level --------------------------------------------------------------------

struct BuyCase {
    const char* name;
    int points;
    int turretId;
    int button;  // 0 damage, 1 range, 2 rate of fire
    // The full key, used both to store levelBefore and to read the result. For the two turrets
    // without rate of fire it names a key that must stay unwritten.
    const char* key;
    int levelBefore;
    int levelAfter;
    int pointsAfter;
    // Compared letter for letter, so the spelling has to be the one the screen shows.
    const char* message;
    // A refused purchase keeps the panel open with its message. It closes after a purchase, and
    // also when the turret has no such skill, in which case no point is spent.
    bool panelOpenAfter;
};

void PrintTo(const BuyCase& c, std::ostream* out) { *out << c.name; }

class BuyTest : public progressiontest::SelectorTest, public ::testing::WithParamInterface<BuyCase> {};

// Buying takes two calls. SetSkillPointToPlayerPref records the skill and opens the panel without
// spending; AreYouSure then checks the points, checks the cap, and writes the new level and the
// remaining points.
TEST_P(BuyTest, APointBuysOneLevelUpToTheCap) {
    const BuyCase c = GetParam();
    // A stored level keeps the start from treating this as a first run, which would set the points
    // to 1 in place of the case's number.
    PlayerPrefs::SetInt("CoreXP", 4);
    PlayerPrefs::SetInt("CoreSkillPoint", c.points);
    // Level 0 is left unstored, so the Rocket range case raises a missing key from 0 to 1.
    if (c.levelBefore > 0) PlayerPrefs::SetInt(c.key, c.levelBefore);
    LevelSelector* selector = OpenSelector();
    selector->SetSkillPoint(c.turretId);
    selector->SetSkillPointToPlayerPref(c.button);
    ASSERT_TRUE(selector->areYouSure->activeSelf()) << "the confirmation opens";
    selector->AreYouSure();
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, 0), c.levelAfter);
    // With -1 as the fallback, an expected 0 has to be a stored value.
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", -1), c.pointsAfter);
    EXPECT_EQ(selector->notEnoghtSkillPointText->text, c.message);
    EXPECT_EQ(selector->areYouSure->activeSelf(), c.panelOpenAfter);
    EXPECT_EQ(selector->skillPointText->text, std::to_string(c.pointsAfter)) << "the panel is redrawn";
    EXPECT_EQ(selector->levelText->text, "Level : 4");
}

INSTANTIATE_TEST_SUITE_P(
    Purchases, BuyTest,
    ::testing::Values(
        BuyCase{"TheLastPointRaisesFourToFive", 1, 0, 0, "MGTDamage", 4, 5, 0, "", false},
        BuyCase{"RocketRangeFromNothing", 2, 3, 1, "RTRange", 0, 1, 1, "", false},
        BuyCase{"QuadRateOfFire", 1, 2, 2, "QGTRateOfFire", 2, 3, 0, "", false},
        BuyCase{"SlowDamage", 1, 4, 0, "STDamage", 0, 1, 0, "", false},
        BuyCase{"NoPointIsCheckedBeforeTheCap", 0, 0, 0, "MGTDamage", 5, 5, 0, "Not Enoght Skill Point", true},
        BuyCase{"ACappedSkillKeepsThePoints", 3, 3, 0, "RTDamage", 5, 5, 3, "Skill Max", true},
        BuyCase{"TheLaserHasNoRateOfFireToBuy", 2, 1, 2, "LTRateOfFire", 0, 0, 2, "", false},
        BuyCase{"TheSlowTurretHasNoRateOfFireToBuy", 2, 4, 2, "STRateOfFire", 0, 0, 2, "", false}),
    CaseName<BuyCase>);

// The first round spends the single point and raises the damage from 4 to 5. The second then fails
// on both counts, no point and a full skill, and the message shows that the points are looked at
// first.
TEST_F(SkillTreeTest, ASecondConfirmationAfterTheLastPointFindsNoPoint) {
    PlayerPrefs::SetInt("CoreXP", 2);
    PlayerPrefs::SetInt("CoreSkillPoint", 1);
    PlayerPrefs::SetInt("MGTDamage", 4);
    LevelSelector* selector = OpenSelector();
    // No turret is chosen before this call, because the screen already opens on the machine gun.
    selector->SetSkillPointToPlayerPref(0);
    selector->AreYouSure();
    selector->SetSkillPointToPlayerPref(0);
    selector->AreYouSure();
    EXPECT_EQ(selector->notEnoghtSkillPointText->text, "Not Enoght Skill Point");
    EXPECT_EQ(PlayerPrefs::GetInt("MGTDamage", 0), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", -1), 0);
}

TEST_F(SkillTreeTest, TheSkillPendingIsTheOneOfTheTurretShownWhenThePanelOpened) {
    PlayerPrefs::SetInt("CoreXP", 2);
    PlayerPrefs::SetInt("CoreSkillPoint", 1);
    LevelSelector* selector = OpenSelector();
    selector->SetSkillPointToPlayerPref(0);  // machine gun damage
    // Switching turrets while the panel is open must not redirect the purchase: the pending skill
    // was fixed by the call above, so the point goes to MGTDamage and RTDamage stays 0.
    selector->SetSkillPoint(3);
    selector->AreYouSure();
    EXPECT_EQ(PlayerPrefs::GetInt("MGTDamage", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("RTDamage", 0), 0);
    EXPECT_EQ(selector->selectedTurretID, 3);
    EXPECT_EQ(selector->turretNameText->text, "Rocket Turret") << "the display stays on the turret chosen last";
    // The redraw after the purchase reads the Rocket's own damage, still 0, and not the level just
    // bought.
    EXPECT_EQ(selector->damageUpgradeLevelText->text, "0/5");
}

TEST_F(SkillTreeTest, AnUnknownSkillButtonOpensNothing) {
    LevelSelector* selector = OpenSelector();
    selector->notEnoghtSkillPointText->text = "Skill Max";
    selector->SetSkillPointToPlayerPref(3);
    EXPECT_FALSE(selector->areYouSure->activeSelf());
    // 0 stands for no pending skill, which is the state the next test confirms from.
    EXPECT_EQ(selector->selectedYesNo, 0);
    EXPECT_EQ(selector->notEnoghtSkillPointText->text, "") << "the message line is cleared all the same";
}

TEST_F(SkillTreeTest, AConfirmationWithNoSkillPendingSpendsNothingAndStaysOpen) {
    PlayerPrefs::SetInt("CoreXP", 2);
    PlayerPrefs::SetInt("CoreSkillPoint", 2);
    LevelSelector* selector = OpenSelector();
    // The panel is opened by hand, going round SetSkillPointToPlayerPref, so that AreYouSure runs
    // with nothing chosen.
    selector->areYouSure->SetActive(true);
    selector->AreYouSure();  // selectedYesNo is still 0
    EXPECT_TRUE(selector->areYouSure->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("CoreSkillPoint", -1), 2);
}

}  // namespace
