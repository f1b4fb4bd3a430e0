// The money pop: a small box under the money counter that opens whenever money is earned or
// spent and shows the running total of the latest gains, or of the latest spendings, on a gain or
// a spending colour. It closes once three seconds pass without a change.
#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class AnimateMoney : public engine::Component {
public:
    // The box's own animator, taken at scene start when not set; bools "isAnimate" and "isClose".
    engine::Ref<engine::Animator> animateMoney;
    engine::Ref<engine::Text> MoneyText;
    // Sum of the gains since the box opened.
    float totalValue = 0.0f;
    // Sum of the spendings since the box opened.
    int totalLoseValue = 0;
    // Seconds of game time left before the box may close.
    float duration = 0.0f;
    // Set by the first gain or spending; the box never closes before that.
    bool isStart = false;
    engine::Ref<engine::Image> bg_image;
    // [0] background for gains, [1] background for spendings.
    std::array<engine::Color, 2> colors{engine::Color::green, engine::Color::red};
    // The box is open.
    bool isLock = false;
    // Seconds since the last close check.
    float Xtime = 0.0f;

    // Money earned: a kill's reward or a sale's refund [Limits: finite; anything else is logged
    // and ignored].
    void StartAnimateMoney(float value);
    // Money paid: a build or an upgrade.
    void StartAnimateMoneyLoseMoney(int value);

    // The per-frame clock: checks twice a second whether the box may close.
    void EventUpdate();

protected:
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    // Keeps the box open for three more seconds, opening it if it is closed.
    void Open();
    void UpdateCloseAnimateMoney();
    void SetBackground(const engine::Color& colour);
};
