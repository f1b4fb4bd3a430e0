// Turns SDL's input events into the engine's input feed, the one way input gets into the game:
// mouse buttons, position and wheel; touch fingers; keys; typed text. Positions become pixels
// from the bottom left of the drawing area, as the engine counts them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/math/Vector.h"

union SDL_Event;

namespace engine {
class InputFeed;
}

namespace backend {

// The engine key for an SDL key code (SDLK_*), or none for a key the game does not read.
std::optional<engine::KeyCode> KeyFromSdl(std::int32_t sdlKey);

class SdlInput {
public:
    // The window's size in points (SDL's mouse coordinates) and its drawing area in pixels.
    void SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);

    // Hands one SDL event to the feed. Returns whether it was input (window events are not).
    bool Handle(const SDL_Event& event, engine::InputFeed& feed);

    // Turns SDL's text input on while a text entry has the focus, off otherwise.
    void FollowTextFocus(bool entryFocused);

private:
    engine::Vector2 FromWindowPoint(int x, int y) const;
    engine::Vector2 FromTouchPoint(float x, float y) const;
    // The engine's finger id for one of SDL's: the lowest free one while the finger is down.
    int FingerFor(std::int64_t sdlFinger);
    std::optional<int> TakeFinger(std::int64_t sdlFinger);

    int windowWidth_ = 1;
    int windowHeight_ = 1;
    int drawableWidth_ = 1;
    int drawableHeight_ = 1;
    std::vector<std::int64_t> fingers_;  // SDL's finger at each engine id; -1 where free
    bool textInputOn_ = false;
    bool textInputKnown_ = false;  // whether SDL has been told once
};

}  // namespace backend
