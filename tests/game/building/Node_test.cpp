// Build nodes: paying for and placing turrets, upgrades, sales, bonus range, the failed-purchase
// flash and the pad's taps.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "tests/game/building/BuildingFixture.h"

namespace buildingtest {
namespace {

using NodeTest = BuildingTest;

// Exercises a build node through its whole life: purchase, upgrades, sale, and the taps that
// select it or open the shop. Money and the slot count are shared state, which Begin sets after
// the first frame, so pad settings that the first frame must see are made before it. Tests with a
// table rebuild the fixture for each case to keep cases apart. This helper counts the tagged
// turrets in the scene, which reveals a leftover or doubled object that the node's own reference
// would not show; callers run a frame before counting.
int StandingTurrets() { return static_cast<int>(engine::GameObject::FindGameObjectsWithTag("Turret").size()); }

TEST_F(NodeTest, BuildChecksMoneyBeforeSlots) {
    struct Case {
        float money;
        int count;
        int limit;
        bool built;
        float moneyAfter;
        const char* banner;
    };
    // The amounts sit on the edges: 100 buys, while 99.5 does not and is not rounded up. With 99
    // and full slots only the money message appears, which proves the order of the checks. Two of
    // three slots still leaves room, three of three does not.
    const Case cases[] = {
        {100.0f, 0, 3, true, 0.0f, ""},                                  // exact money
        {99.5f, 0, 3, false, 99.5f, "Not enough Money to Build Turret"},
        {99.0f, 3, 3, false, 99.0f, "Not enough Money to Build Turret"},  // money is checked first
        {500.0f, 3, 3, false, 500.0f, "Turret Limit Reached"},
        {500.0f, 2, 3, true, 400.0f, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "money " << c.money << ", slots " << c.count << "/" << c.limit);
        TearDown();
        SetUp();
        Begin(c.money, c.count, c.limit);
        node->BuildTurret(Record(100, 150, 200));
        Frame();
        EXPECT_EQ(static_cast<bool>(node->turret), c.built);
        // The record is kept only together with a turret, so a refused build must leave it empty.
        EXPECT_EQ(node->turretBlueprint.has_value(), c.built);
        EXPECT_FLOAT_EQ(PlayerStats::Money, c.moneyAfter);
        EXPECT_EQ(session->turretCount, c.count + (c.built ? 1 : 0));
        EXPECT_EQ(Banner(), c.banner);
        EXPECT_EQ(StandingTurrets(), c.built ? 1 : 0);
    }
}

TEST_F(NodeTest, TurretStandsAtTheBuildPositionUnderTheTurretBox) {
    node->positionOffset = {0.0f, 0.5f, 0.0f};
    node->transform().SetPosition({4.0f, 0.0f, -2.0f});
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    ASSERT_TRUE(node->turret);
    // Node position plus positionOffset: (4, 0, -2) + (0, 0.5, 0).
    EXPECT_EQ(node->turret->transform().position(), engine::Vector3(4.0f, 0.5f, -2.0f));
    // The box comes from the fixture. Comparing addresses proves that the turret hangs under that
    // very object and not under another of the same name.
    EXPECT_EQ(&node->turret->transform().parent()->gameObject(), engine::GameObject::Find("TurretBox#100"));
    EXPECT_EQ(node->UpgradeStage, "Stage_1");
}

TEST_F(NodeTest, BonusNodeRangeIsRaisedByTheRangeSkill) {
    struct Case {
        float bonus;
        int skill;
        float range;
    };
    // The bonus is added before the skill multiplies: (15 + 5) * 1.1 = 22. Adding it afterwards
    // would give 16.5 + 5 = 21.5, so the third case fixes the order. The last shows that the skill
    // also works on a pad without a bonus.
    for (const Case c : {Case{0.0f, 0, 15.0f}, Case{5.0f, 0, 20.0f}, Case{5.0f, 10, 22.0f}, Case{0.0f, 10, 16.5f}}) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus << ", skill " << c.skill);
        TearDown();
        SetUp();
        node->NodeBonusRange = c.bonus;
        // Set before the build so that the new turret's range can take the skill into account.
        engine::PlayerPrefs::SetInt("LTRange", c.skill);
        Begin(1000.0f);
        node->BuildTurret(Record(100, 150, 200));
        Frame();
        ASSERT_TRUE(node->turret);
        EXPECT_FLOAT_EQ(node->turret->GetComponent<Turret>()->range, c.range);
    }
}

TEST_F(NodeTest, UpgradesReplaceTheTurretAndKeepTheSlotCount) {
    node->NodeBonusRange = 5.0f;
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    Frame();
    // Watches the stage-1 object itself: the reference turns false once that object is destroyed,
    // even though node->turret already points to its successor.
    const engine::Ref<engine::GameObject> first = node->turret;

    node->UpgradeTurret_Stage2();
    Frame();
    EXPECT_FALSE(first);
    ASSERT_TRUE(node->turret);
    // The name tells which stage's template the turret was made from.
    EXPECT_EQ(node->turret->name(), "Laser2(Clone)");
    EXPECT_EQ(node->UpgradeStage, "Stage_2");
    // The pad's bonus has to be applied again to each replacement, which starts from the default
    // range: 15 + 5 = 20.
    EXPECT_FLOAT_EQ(node->turret->GetComponent<Turret>()->range, 20.0f);

    node->UpgradeTurret_Stage3();
    Frame();
    EXPECT_EQ(node->turret->name(), "Laser3(Clone)");
    EXPECT_EQ(node->UpgradeStage, "Max");
    EXPECT_FLOAT_EQ(PlayerStats::Money, 1000.0f - 100.0f - 150.0f - 200.0f);
    // An upgrade swaps the turret in its slot, so only the first build counts.
    EXPECT_EQ(session->turretCount, 1);
    EXPECT_EQ(StandingTurrets(), 1);
}

TEST_F(NodeTest, SaleRefundsHalfTheCurrentStagePrice) {
    struct Case {
        int upgrades;
        int refund;
    };
    // Prices 101, 75 and 151: the halves round down.
    for (const Case c : {Case{0, 50}, Case{1, 37}, Case{2, 75}}) {
        // Each refund is half of the current stage's price alone, not of everything spent: 101 / 2
        // = 50, 75 / 2 = 37 and 151 / 2 = 75.
        SCOPED_TRACE(testing::Message() << "upgrades " << c.upgrades);
        TearDown();
        SetUp();
        Begin(1000.0f);
        node->BuildTurret(Record(101, 75, 151));
        if (c.upgrades >= 1) node->UpgradeTurret_Stage2();
        if (c.upgrades >= 2) node->UpgradeTurret_Stage3();
        // Read after the build and upgrades, so that the comparison shows the refund alone.
        const float before = PlayerStats::Money;
        node->SellTurret();
        Frame();
        EXPECT_FLOAT_EQ(PlayerStats::Money, before + static_cast<float>(c.refund));
        EXPECT_FALSE(node->turret);
        EXPECT_FALSE(node->turretBlueprint.has_value());
        // The stage goes back to the first so that the emptied pad can be built on again.
        EXPECT_EQ(node->UpgradeStage, "Stage_1");
        EXPECT_EQ(StandingTurrets(), 0);
    }
}

TEST_F(NodeTest, UnknownStageIsNotRefunded) {
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    node->UpgradeStage = "Broken";
    node->SellTurret();
    // 1000 - 100 with nothing handed back. The sale still goes through and resets the stage.
    EXPECT_FLOAT_EQ(PlayerStats::Money, 900.0f);
    EXPECT_EQ(node->UpgradeStage, "Stage_1");
}

TEST_F(NodeTest, SellAmountRemembersTheLastKnownStage) {
    // One record serves all the cases on purpose, because the remembered amount lives in it. The
    // order of the cases matters: the first unknown stage finds nothing worked out yet and gives
    // 0, while the same stage after Stage_2 gives 75 / 2 = 37.
    turretBlueprint record = Record(100, 75, 151);
    struct Case {
        const char* stage;
        int amount;
    };
    // An unknown stage hands back the amount worked out last.
    for (const Case c : {Case{"Other", 0}, Case{"Stage_2", 37}, Case{"Other", 37}, Case{"Max", 75},
                         Case{"Stage_1", 50}, Case{"", 50}}) {
        EXPECT_EQ(record.GetSellAmount(c.stage), c.amount) << c.stage;
    }
}

TEST_F(NodeTest, RecordWithoutTemplateBuildsNothingAndKeepsTheMoney) {
    Begin(1000.0f);
    turretBlueprint broken = Record(100, 150, 200);
    // Only the first template is missing; prices and later stages stay valid, so the refusal can
    // come from nothing else.
    broken.prefab_stage1 = nullptr;
    node->BuildTurret(broken);
    EXPECT_FALSE(node->turret);
    EXPECT_FLOAT_EQ(PlayerStats::Money, 1000.0f);
    EXPECT_EQ(session->turretCount, 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Node 'Node1': the turret record has no stage-1 template; nothing is built."));

    // The failed attempt must not block the pad: this build succeeds. The next one is refused
    // before it pays, so 100 is charged once and one slot is taken.
    node->BuildTurret(Record(100, 150, 200));
    node->BuildTurret(Record(100, 150, 200));  // the pad is taken
    EXPECT_FLOAT_EQ(PlayerStats::Money, 900.0f);
    EXPECT_EQ(session->turretCount, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Node 'Node1': it already holds a turret; nothing is built."));
}

TEST_F(NodeTest, FailedPurchaseFlashesThenRestoresThePadColour) {
    struct Case {
        float bonus;
        engine::Color rest;
    };
    const engine::Color plain{0.2f, 0.3f, 0.4f, 1.0f};
    // A pad with a bonus rests in yellow and one without in its own colour, so the flash has to
    // return to whichever applies instead of a fixed colour.
    for (const Case c : {Case{0.0f, plain}, Case{5.0f, engine::Color::yellow}}) {
        SCOPED_TRACE(testing::Message() << "bonus " << c.bonus);
        TearDown();
        SetUp();
        node->NodeBonusRange = c.bonus;
        // Must come before Begin: by the end of the first frame the node has settled its resting
        // colour, and a later change would paint over the yellow.
        node->GetComponent<engine::Renderer>()->material().SetColor(plain);
        Begin(10.0f);
        engine::Material& pad = node->GetComponent<engine::Renderer>()->material();
        EXPECT_EQ(pad.color(), c.rest);
        node->BuildTurret(Record(100, 150, 200));
        EXPECT_EQ(pad.color(), engine::Color::red);
        // A frame lasts a thirtieth of a second. The pad is still red at 0.9 s and restored by
        // frame 31, at about 1.03 s, so the two checks enclose the end of the flash.
        Frame(27);  // 0.9 s
        EXPECT_EQ(pad.color(), engine::Color::red);
        Frame(4);
        EXPECT_EQ(pad.color(), c.rest);
    }
}

TEST_F(NodeTest, TappingTheSelectedNodeAgainDeselectsIt) {
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    Frame();
    node->OnMouseDown();
    EXPECT_EQ(manager->selectedNode, node);
    EXPECT_TRUE(panel->UI->activeSelf());

    node->OnMouseDown();
    EXPECT_FALSE(manager->selectedNode);
    EXPECT_FALSE(panel->UI->activeSelf());

    // A third tap shows that deselecting leaves the node ready to be selected again.
    node->OnMouseDown();
    EXPECT_EQ(manager->selectedNode, node);
}

TEST_F(NodeTest, TappingABuiltNodeShowsOnlyItsRangeCircle) {
    Node* other = MakeNode("Node2");
    Begin(1000.0f);
    node->BuildTurret(Record(100, 150, 200));
    other->BuildTurret(Record(100, 150, 200));
    Frame();
    engine::LineRenderer* mine = node->turret->GetComponent<Turret>()->line.Get();
    engine::LineRenderer* theirs = other->turret->GetComponent<Turret>()->line.Get();
    ASSERT_TRUE(mine && theirs);
    // Both circles start hidden, so whatever is shown below was switched on by a tap.
    ASSERT_FALSE(mine->enabled());
    node->OnMouseDown();
    EXPECT_TRUE(mine->enabled());
    EXPECT_FALSE(theirs->enabled());
    other->OnMouseDown();
    EXPECT_FALSE(mine->enabled());
    EXPECT_TRUE(theirs->enabled());
}

TEST_F(NodeTest, TappingAnEmptyNodeOpensTheShopForIt) {
    Node* other = MakeNode("Node2");
    Begin(1000.0f);
    // Without this wait the panel would still be open from the scene's start, and the check after
    // the tap would prove nothing.
    Frame(50);  // the shop panel has closed itself
    ASSERT_FALSE(shop->gameObject().activeSelf());
    other->OnMouseDown();
    EXPECT_TRUE(shop->gameObject().activeSelf());
    // The tap goes to the second pad, so a shop that kept the fixture's first node would fail
    // here.
    EXPECT_EQ(shop->selectedNode, other);
    EXPECT_FALSE(manager->selectedNode);
}

TEST_F(NodeTest, TapsWaitForTheCameraIntro) {
    auto idle = std::make_shared<engine::Mesh>();
    auto chosen = std::make_shared<engine::Mesh>();
    // The first mesh is for the resting pad and the second for the tapped one.
    node->Mesh = {idle, chosen};
    node->GetComponent<engine::MeshFilter>()->SetMesh(idle);
    CameraController* camera = MakeCamera(true);
    camera->CameraWaitTime = 3.0f;  // a tour long enough to tap after the shop has closed itself
    Begin(1000.0f);
    // About 1.7 s: long enough for the shop to close itself, yet still within the intro, as the
    // two assertions confirm.
    Frame(50);
    ASSERT_TRUE(camera->isfirstRun);
    ASSERT_FALSE(shop->gameObject().activeSelf());
    node->OnMouseDown();
    EXPECT_FALSE(shop->gameObject().activeSelf()) << "a tap during the intro opens nothing";
    EXPECT_FALSE(shop->selectedNode);
    // The ignored tap must not change the look of the pad either.
    EXPECT_EQ(node->GetComponent<engine::MeshFilter>()->mesh(), idle);

    // Stops after 1800 frames, a minute of game time, so an intro that never ends fails the
    // assertion below instead of hanging the run.
    for (int frame = 0; camera->isfirstRun && frame < 60 * 30; ++frame) Frame();
    ASSERT_FALSE(camera->isfirstRun) << "the intro ends";
    node->OnMouseDown();
    EXPECT_TRUE(shop->gameObject().activeSelf());
    EXPECT_EQ(shop->selectedNode, node);
    EXPECT_EQ(node->GetComponent<engine::MeshFilter>()->mesh(), chosen);
}

TEST_F(NodeTest, TappingSwapsThePadMeshes) {
    Node* other = MakeNode("Node2");
    auto idle = std::make_shared<engine::Mesh>();
    auto chosen = std::make_shared<engine::Mesh>();
    // Neither mesh is put on the filters here, so the idle mesh found on the untouched pad has
    // been set by the game code.
    for (Node* pad : {node, other}) pad->Mesh = {idle, chosen};
    Begin(1000.0f);
    node->OnMouseDown();
    EXPECT_EQ(node->GetComponent<engine::MeshFilter>()->mesh(), chosen);
    EXPECT_EQ(other->GetComponent<engine::MeshFilter>()->mesh(), idle);
    // Tapping another pad must also give the first one its idle mesh back; at most one pad looks
    // chosen.
    other->OnMouseDown();
    EXPECT_EQ(node->GetComponent<engine::MeshFilter>()->mesh(), idle);
    EXPECT_EQ(other->GetComponent<engine::MeshFilter>()->mesh(), chosen);
}

// What a purchase on a node does to the money, the stage and the pad: exactly enough money buys,
// too little flashes the pad and sounds its buzzer, and a full turret limit only says so.
enum class Purchase { Build, UpgradeToStage2, UpgradeToMax };

// A row of the purchase table: the state before the purchase and what must be seen after it. The
// flash flag covers the pad colour and the buzzer together, since both answer a lack of money.
struct PurchaseCase {
    const char* name;
    Purchase purchase;
    float money;
    int standing;  // turrets counted before a build, of 3 slots
    const char* stage;  // the node's stage after it ("" for an empty node)
    float moneyAfter;
    const char* banner;
    bool flash;
};

// GoogleTest finds this by argument lookup and prints the case's name in failures instead of the
// raw bytes of the struct.
void PrintTo(const PurchaseCase& c, std::ostream* out) { *out << c.name; }

// Uses WithParamInterface because BuildingTest already brings the GoogleTest base class;
// TestWithParam would add a second one.
class NodePurchaseTest : public BuildingTest, public ::testing::WithParamInterface<PurchaseCase> {
protected:
    // The node's turret at the stage before the upgrade under test.
    void BuildUpTo(Purchase purchase) {
        if (purchase == Purchase::Build) return;
        // Pays for the preparation from its own purse. The test must set the case's money
        // afterwards, or this would overwrite it.
        PlayerStats::Money = 1000.0f;
        node->BuildTurret(Record(100, 150, 200));
        if (purchase == Purchase::UpgradeToMax) node->UpgradeTurret_Stage2();
    }
    // Makes just the one purchase under test. The step to Max relies on BuildUpTo having reached
    // stage 2 first.
    void Buy(Purchase purchase) {
        if (purchase == Purchase::Build) node->BuildTurret(Record(100, 150, 200));
        if (purchase == Purchase::UpgradeToStage2) node->UpgradeTurret_Stage2();
        if (purchase == Purchase::UpgradeToMax) node->UpgradeTurret_Stage3();
    }
};

TEST_P(NodePurchaseTest, PaysExactlyOrSaysWhy) {
    const PurchaseCase c = GetParam();
    auto* buzzer = node->gameObject().AddComponent<engine::AudioSource>();
    // The source must stay silent until the purchase, or isPlaying() would say nothing about it.
    buzzer->playOnAwake = false;
    buzzer->clip = engine::AudioClip::Tone("Buzz", 220.0f, 0.5f);
    Begin(1000.0f, 0, 3);
    BuildUpTo(c.purchase);
    // Replaces the count and the money that BuildUpTo left behind, so this has to follow it and
    // precede the purchase.
    session->turretCount = c.standing;
    PlayerStats::Money = c.money;
    // Taken just before the purchase, as the colour that a pad without a flash must keep.
    const engine::Color rest = node->GetComponent<engine::Renderer>()->material().color();

    Buy(c.purchase);
    // An empty pad still has a stage text, so the turret is checked first and an empty string
    // stands for no turret.
    EXPECT_EQ(node->turret ? node->UpgradeStage : std::string(), c.stage);
    EXPECT_FLOAT_EQ(PlayerStats::Money, c.moneyAfter);
    EXPECT_EQ(Banner(), c.banner);
    const engine::Color pad = node->GetComponent<engine::Renderer>()->material().color();
    EXPECT_EQ(pad, c.flash ? node->hoverColorNotMoneyColor : rest);
    // Checked in the same frame as the purchase, well within the half second that the clip lasts.
    EXPECT_EQ(buzzer->isPlaying(), c.flash);
}

// Each price is tried exactly and half a unit short, so 150 upgrades and 149.5 does not. The limit
// refuses a build without a flash, since money is not the problem. The last case upgrades with all
// three slots taken, because an upgrade needs no new slot.
INSTANTIATE_TEST_SUITE_P(
    Purchases, NodePurchaseTest,
    ::testing::Values(
        PurchaseCase{"BuildAtTheTurretLimit", Purchase::Build, 500.0f, 3, "", 500.0f, "Turret Limit Reached", false},
        PurchaseCase{"BuildShortOfMoney", Purchase::Build, 99.5f, 0, "", 99.5f, "Not enough Money to Build Turret",
                     true},
        PurchaseCase{"UpgradeToStage2WithExactMoney", Purchase::UpgradeToStage2, 150.0f, 1, "Stage_2", 0.0f, "",
                     false},
        PurchaseCase{"UpgradeToStage2ShortOfMoney", Purchase::UpgradeToStage2, 149.5f, 1, "Stage_1", 149.5f,
                     "Not enough Money to Upgrade Turret", true},
        PurchaseCase{"UpgradeToMaxWithExactMoney", Purchase::UpgradeToMax, 200.0f, 1, "Max", 0.0f, "", false},
        PurchaseCase{"UpgradeToMaxShortOfMoney", Purchase::UpgradeToMax, 199.5f, 1, "Stage_2", 199.5f,
                     "Not enough Money to Upgrade Turret", true},
        PurchaseCase{"UpgradeAtTheTurretLimit", Purchase::UpgradeToStage2, 150.0f, 3, "Stage_2", 0.0f, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace buildingtest
