// The combination cards: the pool and its growth, the icons and tints by code, the Ash tint, a
// second notifier, and the cards the scene content builds.
#include <gtest/gtest.h>

#include <string>

#include "content/hud/HudContent.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hud/ShowEffect.h"
#include "tests/game/hud/HudFixture.h"

namespace {

using engine::Color;
using engine::GameObject;

// Drives the combination cards from request to display and back to the pool. The fixture starts
// one notifier with a bare card template, and the tests then call SetAnimation and read the result
// from idleBox, the pool, or from showEffect, the card used last. Pictures are named after their
// slot and tints are distinct, so a wrong index shows up as a wrong value. The notifier is also
// reached through a static instance, which a test must reset before another notifier can take its
// place. Time moves only when the tests run frames.
constexpr Color kTints[5] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {0.3f, 0.3f, 0.3f}};
// The sparkle size is expected to be the icon width divided by 24, so 48 gives 2.
constexpr float kIconWidth = 48.0f;

engine::Image* TestIcon(GameObject& card, const char* name) {
    auto* icon = GameObject::Create(name, &card.transform())->AddComponent<engine::Image>();
    icon->rectTransform().sizeDelta = {kIconWidth, kIconWidth};
    return icon;
}

engine::ParticleSystem* TestSparkles(GameObject& card) {
    return GameObject::Create("Sparkles", &card.transform())->AddComponent<engine::ParticleSystem>();
}

// A card with every widget and nothing else.
const engine::Template& TestCard() {
    // The static keeps one template alive for the whole run, so the address handed to a notifier
    // stays valid after this function returns.
    static const engine::Template card("Card", [](GameObject& root) {
        auto* widgets = root.AddComponent<ShowEffect>();
        widgets->effectNameText = GameObject::Create("Name", &root.transform())->AddComponent<engine::Text>();
        widgets->FirstEffectImage = TestIcon(root, "First");
        widgets->SecontEffectImage = TestIcon(root, "Second");
        widgets->FinalEffectImage = TestIcon(root, "Final");
        widgets->firstParticleEffect = TestSparkles(root);
        widgets->secontParticleEffect = TestSparkles(root);
        widgets->finalParticleEffect = TestSparkles(root);
    });
    return card;
}

class ShowEffectNotificationTest : public hudtest::HudTest {
protected:
    // Each picture is named by its slot, p0 onwards: ingredient codes 1 to 4 are expected to show
    // p0 to p3, and result codes 1 to 6 to show p4 to p9. The pool is filled when the notifier
    // starts on the next frame, so a test can still change the fields before running one.
    ShowEffectNotification* MakeNotifier(const char* name = "ShowEffectNotification") {
        auto* made = GameObject::Create(name)->AddComponent<ShowEffectNotification>();
        for (std::size_t i = 0; i < made->effectImages.size(); ++i) made->effectImages[i] = "p" + std::to_string(i);
        for (std::size_t i = 0; i < made->colors.size(); ++i) made->colors[i] = kTints[i];
        made->ShowEffectPrefab = &TestCard();
        return made;
    }
    int ActiveCards() const {
        int active = 0;
        for (const auto& card : notifier->idleBox) active += card->activeSelf() ? 1 : 0;
        return active;
    }
    // An index past the pool makes at() throw, which fails the test instead of reading a card that
    // is not there.
    ShowEffect& Card(std::size_t index) const {
        return *notifier->idleBox.at(index)->GetComponent<ShowEffect>();
    }

    void SetUp() override {
        HudTest::SetUp();
        notifier = MakeNotifier();
        Frame();  // the notifier starts and fills its pool
    }

    ShowEffectNotification* notifier = nullptr;
};

TEST_F(ShowEffectNotificationTest, AFullPoolDropsTheRequestAndGrowsByOneCard) {
    ASSERT_EQ(notifier->idleBox.size(), 3u);
    EXPECT_EQ(ActiveCards(), 0);
    for (const auto& card : notifier->idleBox) EXPECT_EQ(card->transform().localScale(), engine::Vector3(0.7f));

    // No frame runs between the requests, so a card has to count as taken as soon as SetAnimation
    // returns, or two requests would share one.
    for (int i = 0; i < 3; ++i) notifier->SetAnimation("Aqua Bomb", 1, 2, 1);
    EXPECT_EQ(ActiveCards(), 3);
    notifier->SetAnimation("Plasma", 1, 3, 2);
    EXPECT_EQ(ActiveCards(), 3) << "the fourth request shows nothing";
    // The dropped request leaves its mark in the pool: it holds four cards while three are active,
    // so the new one waits unused for the next request.
    ASSERT_EQ(notifier->idleBox.size(), 4u);
    EXPECT_EQ(notifier->idleCapacity, 1);
    notifier->SetAnimation("Ash", 1, 4, 6);
    EXPECT_TRUE(notifier->idleBox[3]->activeSelf()) << "the fifth shows on the new card";
    EXPECT_EQ(Card(3).effectNameText->text, "Ash");

    // The cards were shown without a frame in between, so they expire together: at 4.8 s all four
    // are still up, and at 5.1 s the 5 s are over.
    engine->RunFor(4.8);
    EXPECT_EQ(ActiveCards(), 4);
    engine->RunFor(0.3);
    EXPECT_EQ(ActiveCards(), 0) << "a card goes back to the pool after 5 s";
    notifier->SetAnimation("Energy Bomb", 4, 3, 2);
    EXPECT_TRUE(notifier->idleBox[0]->activeSelf()) << "the first free card in pool order is used";
    EXPECT_EQ(notifier->idleBox.size(), 4u);
}

TEST_F(ShowEffectNotificationTest, EachCodePicksItsIconAndTint) {
    struct Case {
        const char* name;
        int first, second, final;
        const char* firstPicture;
        Color firstTint;
        const char* secondPicture;
        Color secondTint;
        const char* finalPicture;
        Color finalTint;
        Color finalIcon;
    };
    const Color white = Color::white;
    // Result 5 expects kTints[1] although both of its ingredients use kTints[0], so the result's
    // tint follows its own code and is not copied from an ingredient. Only result 6 also colours
    // the icon itself; the others keep it white.
    const Case cases[] = {
        {"Aqua Bomb", 1, 2, 1, "p0", kTints[0], "p1", kTints[1], "p4", kTints[1], white},
        {"Lightnin Storm", 3, 2, 2, "p2", kTints[2], "p1", kTints[1], "p5", kTints[2], white},
        {"Frost Fire", 2, 4, 3, "p1", kTints[1], "p3", kTints[3], "p6", kTints[3], white},
        {"result 4", 1, 1, 4, "p0", kTints[0], "p0", kTints[0], "p7", kTints[0], white},
        {"result 5", 1, 1, 5, "p0", kTints[0], "p0", kTints[0], "p8", kTints[1], white},
        {"Ash", 1, 4, 6, "p0", kTints[0], "p3", kTints[3], "p9", kTints[0], kTints[4]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier->SetAnimation(c.name, c.first, c.second, c.final);
        ShowEffect& card = *notifier->showEffect;
        EXPECT_EQ(card.effectNameText->text, c.name);
        EXPECT_EQ(card.FirstEffectImage->sprite, c.firstPicture);
        EXPECT_EQ(card.SecontEffectImage->sprite, c.secondPicture);
        EXPECT_EQ(card.FinalEffectImage->sprite, c.finalPicture);
        EXPECT_EQ(card.firstParticleEffect->main.startColor.color(), c.firstTint);
        EXPECT_EQ(card.secontParticleEffect->main.startColor.color(), c.secondTint);
        EXPECT_EQ(card.finalParticleEffect->main.startColor.color(), c.finalTint);
        EXPECT_EQ(Color::FromVector4(card.FinalEffectImage->color), c.finalIcon);
        for (engine::ParticleSystem* sparkles :
             {card.firstParticleEffect.Get(), card.secontParticleEffect.Get(), card.finalParticleEffect.Get()})
            EXPECT_FLOAT_EQ(sparkles->main.startSize.constant(), kIconWidth / 24.0f);
        engine->RunFor(5.1);  // back to the pool, so the next case reuses the first card
    }
}

TEST_F(ShowEffectNotificationTest, AnAshCardUsedAgainShowsAWhiteResultIconAndUnknownCodesLeaveTheSlot) {
    notifier->SetAnimation("Ash", 1, 4, 6);
    ShowEffect& card = Card(0);
    EXPECT_EQ(Color::FromVector4(card.FinalEffectImage->color), kTints[4]);
    engine->RunFor(5.1);
    // 0, 7 and 9 lie outside the ingredient codes 1 to 4 and the result codes 1 to 6, so this
    // request has no picture of its own to set.
    notifier->SetAnimation("Odd", 0, 7, 9);
    // The checks below look for what Ash left behind, so they mean something only if the very same
    // card was picked again.
    ASSERT_EQ(notifier->showEffect.Get(), &card);
    // The icon colour is put back to white even for an unknown code, while the picture and the
    // sparkle tint stay from the Ash request.
    EXPECT_EQ(Color::FromVector4(card.FinalEffectImage->color), Color::white);
    EXPECT_EQ(card.FirstEffectImage->sprite, "p0") << "codes out of range leave the icons as they were";
    EXPECT_EQ(card.SecontEffectImage->sprite, "p3");
    EXPECT_EQ(card.FinalEffectImage->sprite, "p9");
    EXPECT_EQ(card.finalParticleEffect->main.startColor.color(), kTints[0]);
}

TEST_F(ShowEffectNotificationTest, ASecondNotifierLogsAnErrorAndHasNoPool) {
    ShowEffectNotification* second = MakeNotifier("ShowEffectNotification (1)");
    Frame();
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "More than one ShowEffectNotification Script in Scene"), 1);
    EXPECT_TRUE(second->idleBox.empty());
    EXPECT_EQ(ShowEffectNotification::instance.Get(), notifier);
}

TEST_F(ShowEffectNotificationTest, ANotifierWithoutACardTemplateLogsAndShowsNothing) {
    // SetUp has already registered a notifier; without the reset this one would count as a second
    // and log that error instead of the missing template.
    ShowEffectNotification::instance.Reset();
    ShowEffectNotification* bare = MakeNotifier("Bare");
    // Has to be cleared before the frame, because the pool is filled from the template when the
    // notifier starts.
    bare->ShowEffectPrefab = nullptr;
    Frame();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "has no combination card template"));
    bare->SetAnimation("Plasma", 1, 3, 2);
    EXPECT_TRUE(bare->idleBox.empty());
}

TEST_F(ShowEffectNotificationTest, TheSceneContentBuildsABannerAndWorkingCards) {
    // Both instances are emptied so that the objects built by the scene content can register
    // themselves.
    Notification::instance.Reset();
    ShowEffectNotification::instance.Reset();
    content::PlaceNotifications();
    Frame();
    ASSERT_TRUE(Notification::instance);
    ASSERT_TRUE(ShowEffectNotification::instance);
    ShowEffectNotification& built = *ShowEffectNotification::instance;
    ASSERT_EQ(built.idleBox.size(), 3u);
    built.SetAnimation("Frost Fire", 2, 4, 3);
    ASSERT_TRUE(built.showEffect);
    EXPECT_EQ(built.showEffect->effectNameText->text, "Frost Fire");
    // Result code 3 maps to slot 6, as with the test pictures, but here the slot holds whatever
    // the scene content put there.
    EXPECT_EQ(built.showEffect->FinalEffectImage->sprite, built.effectImages[6]);
    Notification::instance->ShowNotification("Not enough Money to Build Turret", 3.0f);
    EXPECT_EQ(Notification::instance->notificationText->text, "Not enough Money to Build Turret");
    EXPECT_EQ(Color::FromVector4(Notification::instance->image->color), Notification::instance->colors[1]);
    const engine::Transform& banner = Notification::instance->transform();
    EXPECT_EQ(banner.localScale().x, 0.0f) << "closed until it opens";
    engine->RunFor(0.5);
    EXPECT_EQ(banner.localScale().x, 1.0f) << "open while the text shows";
    // With the half second before, 3.5 s have passed since the request: the 3 s of text plus time
    // for the banner to close.
    engine->RunFor(3.0);
    EXPECT_EQ(banner.localScale().x, 0.0f) << "closed again once the text is taken down";
}

}  // namespace
