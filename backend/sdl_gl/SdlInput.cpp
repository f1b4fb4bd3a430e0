// From SDL's events to the input feed.
#include "backend/sdl_gl/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <string_view>

#include "engine/input/InputFeed.h"

namespace backend {
namespace {

constexpr float kWheelPerNotch = 0.1f;  // the "Mouse ScrollWheel" axis per notch

// A table rather than a subtraction, because SDL counts the middle button before the right one and
// the engine after it. Other buttons give none, and Handle drops them.
std::optional<int> EngineButton(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        default: return std::nullopt;
    }
}

}  // namespace

std::optional<engine::KeyCode> KeyFromSdl(std::int32_t sdlKey) {
    using engine::KeyCode;
    // Works only while KeyCode keeps A to Z in an unbroken row, as SDL does: SDLK_c is two past
    // SDLK_a, so it becomes KeyCode::A + 2. The digits below rely on the same.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    switch (sdlKey) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        default: return std::nullopt;
    }
}

// Sizes are raised to at least 1, so FromWindowPoint never divides by zero, even if a size of 0 is
// reported.
void SdlInput::SetWindowSize(int windowWidth, int windowHeight, int drawableWidth, int drawableHeight) {
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
    drawableWidth_ = std::max(drawableWidth, 1);
    drawableHeight_ = std::max(drawableHeight, 1);
}

// Scales points to pixels and turns y over, as SDL counts from the top. With an 800x600 window and
// a 1600x1200 drawing area, (100, 50) becomes (200, 1200 - 100) = (200, 1100).
engine::Vector2 SdlInput::FromWindowPoint(int x, int y) const {
    const float scaleX = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth_);
    const float scaleY = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight_);
    return {static_cast<float>(x) * scaleX, static_cast<float>(drawableHeight_) - static_cast<float>(y) * scaleY};
}

// SDL gives touches as fractions of the window from its top left, so the window's size in points
// is not needed: (0.25, 0.25) on 1600x1200 pixels becomes (400, 900).
engine::Vector2 SdlInput::FromTouchPoint(float x, float y) const {
    return {x * static_cast<float>(drawableWidth_), (1.0f - y) * static_cast<float>(drawableHeight_)};
}

// A finger already down keeps its id. If SDL's fingers 5 and 9 hold ids 0 and 1 and 5 lifts, a new
// finger 7 gets id 0 while 9 stays at 1.
int SdlInput::FingerFor(std::int64_t sdlFinger) {
    auto known = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
    if (known != fingers_.end()) return static_cast<int>(known - fingers_.begin());
    auto free = std::find(fingers_.begin(), fingers_.end(), -1);
    // With no free slot the list grows by one; insert returns the new slot, as the old iterator is
    // no longer valid.
    if (free == fingers_.end()) free = fingers_.insert(fingers_.end(), -1);
    *free = sdlFinger;
    return static_cast<int>(free - fingers_.begin());
}

// Frees the finger's id and returns it, or none if the finger is not known. The slot is marked,
// not erased: erasing would shift the ids of fingers still down.
std::optional<int> SdlInput::TakeFinger(std::int64_t sdlFinger) {
    auto known = std::find(fingers_.begin(), fingers_.end(), sdlFinger);
    if (known == fingers_.end()) return std::nullopt;
    *known = -1;
    return static_cast<int>(known - fingers_.begin());
}

// Input that is dropped, such as an unknown key or a touch's mouse copy, still returns true; false
// means only that the event is of a kind not handled here.
bool SdlInput::Handle(const SDL_Event& event, engine::InputFeed& feed) {
    switch (event.type) {
        // SDL also reports each touch as a mouse and each click as a touch; only the real device counts.
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return true;
            feed.MouseMove(FromWindowPoint(event.motion.x, event.motion.y));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto button = EngineButton(event.button.button);
            if (event.button.which == SDL_TOUCH_MOUSEID || !button) return true;
            const engine::Vector2 at = FromWindowPoint(event.button.x, event.button.y);
            if (event.type == SDL_MOUSEBUTTONDOWN) feed.MouseDown(*button, at);
            else feed.MouseUp(*button, at);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // A flipped wheel reports the opposite sign, so it is turned back: -1 flipped counts
            // as +1 notch, which is 0.1 on the axis.
            const float notches = static_cast<float>(event.wheel.y) *
                                  (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f);
            // A purely sideways scroll has y at 0 and sends nothing.
            if (notches != 0.0f) feed.Scroll(notches * kWheelPerNotch);
            return true;
        }
        case SDL_FINGERDOWN:
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            feed.FingerDown(FingerFor(event.tfinger.fingerId), FromTouchPoint(event.tfinger.x, event.tfinger.y));
            return true;
        case SDL_FINGERMOTION: {
            const auto known = std::find(fingers_.begin(), fingers_.end(), event.tfinger.fingerId);
            // Looks the finger up without FingerFor, so a move with no press before it cannot
            // claim an id.
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || known == fingers_.end()) return true;
            feed.FingerMove(static_cast<int>(known - fingers_.begin()),
                            FromTouchPoint(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // The id is freed before the feed hears of the release, and a finger that was never
            // pressed sends none.
            if (const auto finger = TakeFinger(event.tfinger.fingerId))
                feed.FingerUp(*finger, FromTouchPoint(event.tfinger.x, event.tfinger.y));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key's repeats are not new presses.
            const auto key = KeyFromSdl(event.key.keysym.sym);
            // A release has repeat at 0, so it always passes for a known key.
            if (!key || event.key.repeat != 0) return true;
            if (event.type == SDL_KEYDOWN) feed.KeyDown(*key);
            else feed.KeyUp(*key);
            return true;
        }
        case SDL_TEXTINPUT:
            // The view points into the event's own buffer, so it is valid only as long as the
            // event.
            feed.Text(std::string_view(event.text.text));
            return true;
        default:
            return false;
    }
}

// Can be called every frame: SDL is told only when the focus changes, or on the first call.
void SdlInput::FollowTextFocus(bool entryFocused) {
    // SDL starts with text input on, so the first call always sets it.
    if (entryFocused == textInputOn_ && textInputKnown_) return;
    if (entryFocused) SDL_StartTextInput();
    else SDL_StopTextInput();
    textInputOn_ = entryFocused;
    textInputKnown_ = true;
}

}  // namespace backend
