// The HUD: turret slots bought at a rising price, the start wave button's trip in and out, the
// zombie counter pulse, the survival score boxes, the reward button and the nickname check.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/ShelterController.h"
#include "game/hud/Notification.h"
#include "game/hud/UIManager.h"
#include "tests/game/session/SessionFixture.h"

namespace {

using Core::GameManager;
using Core::GameType;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Runs the HUD against a real session and checks what it does to its widgets, the player's money
// and the session manager. MakeSession supplies the manager and MakeHud the widgets; both take
// effect on the next frame, when the HUD starts, so tests set up first, then call Frame, then
// press buttons. Animated results are read after enough simulated time has passed. Money,
// EnemiesAlive and the HUD and banner instances are static, so tests set or reset them before
// relying on them. Some tests leave out the manager to see that the buttons then only log.
class UIManagerTest : public sessiontest::SessionTest {
protected:
    void SetUp() override {
        SessionTest::SetUp();
        // A HUD that starts while another holds Instance removes itself, so the slot has to be
        // empty before a test builds its own.
        UIManager::Instance.Reset();
        Notification::instance.Reset();
    }

    static engine::Text* Label(const std::string& name, GameObject& parent) {
        return GameObject::Create(name, &parent.transform())->AddComponent<engine::Text>();
    }
    static GameObject& Box(const std::string& name, GameObject& parent) {
        return *GameObject::Create(name, &parent.transform());
    }

    // A HUD with every widget it drives; it starts on the next frame.
    UIManager* MakeHud() {
        GameObject* root = GameObject::Create("HUD");
        auto* ui = root->AddComponent<UIManager>();
        ui->buyTurretLimitButton = &Box("BuyTurretLimitButton", *root);
        ui->turretLimitText = Label("TurretLimitText", *root);
        ui->survivalLastPoint = Label("SurvivalLastPoint", *root);
        ui->settingArea = &Box("Settings", *root);
        ui->higtScoreArea = &Box("HighScoreArea", *root);
        ui->highScoreText = Label("HighScoreText", *root);
        ui->currentScoreArea = &Box("CurrentScoreArea", *root);
        ui->currentScoreText = Label("CurrentScoreText", *root);
        ui->RewardedAdButton = &Box("RewardedAdButton", *root);
        // Starts hidden, so a test that finds it shown knows the HUD did it.
        ui->RewardedAdButton->SetActive(false);
        startWave = Box("StartWaveButton", *root).AddComponent<engine::RectTransform>();
        // This is the button's resting place off to the side: the fly-in ends at (0, 0) and the
        // fly-out is expected to bring it back to 500.
        startWave->anchoredPosition = {500.0f, 0.0f};
        ui->_ui_StartWave = startWave;
        icon = Box("ZombieLeftIcon", *root).AddComponent<engine::Image>();
        ui->_img_ZombieLeft = icon;
        return ui;
    }
    // Tests that expect a message build the banner before the first frame, so that it has started
    // by the time the HUD wants to notify.
    Notification* MakeBanner() {
        GameObject* holder = GameObject::Create("Notification");
        auto* banner = holder->AddComponent<Notification>();
        banner->notificationText = Label("NotificationText", *holder);
        return banner;
    }

    bool StartWaveShown() const { return startWave->gameObject().activeSelf(); }

    engine::RectTransform* startWave = nullptr;
    engine::Image* icon = nullptr;
};

// ---- turret slots --------------------------------------------------------------------------

TEST_F(UIManagerTest, SlotPricesRunFrom2500In2500StepsAndExactMoneyBuys) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    UIManager* ui = MakeHud();
    Frame();
    ASSERT_TRUE(ui->buyTurretLimitButton->activeSelf()) << "survival shows the buy-slot button";
    EXPECT_EQ(ui->turretLimitText->text, "$ 2500");

    struct Purchase {
        float price;
        int limitAfter;
        const char* nextPriceText;
    };
    // Each purchase raises the price by 2500 and the limit by one from its initial 3: after paying
    // 5000 the limit is 5 and the label asks for 7500.
    const Purchase purchases[] = {{2500.0f, 4, "$ 5000"}, {5000.0f, 5, "$ 7500"}, {7500.0f, 6, "$ 10000"}};
    for (const Purchase& p : purchases) {
        // Money is set to exactly the price, so a zero balance shows both that an equal amount is
        // enough and that the whole price is taken.
        PlayerStats::Money = p.price;
        ui->BuyTurretLimit();
        EXPECT_EQ(PlayerStats::Money, 0.0f) << "exactly the price buys the slot";
        EXPECT_EQ(manager->turretLimit, p.limitAfter);
        EXPECT_EQ(ui->turretLimitText->text, p.nextPriceText);
    }
}

TEST_F(UIManagerTest, TooLittleMoneyShowsTheNotificationAndChangesNothing) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    UIManager* ui = MakeHud();
    Notification* banner = MakeBanner();
    Frame();
    // Half a unit short: a comparison that rounded the balance would reach 2500 and sell the slot.
    PlayerStats::Money = 2499.5f;
    ui->BuyTurretLimit();
    ASSERT_FALSE(banner->notificationList.empty());
    EXPECT_EQ(banner->notificationList.front(), "Not enough Money to add new turret limit");
    EXPECT_EQ(banner->notificationTime, 3.0f);
    EXPECT_EQ(PlayerStats::Money, 2499.5f);
    EXPECT_EQ(manager->turretLimit, 3);
    // The price must not rise on a refused purchase, or the player would be asked for 5000 without
    // having bought anything.
    EXPECT_EQ(ui->currentLimitMoney, 2500.0f);
    EXPECT_EQ(ui->turretLimitText->text, "$ 2500");
}

TEST_F(UIManagerTest, WithoutASessionManagerNoSlotIsSoldAndNothingIsPaid) {
    UIManager* ui = MakeHud();
    Frame();
    // More than the 2500 needed, so the missing manager is the only thing that can stop the sale.
    PlayerStats::Money = 3000.0f;
    ui->BuyTurretLimit();
    EXPECT_EQ(PlayerStats::Money, 3000.0f);
    EXPECT_EQ(ui->currentLimitMoney, 2500.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameManager is not found."), 1);
}

TEST_F(UIManagerTest, TheBuySlotButtonNeverShowsInACampaignLevel) {
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10), MakeWave(2, 0, 10)});
    UIManager* ui = MakeHud();
    ui->buyTurretLimitButton->SetActive(true);  // as a scene might have left it
    bool pressed = false;
    // 360 frames at 30 per second cover 12 s, and the button is checked on each frame so that even
    // a brief appearance fails.
    for (int frame = 0; frame < 30 * 12; ++frame) {
        Frame();
        ASSERT_FALSE(ui->buyTurretLimitButton->activeSelf()) << "frame " << frame;
        // The button stays visible while it flies out, so pressed remains true until it is hidden.
        // That gives one press per appearance rather than one per frame.
        if (StartWaveShown() && !pressed) ui->Button_StartWave();
        pressed = StartWaveShown();
        // Clearing the zombies each frame ends the wave at once, which lets the next one be
        // reached within the 12 s.
        KillAll();
    }
    // Guards against a loop in which no wave ever started and the hidden button proved nothing.
    EXPECT_GE(manager->waveNumber, 1) << "waves were played meanwhile";
}

// ---- start wave button ---------------------------------------------------------------------

TEST_F(UIManagerTest, TheStartWaveButtonFliesInWhenAWaveIsOverAndOutWhenPressed) {
    GameManager* manager = MakeSession(GameType::Operation, {MakeWave(2, 0, 10), MakeWave(2, 0, 10)});
    UIManager* ui = MakeHud();
    startWave->gameObject().SetActive(true);
    Frame();
    ASSERT_TRUE(StartWaveShown()) << "brought in while the session waits for the player";
    EXPECT_FALSE(manager->oneTimeOperation);
    // Long enough for the fly-in to finish, so position and scale can be compared exactly.
    engine->RunFor(1.6);
    EXPECT_EQ(startWave->anchoredPosition, Vector2(0.0f, 0.0f));
    EXPECT_EQ(startWave->transform().localScale(), Vector3(1.0f));

    ui->Button_StartWave();
    EXPECT_TRUE(manager->isGameStart);
    Frame();
    EXPECT_TRUE(StartWaveShown()) << "still flying out";
    engine->RunFor(1.6);
    // The button is hidden at the end of the fly-out, not at the press, so the player sees it
    // leave. Position and scale end at their off-side values, 500 and 0.1.
    EXPECT_FALSE(StartWaveShown()) << "hidden once the fly-out ends";
    EXPECT_EQ(startWave->anchoredPosition, Vector2(500.0f, 0.0f));
    EXPECT_NEAR(startWave->transform().localScale().x, 0.1f, 1e-6f);
}

TEST_F(UIManagerTest, AButtonBroughtBackDuringItsFlyOutStaysShown) {
    MakeSession(GameType::Operation, {MakeWave(2, 0, 10)});
    UIManager* ui = MakeHud();
    Frame();
    engine->RunFor(1.6);
    ui->Button_StartWave();
    // Half a second in, the fly-out is still running and its hiding step is still to come.
    engine->RunFor(0.5);
    ui->EnableStartWaveButton();
    // Outlasts the time the interrupted fly-out would have needed, so a leftover hiding step would
    // have struck by now.
    engine->RunFor(3.0);
    EXPECT_TRUE(StartWaveShown()) << "the old fly-out must not hide the button again";
    EXPECT_EQ(startWave->anchoredPosition, Vector2(0.0f, 0.0f));
}

TEST_F(UIManagerTest, PressingStartWaveWithoutASessionManagerOnlyLogs) {
    UIManager* ui = MakeHud();
    Frame();
    // Shown by hand, as there is no session to bring it in; it therefore still stands at 500, and
    // any movement would come from the press.
    startWave->gameObject().SetActive(true);
    ui->Button_StartWave();
    engine->RunFor(2.0);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "GameManager is not found."), 1);
    EXPECT_TRUE(StartWaveShown());
    EXPECT_EQ(startWave->anchoredPosition, Vector2(500.0f, 0.0f)) << "no fly-out";
}

TEST_F(UIManagerTest, ASecondHudRemovesItselfAndLeavesTheFirstAlone) {
    MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    UIManager* first = MakeHud();
    Frame();
    first->OpenSettingArea();
    GameObject* second = GameObject::Create("HUD2");
    // The duplicate points at the first HUD's open settings panel. If its start went on to close
    // its panels before noticing the other HUD, this one would close too.
    second->AddComponent<UIManager>()->settingArea = first->settingArea;
    // Gives the duplicate time to start and then be removed before it is looked up by name.
    Frame(2);
    EXPECT_EQ(UIManager::Instance.Get(), first);
    EXPECT_EQ(GameObject::Find("HUD2"), nullptr);
    EXPECT_TRUE(first->settingArea->activeSelf()) << "the duplicate's start closed nothing";
}

// ---- zombie counter, reward button, survival end -------------------------------------------

TEST_F(UIManagerTest, EveryKillPulsesTheZombieIconUpAndBack) {
    MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    MakeHud();
    engine->RunFor(7.0);  // the first round is spawning
    ASSERT_FALSE(LivingZombies().empty());
    // Far more damage than a zombie's health, so one hit is a kill.
    LivingZombies().front()->TakeDamage(1e6f, "Fire");
    engine->RunFor(0.5);
    // The scale goes from 1 to 2, and the 1.9 allows for the pulse not ending exactly on a frame.
    EXPECT_GT(icon->transform().localScale().x, 1.9f) << "up to 2 in half a second";
    engine->RunFor(0.6);
    EXPECT_EQ(icon->transform().localScale(), Vector3(1.0f)) << "back to 1 in the next half second";
}

TEST_F(UIManagerTest, TheRewardButtonShowsWhenEveryFifthRoundStarts) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    UIManager* ui = MakeHud();
    Frame();
    struct Round {
        int number;
        bool shown;
    };
    // Rounds 4 and 6 sit on either side of 5 and must stay without the button; 10 shows that it
    // returns and is not a single event.
    for (const Round round : {Round{4, false}, Round{5, true}, Round{6, false}, Round{10, true}}) {
        ui->RewardedAdButton->SetActive(false);
        GameManager::EnemiesAlive = 0;  // the round before is over
        // The session adds one when a round starts, so it is set one lower: 4 here becomes round 5
        // once the countdown reaches zero. Living enemies would hold the round back, which is why
        // they are cleared too.
        manager->currentWave = round.number - 1;
        manager->countdown = 0.0f;
        Frame();
        ASSERT_EQ(manager->currentWave, round.number);
        EXPECT_EQ(ui->RewardedAdButton->activeSelf(), round.shown) << "round " << round.number;
    }
}

TEST_F(UIManagerTest, ASurvivalDefeatShowsTheRoundAndTheBestRoundBeforeThisGame) {
    GameManager* manager = MakeSession(GameType::Survival, {MakeWave(5, 1, 2)});
    UIManager* ui = MakeHud();
    // The best round so far is 15 and this game reaches 18. The score box must show 15 while 18 is
    // stored, so the old value has to be read before it is overwritten.
    engine::PlayerPrefs::SetInt("CurrentPlayerScore", 15);
    Frame();
    EXPECT_FALSE(ui->currentScoreArea->activeSelf());
    manager->currentWave = 18;
    manager->EndGame();
    EXPECT_EQ(ui->survivalLastPoint->text, "18");
    EXPECT_EQ(ui->currentScoreText->text, "15");
    EXPECT_TRUE(ui->currentScoreArea->activeSelf());
    EXPECT_FALSE(ui->higtScoreArea->activeSelf()) << "the online best round is unknown offline";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentPlayerScore", 0), 18);
}

// ---- nickname ------------------------------------------------------------------------------

TEST_F(UIManagerTest, NicknamesOfFiveToSixteenTextUnitsAreTaken) {
    // tooShort matters only for a refused name, where it says which of the two error boxes must
    // open.
    struct Case {
        std::string name;
        bool accepted;
        bool tooShort;
    };
    // Length is counted in UTF-16 units, not bytes or characters. Two emoji are eight bytes but
    // four units, so they are too short; "ab", an emoji and "c" are four characters but five
    // units, so they pass. An accented letter is two bytes but one unit. Sixteen plain letters are
    // the longest accepted name.
    const Case cases[] = {
        {"abcd", false, true},
        {"abcdefghijklmnop", true, false},
        {"abcdefghijklmnopq", false, false},
        {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", false, true},    // two emoji: four text units
        {"ab\xF0\x9F\x98\x80" "c", true, false},              // an emoji counts two: five units
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", true, false},  // five accented letters
    };
    for (const Case& c : cases) {
        // Each case builds its own HUD with only the fields the check uses. No frame is run, so
        // CheckNickName works on a HUD that has not started.
        UIManager::Instance.Reset();
        GameObject* root = GameObject::Create("NickNameHud");
        auto* ui = root->AddComponent<UIManager>();
        auto* field = Box("Entry", *root).AddComponent<engine::InputField>();
        field->SetText(c.name);
        ui->_text_NickName = field;
        ui->_text_googleName = Label("GoogleName", *root);
        ui->nickNameArea = &Box("NickNameArea", *root);
        ui->errorLessThanFour = Box("Short", *root).AddComponent<engine::RectTransform>();
        ui->errorBigThanMax = Box("Long", *root).AddComponent<engine::RectTransform>();
        ui->errorLessThanFour->gameObject().SetActive(false);
        ui->errorBigThanMax->gameObject().SetActive(false);

        ui->CheckNickName();
        // A refused name must not reach the label, which stays empty as created.
        EXPECT_EQ(ui->_text_googleName->text, c.accepted ? c.name : "") << c.name;
        EXPECT_EQ(ui->nickNameArea->activeSelf(), !c.accepted) << c.name;
        EXPECT_EQ(ui->errorLessThanFour->gameObject().activeSelf(), !c.accepted && c.tooShort) << c.name;
        EXPECT_EQ(ui->errorBigThanMax->gameObject().activeSelf(), !c.accepted && !c.tooShort) << c.name;
        // Removes this case's widgets at once, so they do not pile up beside those of the next
        // case.
        engine::Object::DestroyImmediate(root);
    }
}

}  // namespace
