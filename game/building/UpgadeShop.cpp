// Buying effect levels, the shop's labels, and stopping the clock while the shop is open.
#include "game/building/UpgadeShop.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/hud/Notification.h"
#include "game/session/GameManager.h"
#include "game/session/PlayerStats.h"
#include "game/shell/AudioManager.h"

namespace {

constexpr float kBonusPerLevel = 15.0f;
constexpr float kNoMoneyShowTime = 3.0f;

std::string WholeNumber(float value) { return std::to_string(std::lround(value)); }

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UpgadeShop::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Object::Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void UpgadeShop::Start() {
    if (Instance.Get() != this) return;  // a duplicate on its way out
    SetShown(UpgradeShopButton, false);
    const Core::GameManager* session = Core::GameManager::Instance.Get();
    if (!session || session->gameType != Core::GameType::Survival) return;
    SetShown(UpgradeShopButton, true);
    SetShown(BgRef, false);
    notification = Notification::instance;
    SetShopText();
}

void UpgadeShop::OpenShop() {
    if (!UpgradeShop) {
        // Stopping the clock with no panel to close again would freeze the session.
        engine::Log::Warning("UpgadeShop: there is no shop panel to open.");
        return;
    }
    if (UpgradeShop->activeSelf()) {
        engine::Time::SetTimeScale(Core::GameManager::ChosenTimeScale());
        UpgradeShop->SetActive(false);
        SetShown(BgRef, false);
    } else {
        // With the clock already stopped by the pause panel (or the session over), closing the
        // shop would set it running again behind that panel.
        if (engine::Time::timeScale() == 0.0f || Core::GameManager::GameIsOver) return;
        engine::Time::SetTimeScale(0.0f);
        UpgradeShop->SetActive(true);
        SetShown(BgRef, true);
    }
}

void UpgadeShop::Buy(float& level) {
    const float price = GetMoney(level + 1.0f);
    if (PlayerStats::Money >= price) {
        if (AudioManager* audio = AudioManager::Instance.Get()) audio->PlaySound(MusicName::BuyItem);
        PlayerStats::Money -= price;
        level += 1.0f;
        SetShopText();
        return;
    }
    if (notification) {
        notification->ShowNotification("Not enough Money to Upgrade Effect", kNoMoneyShowTime);
    } else {
        engine::Log::Warning("UpgadeShop: Not enough Money to Upgrade Effect (no notification banner to show it).");
    }
}

void UpgadeShop::SetShopText() {
    const float levels[4] = {ashDamageLevel, aquaDamageLevel, energyBombDamageLevel, frostFireDamageLevel};
    for (std::size_t i = 0; i < 4; ++i) {
        if (upgradeBonusText[i]) upgradeBonusText[i]->text = "% " + WholeNumber(levels[i] * kBonusPerLevel);
        if (upgradeMoneyText[i]) upgradeMoneyText[i]->text = "$  " + WholeNumber(GetMoney(levels[i] + 1.0f));
    }
}
