// A zombie: walks the navigation mesh to the Core, strikes it at its rate once it has reached
// it, takes damage from turrets, projectiles and area effects, and on death pays its reward and
// switches itself off five seconds later. Element statuses live here too.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/render/Color.h"
#include "engine/math/Vector.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CapsuleCollider;
class Image;
class NavMeshAgent;
}  // namespace engine

namespace Core {
class GameManager;
}
class AnimateMoney;
class ShelterController;
class ShowEffectNotification;
class UpgadeShop;
class PlayGamesManager;

class Enemy : public engine::Component, public engine::TriggerReceiver {
    // What every zombie reads on each fixed step comes first, so that a step touches few cache
    // lines of the object (the frame dispatcher fetches the front of an object ahead of its call).
private:
    float sentForward_ = -1.0f;  // the "Forward" last given to the animator; -1 before any
    // What each status icon was last set to (-1: not yet), so a step that changes nothing leaves
    // the icons alone: a horde of zombies checks four icons every step.
    std::array<signed char, 4> iconShown_{-1, -1, -1, -1};

public:
    bool isDead = false;
    bool isAttacking = false;
    bool setEffectOneTime = false;
    bool isEffected = false;
    float laserDamagePopUpTime = 0.0f;
    float goTargetTime = 4.0f;
    float fireEffect = 0.0f;
    float iceEffect = 0.0f;
    float ElectricityEffect = 0.0f;
    float bluefireEffect = 0.0f;
    float aquaEffect = 0.0f;
    float LigtningStormEffect = 0.0f;
    float plasmaEffect = 0.0f;
    float ashEffect = 0.0f;
    float frostFireEffect = 0.0f;
    float energyEffect = 0.0f;
    float slowAmount = 0.0f;
    float startSpeed = 2.0f;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;

    engine::Ref<Core::GameManager> gameManager;
    // The effect upgrade shop; its frost-fire level lengthens frost fire in Survival.
    engine::Ref<UpgadeShop> upgadeShop;
    // The achievement bridge, taken at scene start; may be none.
    engine::Ref<PlayGamesManager> playGamesManager;
    float MaxHealth = 100.0f;
    float currentHealth = 0.0f;
    float AttackRange = 0.5f;
    int attackDamage = 5;
    float attackRate = 2.0f;
    float nextAttackTime = 0.0f;
    float killValue = 50.0f;
    int xpValue = 110;
    engine::Ref<engine::GameObject> status;
    std::array<engine::Ref<engine::GameObject>, 4> statusImg;
    std::array<engine::Color, 4> colors{};
    float effectTriggerChance = 99.15f;
    const engine::Template* aquaPrefab = nullptr;
    const engine::Template* LigtningStormPrefab = nullptr;
    const engine::Template* LigtningEffectPrefab = nullptr;
    const engine::Template* plasmaEffectPrefab = nullptr;
    const engine::Template* ashEffectPrefab = nullptr;
    const engine::Template* frostFirePrefab = nullptr;
    const engine::Template* energyEffectPrefabs = nullptr;
    int enemyLayers = 0;
    engine::Ref<engine::CapsuleCollider> capsuleCollider;
    engine::Ref<engine::GameObject> EnemyUI;
    engine::Ref<engine::GameObject> AnimateMoney;
    engine::Ref<ShowEffectNotification> showEffect;
    engine::Ref<::AnimateMoney> animateMoney;
    engine::Ref<engine::AudioSource> audioSource;
    std::vector<std::shared_ptr<const engine::AudioClip>> audioClips;
    engine::Ref<engine::Image> healthBar;
    engine::Ref<engine::Transform> AttackPoint;
    engine::Ref<engine::GameObject> coreObject;
    engine::Ref<ShelterController> Core;
    engine::Vector3 Target{0.0f};
    float xTime = 0.0f;
    float xTime_2 = 0.0f;
    float xTime_3 = 0.0f;
    float effectTime = 0.0f;
    float effectTimeX = 0.0f;
    std::vector<engine::Ref<engine::GameObject>> rankSilver;
    std::vector<engine::Ref<engine::GameObject>> rankGold;
    std::vector<engine::Ref<engine::GameObject>> rankDiamond;
    static inline bool isGameFinish = false;

    // `element` names the hit's element ("Fire", "Ice", "Electricity", "BlueFire", or an area
    // effect's); `turretType` is ignored.
    void TakeDamage(float damage, std::string_view element, std::string_view turretType = {});
    void Slow(float Amount, std::string_view element);
    void SetTempLevel(int silver, int gold, int diamond);
    void EventFixedUpdate();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    void Die();
    void GoTarget();
    void Going();
    void Idle();
    // Tells the animator the walking speed ("Forward"); a value it already has is not sent again:
    // every zombie does this every fixed step, and a named parameter is looked up by its name.
    void SetForward(float speed);
    void ReadyForAttack();
    void Attack();
    // The per-step element rules.
    void ActiveDamage();
    engine::Routine DisableEnemy();
    void PlayRandomClip(std::size_t first);

    // Element rules.
    void ApplyElement(float damage, std::string_view element);
    void ShowIcon(std::size_t index, bool shown);
    // Five times a second while a pair of statuses runs, a roll may start a combination.
    void RollPair(float& timer, float step, const char* effectName, int first, int second, int final,
                  const engine::Template* effect, float lifetime);
    void Roll(const char* effectName, int first, int second, int final, const engine::Template* effect,
              float lifetime);
    void Burn(float& clock, float step);
    void PopUp(float amount, std::size_t colour, bool isEffect);

};
