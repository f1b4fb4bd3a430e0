// The notification banner: short texts for the player ("Not enough Money to Build Turret", the
// level's name, "Path Block location has changed.") shown one at a time from a queue, each for a
// few seconds, with an open and close animation and a warning colour for money messages.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Color.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

class Notification : public engine::Component {
public:
    // The banner the game talks to; a second banner in the scene stays unregistered.
    static inline engine::Ref<Notification> instance;

    engine::Ref<engine::Text> notificationText;
    // Optional: receives the bools "isOpen" and "isClose".
    engine::Ref<engine::Animator> animator;
    bool islock = false;
    // [0] normal background, [1] warning background (money messages).
    std::array<engine::Color, 2> colors{engine::Color::white, engine::Color::red};
    engine::Ref<engine::Image> image;
    float Xtime = 0.0f;
    // Seconds a text stays up once it shows: the time given with the latest new text.
    float notificationTime = 3.0f;
    // The queue; entry 0 is the text on show.
    std::vector<std::string> notificationList;

    // Queues `info` unless an equal text is already queued or on show, then tries to show it.
    // `ShowTime` is in seconds of scaled game time [Limits: finite; other values are logged and
    // the text keeps the current display time].
    void ShowNotification(std::string_view info, float ShowTime);

    // The per-frame poll: tries to show the next text once per 0.1 s of game time.
    void EventUpdate();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void UpdateNotification();
    engine::Routine DeleteNotification(float seconds);
    void SetBackground(const engine::Color& colour);
};
