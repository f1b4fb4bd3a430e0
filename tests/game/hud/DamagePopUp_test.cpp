// Damage numbers: size and drift by damage and kind, the pool and its growth by two, the
// damage-text setting, the motion over one second, a scene change, and a missing asset holder.
#include <gtest/gtest.h>

#include <string>

#include "content/hud/HudContent.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The tests work on the static pool through DamagePopUp::Create, which returns the number it put
// up, or null when nothing shows. PlaceScene stores the setting, places the scene's content and
// runs one frame, which leaves the pool filled. Hit then sends a number from a fixed point,
// InFlight counts the active ones, and the tests read text, size, colour and motion from the
// returned object. The pool is shared by all numbers, so each test relies on HudTest::SetUp to
// start with it empty.
constexpr Color kHitColour{1.0f, 0.5f, 0.0f, 1.0f};

class DamagePopUpTest : public hudtest::HudTest {
protected:
    // The game scene's content: the box with its own starting number, and the asset resource.
    void PlaceScene(int damageText) {
        // The setting is stored before the content is placed so that the first frame already finds
        // it. A value of 1 shows the numbers; 0 and 2 hide them.
        engine::PlayerPrefs::SetInt("DamageText", damageText);
        content::PlaceDamagePopUps();
        Frame();
    }
    static int InFlight() {
        int flying = 0;
        // Entries are used without a null check, so the pool must hold live objects when this is
        // called.
        for (const auto& object : DamagePopUp::damagePopUpBox) flying += object->activeSelf() ? 1 : 0;
        return flying;
    }
    static DamagePopUp* Hit(float damage, bool isEffect = false) {
        return DamagePopUp::Create({1.0f, 2.0f, 3.0f}, damage, kHitColour, isEffect);
    }
};

TEST_F(DamagePopUpTest, TheSceneFillsAPoolOfTwentyUnderTheBox) {
    PlaceScene(1);
    ASSERT_EQ(DamagePopUp::damagePopUpBox.size(), 20u);
    // The lock is true while there is no filled pool and false after the fill; when the scene goes
    // it becomes true again.
    EXPECT_FALSE(DamagePopUp::LockLoadAmmo);
    // Read this flag against its name: true means that the numbers are shown.
    EXPECT_TRUE(DamagePopUp::disableDamageTextFromSetting);
    const GameObject* box = GameObject::Find("DamagePopUpBox");
    ASSERT_NE(box, nullptr);
    for (const auto& object : DamagePopUp::damagePopUpBox) {
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(object->transform().parent(), &box->transform());
    }
}

TEST_F(DamagePopUpTest, BigHitsShowLargerAndEffectsDriftTheOtherWay) {
    struct Case {
        float damage;
        bool isEffect;
        const char* text;
        int fontSize;
        float scale;
        float driftX;  // sign of the sideways drift
    };
    // The rows lie around the steps. A hit of 49.9 keeps font 20 and scale 0.04, 50 moves to font
    // 30 and scale 0.3, 100 to scale 0.8 and 200 to scale 1. An effect of 12 starts at 0.1 instead
    // of 0.04, but one of 60 gets the same 0.3 as a hit.
    const Case cases[] = {
        {49.9f, false, "49.9", 20, 0.04f, +1.0f}, {50.0f, false, "50", 30, 0.3f, +1.0f},
        {99.5f, false, "99.5", 30, 0.3f, +1.0f},  {100.0f, false, "100", 30, 0.8f, +1.0f},
        {150.0f, false, "150", 30, 0.8f, +1.0f},  {200.0f, false, "200", 30, 1.0f, +1.0f},
        {250.0f, false, "250", 30, 1.0f, +1.0f},  {12.0f, true, "12", 20, 0.1f, -1.0f},
        {7.5f, true, "7.5", 20, 0.1f, -1.0f},     {60.0f, true, "60", 30, 0.3f, -1.0f},
    };
    PlaceScene(1);
    // The fixture does not reset this counter, so the test starts from its present value and
    // expects one more for each number.
    int order = DamagePopUp::shortingOrder;
    // The ten rows use ten of the twenty entries, so no row runs out of numbers even while the
    // earlier ones still fly.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DamagePopUp* popUp = Hit(c.damage, c.isEffect);
        ASSERT_NE(popUp, nullptr);
        EXPECT_TRUE(popUp->gameObject().activeSelf());
        EXPECT_TRUE(popUp->islock);
        EXPECT_EQ(popUp->textMesh->text, c.text);
        EXPECT_EQ(popUp->textMesh->fontSize, c.fontSize);
        EXPECT_EQ(popUp->textMesh->color, kHitColour);
        EXPECT_EQ(popUp->transform().localScale(), Vector3(c.scale));
        EXPECT_EQ(popUp->transform().position(), Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(popUp->textMesh->sortingOrder, ++order) << "a later number draws on top";
        EXPECT_EQ(popUp->moveVector, c.isEffect ? Vector3(-2.5f, 10.0f, 0.0f) : Vector3(2.5f, 6.5f, 0.0f));
        Frame();
        const Vector3 moved = popUp->transform().position() - Vector3(1.0f, 2.0f, 3.0f);
        EXPECT_GT(moved.y, 0.0f);
        // Multiplying by the sign makes the leftward drift of an effect positive, so one
        // comparison serves both directions.
        EXPECT_GT(moved.x * c.driftX, 0.0f);
    }
}

TEST_F(DamagePopUpTest, ANumberRisesGrowsShrinksAndGoesBackToThePoolAfterOneSecond) {
    PlaceScene(1);
    DamagePopUp* popUp = Hit(20.0f);
    ASSERT_NE(popUp, nullptr);
    engine->RunFor(0.5);
    // The tolerance covers one frame of growth: 0.5 / 30 is about 0.017.
    EXPECT_NEAR(popUp->transform().localScale().x, 0.04f + 0.25f, 0.02f) << "grows 0.5 a second for 0.5 s";
    const float riseAtHalf = popUp->transform().position().y;
    // This brings the time to 0.9 s, in the shrinking half, so the scale must have dropped below
    // the 0.29 reached at half time.
    engine->RunFor(0.4);
    EXPECT_TRUE(popUp->gameObject().activeSelf());
    EXPECT_GT(popUp->transform().position().y, riseAtHalf) << "still rising, more slowly";
    EXPECT_LT(popUp->transform().localScale().x, 0.29f);
    engine->RunFor(0.2);
    EXPECT_FALSE(popUp->gameObject().activeSelf());
    EXPECT_FALSE(popUp->islock);
    EXPECT_NEAR(popUp->transform().localScale().x, 0.04f, 0.02f) << "back to its starting scale";
    // The red part has gone from 1 to 0, so a number taken from the pool again needs its colour
    // set anew, as Create does.
    EXPECT_EQ(popUp->textMesh->color.r, 0.0f);
    EXPECT_LT(popUp->textMesh->color.a, 0.0f) << "transparent at the end";
    EXPECT_EQ(Hit(20.0f), popUp) << "the first free number in pool order comes back";
}

TEST_F(DamagePopUpTest, AUsedUpPoolShowsNothingAndGrowsByTwo) {
    PlaceScene(1);
    for (int i = 0; i < 20; ++i) ASSERT_NE(Hit(10.0f), nullptr);
    EXPECT_EQ(InFlight(), 20);
    // No frame runs between the hits, so no number returns to the pool. A miss adds two entries
    // for later hits: two more hits succeed, the next one misses, and the size goes 20, 22, 24.
    EXPECT_EQ(Hit(10.0f), nullptr) << "the 21st hit shows nothing";
    EXPECT_EQ(DamagePopUp::damagePopUpBox.size(), 22u);
    EXPECT_EQ(DamagePopUp::Capacity, 2);
    EXPECT_EQ(InFlight(), 20);
    EXPECT_NE(Hit(10.0f), nullptr) << "the 22nd shows";
    EXPECT_NE(Hit(10.0f), nullptr);
    EXPECT_EQ(Hit(10.0f), nullptr);
    EXPECT_EQ(DamagePopUp::damagePopUpBox.size(), 24u);
}

TEST_F(DamagePopUpTest, WithTheSettingOffNothingIsTakenAndThePoolDoesNotGrow) {
    for (int stored : {0, 2}) {
        SCOPED_TRACE(stored);
        // Each value needs fresh static state, so the fixture is taken down and set up by hand.
        // The framework's own SetUp before the loop and TearDown after it keep the calls paired.
        TearDown();
        SetUp();
        PlaceScene(stored);
        EXPECT_FALSE(DamagePopUp::disableDamageTextFromSetting);
        // Twenty-five hits are more than the pool holds, so an unchanged size shows that a hidden
        // hit is not treated as a used-up pool.
        for (int i = 0; i < 25; ++i) EXPECT_EQ(Hit(10.0f), nullptr);
        EXPECT_EQ(InFlight(), 0);
        EXPECT_EQ(DamagePopUp::damagePopUpBox.size(), 20u);
    }
}

TEST_F(DamagePopUpTest, LeavingTheSceneEmptiesThePoolForAFreshFill) {
    PlaceScene(1);
    Hit(10.0f);
    engine::Object::Destroy(GameObject::Find("DamagePopUpBox"));
    // The box is the parent of the numbers, so they go with it. The pool must be emptied at that
    // point, or it would keep references to destroyed objects, and the lock and the capacity of 20
    // must return for the next fill.
    Frame();
    EXPECT_TRUE(DamagePopUp::damagePopUpBox.empty());
    EXPECT_TRUE(DamagePopUp::LockLoadAmmo);
    EXPECT_EQ(DamagePopUp::Capacity, 20);
    PlaceScene(1);
    EXPECT_EQ(DamagePopUp::damagePopUpBox.size(), 20u) << "the next scene fills its own pool";
    EXPECT_NE(Hit(10.0f), nullptr);
}

TEST_F(DamagePopUpTest, WithoutAnAssetResourceAHitLogsAndShowsNothing) {
    engine::PlayerPrefs::SetInt("DamageText", 1);
    // No scene is placed to read the stored setting, so the flag is set by hand; with it off, the
    // hit would end before the asset lookup.
    DamagePopUp::disableDamageTextFromSetting = true;
    EXPECT_EQ(Hit(10.0f), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The resource \"GameAssets\" is missing"));
    EXPECT_TRUE(DamagePopUp::damagePopUpBox.empty());
    // Once the resource is there, the empty pool grows by two on the next hit.
    GameAssets::Resource = &content::GameAssetsResource();
    // The result is still null, because a growth serves the next hit and not the one that caused
    // it.
    EXPECT_EQ(Hit(10.0f), nullptr);
    EXPECT_EQ(DamagePopUp::damagePopUpBox.size(), 2u);
    EXPECT_NE(Hit(10.0f), nullptr);
}

}  // namespace
